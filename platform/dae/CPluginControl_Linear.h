#pragma once
#include "CPluginControl_Continuous.h"

// A continuous control whose host values spread evenly over min..max. Its step count is
// trunc((max - min) / step + 1); a new control holds its default.
class CPluginControl_Linear : public virtual CPluginControl_Continuous {
public:
    CPluginControl_Linear(OSType id, const char* name, double min, double max, double step,
                          double defaultValue, bool automatable, int32_t lowestPrefix,
                          int32_t highestPrefix);
    ~CPluginControl_Linear() override;

    int32_t GetNumSteps() const override { return fNumSteps; }
    int32_t ConvertContinuousToControl(double continuous) const override;
    double ConvertControlToContinuous(int32_t value) const override;

private:
    int32_t fNumSteps;
};
