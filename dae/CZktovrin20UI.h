#pragma once
#include "IZktovrin20UI.h"

// A new UI object for the stereo process (the process as IZktovrinProcess*).
IZktovrin20UI* CreateCZktovrin20UI(void* process);
