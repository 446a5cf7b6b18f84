/*
 * Holds the definitions of one effect type and turns them into the record a host reads. A library
 * sets the definitions with the Define, Add and Attach calls in any order, and each call
 * overwrites the earlier value, except AddGestalt, which appends. FillInfo zeroes the host record,
 * copies the definitions in, and cuts the gestalt list to the room the record has. Copy assignment
 * carries every definition but the two IDs from one type to another. PickName chooses, from a
 * newline-separated name list, the first name short enough for a field.
 */
#include "CEffectType.h"

#include <algorithm>
#include <cstring>

#include "ControlText.h"
#include "DAEPlugInInterface.h"

CEffectType::CEffectType(OSType typeID, OSType productID, int32_t gestalt21)
    : fTypeID(typeID), fProductID(productID), fGestalt21(gestalt21)
{
}

CEffectType::~CEffectType() = default;

CEffectType& CEffectType::operator=(const CEffectType& other)
{
    // Without this guard, self-assignment would still work, but the strings and vector would be
    // copied onto themselves for nothing.
    if (this == &other)
        return *this;
    fGestalt21 = other.fGestalt21;
    fNames = other.fNames;
    fSampleRateSupport = other.fSampleRateSupport;
    fGestalts = other.fGestalts;
    fRelationID = other.fRelationID;
    // A built-in array cannot be assigned, so its three elements (input, output, side chain) are
    // copied one by one.
    std::copy(other.fStemFormats, other.fStemFormats + 3, fStemFormats);
    fCreator = other.fCreator;
    fCreatorUserData = other.fCreatorUserData;
    fPageTableName = other.fPageTableName;
    return *this;
}

void CEffectType::DefineTypeNames(const char* names)
{
    fNames = names != nullptr ? names : "";
}

void CEffectType::DefineSampleRateSupport(int32_t support)
{
    fSampleRateSupport = support;
}

void CEffectType::AddGestalt(int32_t gestalt)
{
    fGestalts.push_back(gestalt);
}

void CEffectType::DefineRelationID(OSType relationID)
{
    fRelationID = relationID;
}

void CEffectType::DefineStemFormats(int32_t input, int32_t output, int32_t sideChain)
{
    fStemFormats[0] = input;
    fStemFormats[1] = output;
    fStemFormats[2] = sideChain;
}

void CEffectType::AttachEffectProcessCreator(ProcessCreator creator, void* userData)
{
    fCreator = creator;
    fCreatorUserData = userData;
}

void CEffectType::DefinePageTableName(const char* name)
{
    fPageTableName = name != nullptr ? name : "";
}

CEffectProcess* CEffectType::CreateProcess() const
{
    return fCreator != nullptr ? fCreator() : nullptr;
}

void CEffectType::FillInfo(DAEEffectTypeInfo& info) const
{
    // Zeroing first means that gestalt slots past numGestalts, and any field left unset here,
    // reach the host as zero.
    std::memset(&info, 0, sizeof info);
    info.typeID = fTypeID;
    info.productID = fProductID;
    info.kind = GetKind();
    info.gestalt21 = fGestalt21;
    CopyControlText(info.names, kDAENameRoom - 1, fNames);
    info.sampleRateSupport = fSampleRateSupport;
    // When more gestalts were added than kDAEMaxGestalts, only the first kDAEMaxGestalts go out
    // and the rest are dropped without an error.
    info.numGestalts = static_cast<int32_t>(std::min<std::size_t>(fGestalts.size(), kDAEMaxGestalts));
    std::copy_n(fGestalts.begin(), info.numGestalts, info.gestalts);
    info.relationID = fRelationID;
    std::copy(fStemFormats, fStemFormats + 3, info.stemFormats);
    CopyControlText(info.pageTableName, kDAEShortNameRoom - 1, fPageTableName);
    // This lets the host know whether CreateProcess will return a process or null.
    info.hasCreator = fCreator != nullptr ? 1 : 0;
}

std::string PickName(const std::string& names, int32_t maxLength)
{
    // A negative room gives an empty name, so the cast to size_t below never sees a negative
    // value.
    if (maxLength < 0)
        return {};
    std::string last;
    std::size_t start = 0;
    // Example with names "Compressor\nComp\nC": a maxLength of 5 rejects "Compressor" (10
    // characters) and returns "Comp"; a maxLength of 0 reaches "C", finds it too long, and returns
    // "C" cut to "". Empty names yield "" on the first pass.
    while (true) {
        const std::size_t end = names.find('\n', start);
        // On the last name, end is npos, so substr takes the rest of the string.
        last = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (last.size() <= static_cast<std::size_t>(maxLength))
            return last;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // This is reached only when no name fits. For example, "Alpha\nBeta" with maxLength 3 returns
    // "Bet".
    return last.substr(0, static_cast<std::size_t>(maxLength));
}
