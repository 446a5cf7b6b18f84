/*
 * Maps positions 0..n-1 onto the full int32 host range, with the end positions pinned exactly to
 * INT32_MIN and INT32_MAX, and maps host values back by rounding to the nearest position. The
 * constructor makes the count at least 1, clamps the default index into range, and starts the
 * control at its default.
 */
#include "CPluginControl_Discrete.h"

#include <cmath>

#include "ControlValueConversion.h"

CPluginControl_Discrete::CPluginControl_Discrete(OSType id, const char* name, int32_t numValues,
                                                 int32_t defaultIndex, bool automatable)
    : CPluginControl(id, name, automatable), fNumValues(numValues < 1 ? 1 : numValues),
      fDefaultIndex(defaultIndex)
{
    if (fDefaultIndex < 0)
        fDefaultIndex = 0;
    if (fDefaultIndex >= fNumValues)
        fDefaultIndex = fNumValues - 1;
    // The default position becomes the starting value, so a fresh control reads back its default
    // index.
    SetValue(ConvertDiscreteToControl(fDefaultIndex));
}

CPluginControl_Discrete::~CPluginControl_Discrete() = default;

int32_t CPluginControl_Discrete::ConvertDiscreteToControl(int32_t index) const
{
    // A one-position control maps every index to INT32_MIN, and an index below 0 is clamped to
    // position 0.
    if (fNumValues < 2 || index <= 0)
        return INT32_MIN;
    if (index >= fNumValues - 1)
        return INT32_MAX;
    // An inner position goes through its fraction of the range. Index 2 of 5 positions gives 2 / 4
    // = 0.5.
    return DoubleToLongControl(static_cast<double>(index) / static_cast<double>(fNumValues - 1));
}

int32_t CPluginControl_Discrete::ConvertControlToDiscrete(int32_t value) const
{
    if (fNumValues < 2)
        return 0;
    // Adding 0.5 before floor rounds to the nearest position. With 5 positions, a value reading as
    // 0.6 gives 2.4 + 0.5 = 2.9, which is position 2. Results outside the range are clamped below.
    const double position = std::floor(LongControlToDouble(value) * (fNumValues - 1) + 0.5);
    if (position <= 0.0)
        return 0;
    if (position >= fNumValues - 1)
        return fNumValues - 1;
    return static_cast<int32_t>(position);
}

int32_t CPluginControl_Discrete::GetDefaultValue() const
{
    return ConvertDiscreteToControl(fDefaultIndex);
}
