#pragma once
#include "CCustomView.h"

// The creators of the two custom views the group registers by name. The editors' views come
// with editor hosting; until then the creators give no view.
CCustomView* CreateCZktovrin10View();
CCustomView* CreateCZktovrin20View();
