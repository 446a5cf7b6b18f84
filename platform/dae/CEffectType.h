#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DAETypes.h"

class CEffectProcess;
struct DAEEffectTypeInfo;

// An effect type the process group offers the host: its IDs, names, sample rates, gestalts,
// relation, stem formats, page tables and the creator that instantiates it.
//
// Assigning one type to another copies every definition but the type ID and the product ID;
// a MultiShell type is made that way from the RTAS type of its variant.
class CEffectType {
public:
    using ProcessCreator = CEffectProcess* (*)();

    // gestalt21 is the value the library reports for the type's gestalt 21.
    CEffectType(OSType typeID, OSType productID, int32_t gestalt21);
    virtual ~CEffectType();
    CEffectType(const CEffectType&) = delete;
    CEffectType& operator=(const CEffectType& other);

    virtual int32_t GetKind() const = 0;

    // names: several names of decreasing length separated by "\n".
    void DefineTypeNames(const char* names);
    void DefineSampleRateSupport(int32_t support);
    void AddGestalt(int32_t gestalt);
    void DefineRelationID(OSType relationID);
    void DefineStemFormats(int32_t input, int32_t output, int32_t sideChain);
    void AttachEffectProcessCreator(ProcessCreator creator, void* userData = nullptr);
    void DefinePageTableName(const char* name);

    OSType GetTypeID() const { return fTypeID; }
    OSType GetProductID() const { return fProductID; }
    int32_t GetGestalt21() const { return fGestalt21; }
    const std::string& GetTypeNames() const { return fNames; }
    int32_t GetSampleRateSupport() const { return fSampleRateSupport; }
    const std::vector<int32_t>& GetGestalts() const { return fGestalts; }
    OSType GetRelationID() const { return fRelationID; }
    const int32_t* GetStemFormats() const { return fStemFormats; }
    ProcessCreator GetCreator() const { return fCreator; }
    void* GetCreatorUserData() const { return fCreatorUserData; }
    const std::string& GetPageTableName() const { return fPageTableName; }

    // A new process of this type from its creator; null without a creator.
    CEffectProcess* CreateProcess() const;

    // The description a host reads.
    virtual void FillInfo(DAEEffectTypeInfo& info) const;

private:
    OSType fTypeID;
    OSType fProductID;
    int32_t fGestalt21;
    std::string fNames;
    int32_t fSampleRateSupport = 0;
    std::vector<int32_t> fGestalts;
    OSType fRelationID = 0;
    int32_t fStemFormats[3] = {0, 0, 0};
    ProcessCreator fCreator = nullptr;
    void* fCreatorUserData = nullptr;
    std::string fPageTableName;
};

// The first name of a newline-separated list that fits maxLength characters; when none fits,
// the last one cut to maxLength.
std::string PickName(const std::string& names, int32_t maxLength);
