#pragma once
#include <string>

#include "CPluginControl.h"

// A control over a continuous range min..max. How host values map onto the range is the
// subclass's (CPluginControl_Linear). The value text is ContinuousToString of the continuous
// value with the control's precision (1 decimal unless changed), unit and allowed prefixes.
class CPluginControl_Continuous : public CPluginControl {
public:
    // lowestPrefix and highestPrefix are positions in cStandardPrefixDictionary.
    CPluginControl_Continuous(OSType id, const char* name, double min, double max,
                              double defaultValue, bool automatable, int32_t lowestPrefix,
                              int32_t highestPrefix);
    ~CPluginControl_Continuous() override;

    virtual int32_t ConvertContinuousToControl(double continuous) const = 0;
    virtual double ConvertControlToContinuous(int32_t value) const = 0;

    double GetContinuous() const { return ConvertControlToContinuous(GetValue()); }
    double GetMin() const { return fMin; }
    double GetMax() const { return fMax; }
    double GetDefaultContinuous() const { return fDefault; }
    int32_t GetDefaultValue() const override;

    int32_t GetPrecision() const { return fPrecision; }
    void SetPrecision(int32_t precision) { fPrecision = precision; }
    const std::string& GetUnit() const { return fUnit; }
    void SetUnit(const char* unit) { fUnit = unit != nullptr ? unit : ""; }
    int32_t GetLowestPrefix() const { return fLowestPrefix; }
    int32_t GetHighestPrefix() const { return fHighestPrefix; }

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;

protected:
    // The value text of a shown value (in the control's own units, not the continuous value)
    // with the control's precision, unit and prefixes.
    void ShownValueString(char* text, int32_t maxLength, double shownValue) const;

private:
    double fMin;
    double fMax;
    double fDefault;
    int32_t fPrecision;
    std::string fUnit;
    int32_t fLowestPrefix;
    int32_t fHighestPrefix;
};
