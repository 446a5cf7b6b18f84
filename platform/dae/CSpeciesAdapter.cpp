/*
 * Holds a species' name, chip set and external memory types; a null name becomes empty.
 */
#include "CSpeciesAdapter.h"

CSpeciesAdapter::CSpeciesAdapter(const char* name, int32_t chipSet)
    : fName(name != nullptr ? name : ""), fChipSet(chipSet)
{
}

void CSpeciesAdapter::AddExternalMemoryType(int32_t type)
{
    fExternal.push_back(type);
}
