#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CDSPProcessGroup.h"
#include "CEffectType.h"
#include "DAETypes.h"

// A group of effect types: the maker and plug-in names the host shows, the group gestalts and
// the types in the order they were added. The group owns its types.
class CEffectGroup : public CDSPProcessGroup {
public:
    CEffectGroup();
    ~CEffectGroup() override;

    // names: several names of decreasing length separated by "\n".
    void DefineManufacturerNamesAndID(const char* names, OSType manufacturerID);
    void DefinePlugInNamesAndVersion(const char* names, int32_t version);
    void AddGestalt(int32_t gestalt);
    // Takes ownership; null is ignored.
    void AddEffectType(CEffectType* type);

    const std::string& GetManufacturerNames() const { return fManufacturerNames; }
    OSType GetManufacturerID() const { return fManufacturerID; }
    const std::string& GetPlugInNames() const { return fPlugInNames; }
    int32_t GetPlugInVersion() const { return fPlugInVersion; }
    const std::vector<int32_t>& GetGestalts() const { return fGestalts; }
    int32_t GetNumEffectTypes() const { return static_cast<int32_t>(fTypes.size()); }
    CEffectType* GetEffectType(int32_t position) const; // from 0; null outside
    CEffectType* FindEffectType(OSType typeID) const;  // null when none has that ID

private:
    std::string fManufacturerNames;
    OSType fManufacturerID = 0;
    std::string fPlugInNames;
    int32_t fPlugInVersion = 0;
    std::vector<int32_t> fGestalts;
    std::vector<std::unique_ptr<CEffectType>> fTypes;
};
