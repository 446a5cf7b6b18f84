#pragma once
#include "CPluginControl.h"

// A control with a fixed number of positions 0..n-1, spread evenly over the host values:
// position i is the host value of i / (n - 1) (so a two-position control is -2147483648 or
// 2147483647), and a host value reads as the nearest position.
class CPluginControl_Discrete : public CPluginControl {
public:
    CPluginControl_Discrete(OSType id, const char* name, int32_t numValues, int32_t defaultIndex,
                            bool automatable);
    ~CPluginControl_Discrete() override;

    int32_t GetNumValues() const { return fNumValues; }
    bool IsValidDiscrete(int32_t index) const { return index >= 0 && index < fNumValues; }
    int32_t GetDiscrete() const { return ConvertControlToDiscrete(GetValue()); }
    int32_t GetDefaultDiscrete() const { return fDefaultIndex; }

    // An index outside 0..n-1 is clamped.
    int32_t ConvertDiscreteToControl(int32_t index) const;
    int32_t ConvertControlToDiscrete(int32_t value) const;

    int32_t GetDefaultValue() const override;
    int32_t GetNumSteps() const override { return fNumValues; }

private:
    int32_t fNumValues;
    int32_t fDefaultIndex;
};
