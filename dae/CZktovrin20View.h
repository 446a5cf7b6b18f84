#pragma once
#include "CZktovrinView.h"
#include "IZktovrin20UI.h"

// The stereo process's custom view, registered as "zktovrin20View".
class CZktovrin20View : public CZktovrinView {
public:
    virtual void SetCustomUI(IZktovrin20UI* newUI);
};

CCustomView* CreateCZktovrin20View();
