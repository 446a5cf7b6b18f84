#include "ValueTexts.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CTextEdit.h"
#include "ParameterLawConstants.h"
#include "ParameterLaws.h"

static_assert(kValueTextSize <= CParamDisplay::kStringSize,
              "the formatters may not assume more than the kit's display buffer");

namespace {

// Only the first ten characters of a typed value count.
constexpr size_t kTypedLength = 10;
static_assert(kTypedLength < CTextEdit::kTextSize, "the cut must lie inside the kit's text");

// The C library writes and reads numbers with the decimal point of the current numeric locale,
// which a host may have changed; the texts always use '.'.
const char* LocaleDecimalPoint()
{
    const std::lconv* conv = std::localeconv();
    if (conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] == 0)
        return ".";
    return conv->decimal_point;
}

bool IsPlainPoint(const char* point)
{
    return point[0] == '.' && point[1] == 0;
}

// Prints one number; the texts hold at most one decimal point.
void PrintNumber(char* text, const char* format, double x)
{
    std::snprintf(text, kValueTextSize, format, x);
    const char* point = LocaleDecimalPoint();
    if (IsPlainPoint(point))
        return;
    char* at = std::strstr(text, point);
    if (at != nullptr) {
        const size_t n = std::strlen(point);
        *at = '.';
        std::memmove(at + 1, at + n, std::strlen(at + n) + 1);
    }
}

void PrintText(char* text, const char* fixed)
{
    std::snprintf(text, kValueTextSize, "%s", fixed);
}

// Hz below 1 kHz, then kHz with two decimals below 10 kHz and one above.
void PrintFrequency(char* text, float f)
{
    if (f < 1000.0f)
        PrintNumber(text, "%.0f Hz", f);
    else if (f < 10000.0f)
        PrintNumber(text, "%.2f kHz", f / 1000.0f);
    else
        PrintNumber(text, "%.1f kHz", f / 1000.0f);
}

// Reads the number in the first `length` characters of text: ',' becomes '.', and a 'k' or 'K'
// ends the walk and multiplies by 1000. No number reads as 0, and so does "nan": a typed value
// must not carry a NaN into the parameter.
float ReadNumber(const char* text, size_t length)
{
    std::string number(text, length);
    bool thousands = false;
    for (char& c : number) {
        if (c == ',') {
            c = '.';
        } else if (c == 'k' || c == 'K') {
            thousands = true;
            break;
        }
    }

    const char* point = LocaleDecimalPoint();
    if (!IsPlainPoint(point)) {
        std::string local;
        for (char c : number) {
            if (c == '.')
                local += point;
            else
                local += c;
        }
        number.swap(local);
    }

    double x = std::atof(number.c_str());
    if (thousands)
        x *= 1000.0;
    if (std::isnan(x))
        x = 0.0;
    return static_cast<float>(x);
}

// The number typed into a value box; anything but a text-edit control holds none.
float ReadBox(CControl* box)
{
    char text[CTextEdit::kTextSize];
    text[0] = 0;
    if (const CTextEdit* edit = dynamic_cast<const CTextEdit*>(box))
        edit->getText(text);
    text[kTypedLength] = 0;
    return ReadNumber(text, std::strlen(text));
}

}  // namespace

void dB2string(float value, char* text)
{
    if (value <= 0.0f) {
        PrintText(text, "-oo dB");
        return;
    }
    const float dB = static_cast<float>(20.0 * std::log10(InOutGain(value)));
    PrintNumber(text, "%.1f dB", dB);
}

void dB2stringEq(float value, char* text)
{
    PrintNumber(text, "%.1f dB", 24.0f * value - 12.0f);
}

void dB2stringIs(float value, char* text)
{
    PrintNumber(text, "%.1f", 24.0f * value - 12.0f);
}

void percent2stringStWi(float value, char* text)
{
    if (value == 0.0f) {
        PrintText(text, "Mono");
        return;
    }
    float percent;
    if (value <= 0.5f)
        percent = 200.0f * value;
    else if (value <= 0.75f)
        percent = 400.0f * value - 100.0f;
    else
        percent = 800.0f * value - 400.0f;
    PrintNumber(text, "%.0f %%", percent);
}

void frequency2string20_1000(float value, char* text)
{
    const float f = static_cast<float>(EqFrequency20_1000(value));
    if (f < 1000.0f)
        PrintNumber(text, "%.0f Hz", f);
    else
        PrintNumber(text, "%.2f kHz", f / 1000.0f);
}

void frequency2string20_26000(float value, char* text)
{
    PrintFrequency(text, static_cast<float>(EqFrequency20_26000(value)));
}

void frequency2stringOff_26000(float value, char* text)
{
    if (value == 0.0f)
        PrintText(text, "off");
    else
        frequency2string20_26000(value, text);
}

void frequency2string20_Off(float value, char* text)
{
    if (value == 1.0f)
        PrintText(text, "off");
    else
        frequency2string20_26000(value, text);
}

void frequency2string400_26000(float value, char* text)
{
    PrintFrequency(text, static_cast<float>(EqFrequency400_26000(value)));
}

void frequency2string40_200(float value, char* text)
{
    PrintFrequency(text, static_cast<float>(BSFrequency(value)));
}

void frequency2string8000_20000(float value, char* text)
{
    const float f = static_cast<float>(PSFrequency(value));
    if (f < 10000.0f)
        PrintNumber(text, "%.2f kHz", f / 1000.0f);
    else
        PrintNumber(text, "%.1f kHz", f / 1000.0f);
}

void quality2string(float value, char* text)
{
    PrintNumber(text, "%.1f", static_cast<float>(EqPeakQ(value)));
}

void quality2stringLoShelv(float value, char* text)
{
    const float q = static_cast<float>(EqLoShelvPeakQ(value));
    if (IsShelfQ(q))
        PrintText(text, "Lo-Shelv");
    else
        PrintNumber(text, "%.1f", q);
}

void quality2stringHiShelv(float value, char* text)
{
    const float q = static_cast<float>(EqHiShelvPeakQ(value));
    if (IsShelfQ(q))
        PrintText(text, "Hi-Shelv");
    else
        PrintNumber(text, "%.1f", q);
}

// Every threshold in single precision: the floats nearest 0.65 and 0.95 lie just below them
// yet name the upper row here, while the VST mapping of the same values applies the lower one.
void quality2stringHiLoPass(float value, char* text)
{
    if (value <= 0.5f) {
        const float twoV = 2.0f * value;
        const float q = static_cast<float>(std::exp(twoV * ln15div0_3 + ln0_3));
        PrintNumber(text, "%.1f", q);
    } else if (value < 0.55f) {
        PrintText(text, "15.0");
    } else if (value < 0.65f) {
        PrintText(text, "6 dB/oct.");
    } else if (value < 0.75f) {
        PrintText(text, "12 dB/oct.");
    } else if (value < 0.85f) {
        PrintText(text, "18 dB/oct.");
    } else if (value < 0.95f) {
        PrintText(text, "24 dB/oct.");
    } else {
        PrintText(text, "30 dB/oct.");
    }
}

float string2dB(CControl* box)
{
    const float x = ReadBox(box);
    return static_cast<float>(InOutGainInverse(std::pow(10.0, static_cast<double>(x) / 20.0)));
}

float string2dBEq(CControl* box)
{
    const float x = ReadBox(box);
    return (x + 12.0f) / 24.0f;
}

float string2percentStWi(CControl* box)
{
    const double p = std::fabs(static_cast<double>(ReadBox(box)));
    if (p <= 100.0)
        return static_cast<float>(p / 200.0);
    if (p <= 200.0)
        return static_cast<float>((100.0 + p) / 400.0);
    return static_cast<float>((p + 400.0) / 800.0);
}

float string2frequency20_1000(CControl* box)
{
    return static_cast<float>(EqFrequency20_1000Inverse(std::fabs(ReadBox(box))));
}

float string2frequency20_26000(CControl* box)
{
    return static_cast<float>(EqFrequency20_26000Inverse(std::fabs(ReadBox(box))));
}

float string2frequency400_26000(CControl* box)
{
    return static_cast<float>(EqFrequency400_26000Inverse(std::fabs(ReadBox(box))));
}

float string2frequency40_200(CControl* box)
{
    return static_cast<float>(BSFrequencyInverse(std::fabs(ReadBox(box))));
}

float string2frequency8000_20000(CControl* box)
{
    return static_cast<float>(PSFrequencyInverse(std::fabs(ReadBox(box))));
}

float string2quality(CControl* box)
{
    return static_cast<float>(EqPeakQInverse(std::fabs(ReadBox(box))));
}

float string2qualityShelv(CControl* box)
{
    return static_cast<float>(EqLoShelvPeakQInverse(std::fabs(ReadBox(box))));
}

// A typed value sets only a notch Q, up to 15; the slope codes are reached with the knob.
float string2qualityHiLoPass(CControl* box)
{
    const double x = std::fabs(static_cast<double>(ReadBox(box)));
    const double v = 0.5 * (std::log(x) - ln0_3) / ln15div0_3;
    return static_cast<float>(v > 0.5 ? 0.5 : v);
}

#if defined(ZK_BUILD_VST) && ZK_BUILD_VST
float GetValue(char* text, int length)
{
    if (text == nullptr || length <= 0)
        return 0.0f;
    size_t n = 0;
    while (n < static_cast<size_t>(length) && text[n] != 0)
        ++n;
    return ReadNumber(text, n);
}
#endif
