/*
 * Stores a meter's name, or an empty name when none is given, with its type and orientation codes.
 */
#include "CPlugInMeter.h"

CPlugInMeter::CPlugInMeter(const char* name, char type, char orientation)
    : fName(name != nullptr ? name : ""), fType(type), fOrientation(orientation)
{
}
