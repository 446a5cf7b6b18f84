/*
 * Makes the stereo custom view and stores the UI object it is given.
 */
#include "CZktovrin20View.h"

void CZktovrin20View::SetCustomUI(IZktovrin20UI* newUI)
{
    ui = newUI;
}

CCustomView* CreateCZktovrin20View()
{
    return new CZktovrin20View();
}
