/*
 * Builds the stereo UI object on the shared UI layer and hands it the process pointer unchanged.
 */
#include "CZktovrin20UI.h"

CZktovrin20UI::CZktovrin20UI(void* process) : CZktovrinUI(process) {}

CZktovrin20UI::~CZktovrin20UI() = default;

CZktovrin20UI* CreateCZktovrin20UI(void* process)
{
    return new CZktovrin20UI(process);
}
