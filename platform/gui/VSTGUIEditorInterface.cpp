/*
 * Defines the knob mode that every editor shares, starting out circular.
 */
#include "VSTGUIEditorInterface.h"

int32_t VSTGUIEditorInterface::knobMode = kCircularMode;
