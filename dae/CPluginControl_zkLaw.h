#pragma once
#include <cstdint>

#include "CPluginControl_Linear.h"
#include "cStandardPrefixDictionary.h"

// What a law-driven control shows: its unit, its host steps, the value shown for the normalised
// v, and the word shown in place of that value where there is one.
struct ZkControlLaw {
    const char* unit;
    int32_t steps; // 0: the linear control's own (101)
    double (*shown)(double v);
    // Null where the value is shown as a number; room is the text's room (maxLength).
    const char* (*word)(double shown, double v, int32_t hostValue, int32_t room);
};

// The laws of the DAE control classes, one per CPluginControl_zk* class.
extern const ZkControlLaw kInOutGainLaw;
extern const ZkControlLaw kEqGainLaw;
extern const ZkControlLaw kISGainLaw;
extern const ZkControlLaw kEqPeakQLaw;
extern const ZkControlLaw kEqLoShelvPeakQLaw;
extern const ZkControlLaw kEqHiShelvPeakQLaw;
extern const ZkControlLaw kEqNotchPassQLaw;
extern const ZkControlLaw kEqFrequency20_1000Law;
extern const ZkControlLaw kEqFrequency20_26000Law;
extern const ZkControlLaw kEqFrequency400_26000Law;
extern const ZkControlLaw kBSFrequencyLaw;
extern const ZkControlLaw kPSFrequencyLaw;
extern const ZkControlLaw kMonoMakerLaw;
extern const ZkControlLaw kStereoWidthLaw;

// A continuous control over 0..1 whose value text follows its law; a new one holds its
// default. The class over it also constructs the virtual continuous base, over 0..1 with the
// prefixes kPrefixNone .. kPrefixExa: the host's min, max and step are never used.
class CPluginControl_zkLaw : public CPluginControl_Linear {
public:
    ~CPluginControl_zkLaw() override;

    int32_t GetNumSteps() const override;
    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;

protected:
    CPluginControl_zkLaw(OSType id, const char* name, double defaultValue, bool automatable,
                         const ZkControlLaw& law);

private:
    const ZkControlLaw& law;
};
