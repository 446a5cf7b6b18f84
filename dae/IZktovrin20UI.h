#pragma once
#include "IZktovrinUI.h"

// The stereo process's UI object.
class IZktovrin20UI : public IZktovrinUI {
public:
    using IZktovrinUI::IZktovrinUI;
};
