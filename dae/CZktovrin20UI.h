#pragma once
#include "CZktovrin20Editor.h"
#include "CZktovrinUI.h"
#include "IZktovrin20UI.h"

// The stereo process's UI object: the mono editor on its dummy effect.
class CZktovrin20UI : public CZktovrinUI<CZktovrin20Editor, IZktovrin20UI> {
public:
    explicit CZktovrin20UI(void* process);
    ~CZktovrin20UI() override;
};

// A new UI object for the stereo process (the process as IZktovrinProcess*).
CZktovrin20UI* CreateCZktovrin20UI(void* process);
