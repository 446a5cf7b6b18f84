/*
 * Keeps the UI it is handed, and creates the view on demand.
 */
#include "CZktovrin10View.h"

void CZktovrin10View::SetCustomUI(IZktovrin10UI* newUI)
{
    ui = newUI;
}

CCustomView* CreateCZktovrin10View()
{
    return new CZktovrin10View();
}
