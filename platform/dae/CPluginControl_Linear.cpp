/*
 * Builds a continuous control whose host value stands for the fraction (continuous - min) / (max -
 * min), mapped back by the same fraction. The step count comes from the range and step, and the
 * control starts at its default.
 */
#include "CPluginControl_Linear.h"

#include <cmath>

#include "ControlValueConversion.h"

CPluginControl_Linear::CPluginControl_Linear(OSType id, const char* name, double min, double max,
                                             double step, double defaultValue, bool automatable,
                                             int32_t lowestPrefix, int32_t highestPrefix)
    : CPluginControl_Continuous(id, name, min, max, defaultValue, automatable, lowestPrefix,
                                highestPrefix),
      fNumSteps(0)
{
    // With min 0, max 10 and step 0.5, this gives 21 steps. A result outside 1..2147483647, such
    // as from a reversed range, leaves the count at 0.
    const double steps = (max - min) / step + 1.0;
    if (steps >= 1.0 && steps < 2147483648.0)
        fNumSteps = static_cast<int32_t>(steps);
    SetValue(ConvertContinuousToControl(defaultValue));
}

CPluginControl_Linear::~CPluginControl_Linear() = default;

int32_t CPluginControl_Linear::ConvertContinuousToControl(double continuous) const
{
    const double range = GetMax() - GetMin();
    // A zero range would divide by zero, so every value then maps to INT32_MIN.
    if (!(range != 0.0))
        return INT32_MIN;
    return DoubleToLongControl((continuous - GetMin()) / range);
}

double CPluginControl_Linear::ConvertControlToContinuous(int32_t value) const
{
    // The inverse of the mapping above: a host value at fraction 0.25 of 0..10 gives 2.5.
    return GetMin() + (GetMax() - GetMin()) * LongControlToDouble(value);
}
