#include "CZktovrin20UI.h"

IZktovrin20UI* CreateCZktovrin20UI(void*)
{
    return nullptr;
}
