#include "CZktovrin10UI.h"

IZktovrin10UI* CreateCZktovrin10UI(void*)
{
    return nullptr;
}
