/*
 * Maps the ending of a genus name to the host rates it runs at, and joins a list of rates into
 * text.
 */
#include "DspGenusRates.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size check comes first, so the subtraction cannot wrap when the name is shorter than the
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::vector<int32_t> DspGenusRates(const std::string& genusName)
{
    if (EndsWith(genusName, "48k"))
        return {44100, 48000};
    if (EndsWith(genusName, "96k"))
        return {88200, 96000};
    return {44100, 48000, 88200, 96000};
}

std::string RatesText(const std::vector<int32_t>& rates)
{
    std::string text;
    for (std::size_t i = 0; i < rates.size(); ++i)
        text += (i == 0 ? "" : i + 1 == rates.size() ? " and " : ", ") + std::to_string(rates[i]);
    return text + " Hz";
}
