/*
 * Builds the mono UI object on the heap for the given process pointer.
 */
#include "CZktovrin10UI.h"

CZktovrin10UI::CZktovrin10UI(void* process) : CZktovrinUI(process) {}

CZktovrin10UI::~CZktovrin10UI() = default;

CZktovrin10UI* CreateCZktovrin10UI(void* process)
{
    return new CZktovrin10UI(process);
}
