// Feeds every input to the value texts: its first four bytes as a float to each formatter, the
// whole of it as typed text to each parser, and as a raw unterminated buffer to GetValue.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CTextEdit.h"
#include "ValueTexts.h"

namespace {

typedef void (*Formatter)(float, char*);
typedef float (*Parser)(CControl*);

const Formatter kFormatters[] = {
    dB2string, dB2stringEq, dB2stringIs, percent2stringStWi, frequency2string20_1000,
    frequency2string20_26000, frequency2stringOff_26000, frequency2string20_Off,
    frequency2string400_26000, frequency2string40_200, frequency2string8000_20000,
    quality2string, quality2stringLoShelv, quality2stringHiShelv, quality2stringHiLoPass,
};

const Parser kParsers[] = {
    string2dB, string2dBEq, string2percentStWi, string2frequency20_1000,
    string2frequency20_26000, string2frequency400_26000, string2frequency40_200,
    string2frequency8000_20000, string2quality, string2qualityShelv, string2qualityHiLoPass,
};

// The longest text any formatter writes is a float's full decimal expansion with its unit.
constexpr size_t kLongestText = 50;

void CheckFormatter(Formatter f, float v)
{
    // Exactly the kit's buffer, on the heap, so that any write past it is caught.
    char* text = new char[kValueTextSize];
    std::memset(text, 0x55, kValueTextSize);
    f(v, text);
    const void* end = std::memchr(text, 0, kValueTextSize);
    if (end == nullptr || static_cast<size_t>(static_cast<const char*>(end) - text) >= kLongestText)
        std::abort();
    delete[] text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    float v = 0.0f;
    std::memcpy(&v, data, size < sizeof v ? size : sizeof v);
    for (Formatter f : kFormatters)
        CheckFormatter(f, v);

    const std::string typed(reinterpret_cast<const char*>(data), size);
    CTextEdit box(CRect(0, 0, 40, 12), nullptr, 0, typed.c_str());
    for (Parser p : kParsers) {
        // A typed value never carries a NaN into a parameter.
        if (std::isnan(p(&box)))
            std::abort();
    }

#if ZK_BUILD_VST
    char* raw = new char[size > 0 ? size : 1];
    std::memcpy(raw, data, size);
    if (std::isnan(GetValue(raw, static_cast<int>(size))))
        std::abort();
    if (std::memcmp(raw, data, size) != 0)
        std::abort();
    delete[] raw;
#endif
    return 0;
}
