#pragma once
#include "IZktovrinUI.h"

// The mono process's UI object.
class IZktovrin10UI : public IZktovrinUI {
public:
    using IZktovrinUI::IZktovrinUI;
};
