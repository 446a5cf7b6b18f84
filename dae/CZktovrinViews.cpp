/*
 * Both creators return null, so neither registered name yields a view.
 */
#include "CZktovrinViews.h"

CCustomView* CreateCZktovrin10View()
{
    return nullptr;
}

CCustomView* CreateCZktovrin20View()
{
    return nullptr;
}
