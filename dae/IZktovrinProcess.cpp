/*
 * Gives the editor-to-process interface's virtual destructor its single out-of-line definition.
 */
#include "IZktovrinProcess.h"

IZktovrinProcess::~IZktovrinProcess() = default;
