/*
 * Couples the Q control of HP, LF, HF and LP with the type switch at the next index. A Q change
 * sets the switch from whether the Q lies in its kept range. A switch change restores the
 * remembered Q, or sets the notch Q or lowest value.
 */
#include "QTypeCoupling.h"

namespace {
bool IsPass(ControlSection section)
{
    return section == ControlSection::HP || section == ControlSection::LP;
}
} // namespace

bool HasTypeSwitch(ControlSection section)
{
    return IsPass(section) || section == ControlSection::LF || section == ControlSection::HF;
}

bool IsCoupledQ(const ControlRow& row)
{
    return row.role == ControlRole::Q && HasTypeSwitch(row.section);
}

bool IsKeptQ(ControlSection section, int32_t value)
{
    // HP and LP must lie strictly above their threshold, while LF and HF count from theirs on; an
    // LF Q of exactly kShelfPeakQKeptFrom is kept.
    return IsPass(section) ? value > kNotchPassQKeptAbove : value >= kShelfPeakQKeptFrom;
}

bool CouplingPartner(const ControlRow& row, int32_t index, int32_t value, int32_t& rememberedQ,
                     int32_t* partner, int32_t* partnerValue)
{
    // Outputs are left untouched for bands without a switch.
    if (!HasTypeSwitch(row.section))
        return false;
    const bool pass = IsPass(row.section);
    if (row.role == ControlRole::Q) {
        const bool kept = IsKeptQ(row.section, value);
        *partner = index + 1;
        *partnerValue = kept ? kHostOn : kHostOff;
        // Only kept values are remembered, so switching back on restores the last Q that matched
        // the switch.
        if (kept)
            rememberedQ = value;
        return true;
    }
    if (row.role == ControlRole::TypeSwitch) {
        *partner = index - 1;
        if (value == kHostOff)
            *partnerValue = pass ? kNotchQ : kHostOff;
        else
            *partnerValue = rememberedQ;
        return true;
    }
    return false;
}
