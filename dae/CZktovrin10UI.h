#pragma once
#include "CZktovrin10Editor.h"
#include "CZktovrinUI.h"
#include "IZktovrin10UI.h"

// The mono process's UI object: the mono editor on its dummy effect.
class CZktovrin10UI : public CZktovrinUI<CZktovrin10Editor, IZktovrin10UI> {
public:
    explicit CZktovrin10UI(void* process);
    ~CZktovrin10UI() override;
};

// A new UI object for the mono process (the process as IZktovrinProcess*).
CZktovrin10UI* CreateCZktovrin10UI(void* process);
