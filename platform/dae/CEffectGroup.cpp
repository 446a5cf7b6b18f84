/*
 * Stores a group's maker and plug-in names, its version, its gestalts and the effect types it
 * owns. Types are found either by position or by their type ID.
 */
#include "CEffectGroup.h"

CEffectGroup::CEffectGroup() = default;

CEffectGroup::~CEffectGroup() = default;

void CEffectGroup::DefineManufacturerNamesAndID(const char* names, OSType manufacturerID)
{
    // A null names pointer becomes an empty string.
    fManufacturerNames = names != nullptr ? names : "";
    fManufacturerID = manufacturerID;
}

void CEffectGroup::DefinePlugInNamesAndVersion(const char* names, int32_t version)
{
    fPlugInNames = names != nullptr ? names : "";
    fPlugInVersion = version;
}

void CEffectGroup::AddGestalt(int32_t gestalt)
{
    fGestalts.push_back(gestalt);
}

void CEffectGroup::AddEffectType(CEffectType* type)
{
    // The unique_ptr takes ownership, so the group deletes each type when the group is destroyed.
    if (type != nullptr)
        fTypes.emplace_back(type);
}

CEffectType* CEffectGroup::GetEffectType(int32_t position) const
{
    if (position < 0 || position >= GetNumEffectTypes())
        return nullptr;
    return fTypes[static_cast<std::size_t>(position)].get();
}

CEffectType* CEffectGroup::FindEffectType(OSType typeID) const
{
    // This is a linear search; when two types share an ID, the one added first is returned.
    for (const auto& type : fTypes)
        if (type->GetTypeID() == typeID)
            return type.get();
    return nullptr;
}
