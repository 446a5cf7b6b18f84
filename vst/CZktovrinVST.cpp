/*
 * Provides the host-facing basics shared by both effects. The constructor declares replacing
 * processing in float and double, marks the effect as not a synth, has the host store state as
 * chunks and names the single program "Default". Every string handed to the host is written with
 * CopyPadded to a fixed length. Parameter names come from the short labels that
 * getParameterProperties fills.
 */
#include "CZktovrinVST.h"

#include <cstring>

#include "VstStructs.h"
#include "VstText.h"

namespace {
constexpr size_t kProgramNameLength = 24;
constexpr size_t kParameterNameLength = 7;
constexpr size_t kVendorLength = 64;
}  // namespace

CZktovrinVST::CZktovrinVST(audioMasterCallback audioMaster, int numPrograms, int numParams)
    : AudioEffectX(audioMaster, numPrograms, numParams)
{
    canProcessReplacing(true);
    canDoubleReplacing(true);
    isSynth(false);
    // The whole state goes to the host as one chunk (the effect's getChunk, setChunk).
    programsAreChunks(true);
    // Zeroing first leaves every byte after the name as a terminator.
    std::memset(programName, 0, sizeof programName);
    std::strcpy(programName, "Default");
}

CZktovrinVST::~CZktovrinVST() = default;

void CZktovrinVST::setProgramName(char* name)
{
    CopyPadded(programName, name, kProgramNameLength);
}

void CZktovrinVST::getProgramName(char* text)
{
    CopyPadded(text, programName, kProgramNameLength);
}

void CZktovrinVST::getParameterName(int32_t index, char* text)
{
    VstParameterProperties properties;
    std::memset(&properties, 0, sizeof properties);
    getParameterProperties(index, &properties);
    // The label is terminated before copying in case it was filled to the end; if nothing was
    // written, the memset leaves an empty name.
    properties.shortLabel[sizeof properties.shortLabel - 1] = '\0';
    CopyPadded(text, properties.shortLabel, kParameterNameLength);
}

bool CZktovrinVST::getVendorString(char* text)
{
    CopyPadded(text, "Sturnvald Audio GmbH", kVendorLength);
    return true;
}

bool CZktovrinVST::getProductString(char* text)
{
    CopyPadded(text, "zk_tovrin", kVendorLength);
    return true;
}

int32_t CZktovrinVST::getVendorVersion()
{
    return 1090;
}

int32_t CZktovrinVST::getPlugCategory()
{
    return plugcategory::mastering;
}
