#pragma once
#include "CZktovrinView.h"
#include "IZktovrin10UI.h"

// The mono process's custom view, registered as "zktovrin10View".
class CZktovrin10View : public CZktovrinView {
public:
    virtual void SetCustomUI(IZktovrin10UI* newUI);
};

CCustomView* CreateCZktovrin10View();
