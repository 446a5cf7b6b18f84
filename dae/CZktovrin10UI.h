#pragma once
#include "IZktovrin10UI.h"

// A new UI object for the mono process (the process as IZktovrinProcess*).
IZktovrin10UI* CreateCZktovrin10UI(void* process);
