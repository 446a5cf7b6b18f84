#pragma once
#include "AudioEffectX.h"

// What both effects share towards a VST 2.4 host: replacing processing in single and double
// precision, one program with a name whose state is a chunk, the parameter names from the
// effect's properties, and the identity strings.
class CZktovrinVST : public AudioEffectX {
public:
    CZktovrinVST(audioMasterCallback audioMaster, int numPrograms, int numParams);
    ~CZktovrinVST() override;

    void setProgramName(char* name) override;
    void getProgramName(char* text) override;
    void getParameterName(int32_t index, char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    int32_t getPlugCategory() override;

protected:
    // The single program's name: 24 characters at most and a terminator.
    char programName[25];
};
