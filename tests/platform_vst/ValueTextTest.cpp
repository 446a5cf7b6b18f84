// The glue's value texts and vst_strncpy: exact strings, the width rule and what is written.

#include "AudioEffect.h"
#include "VstStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

enum class Helper { Float, Db, Int };

struct TextCase {
    Helper helper;
    double value;
    int32_t maxLen;
    const char* expected;
};

// Runs one helper into a buffer of 'x' guard bytes; the text, or "<bytes past the terminator>"
// when it wrote more than its text and terminator.
std::string run(const TextCase& c)
{
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    if (c.helper == Helper::Float) {
        AudioEffect::float2string(static_cast<float>(c.value), buffer, c.maxLen);
    } else if (c.helper == Helper::Db) {
        AudioEffect::dB2string(static_cast<float>(c.value), buffer, c.maxLen);
    } else {
        AudioEffect::int2string(static_cast<int32_t>(c.value), buffer, c.maxLen);
    }
    const size_t length = strnlen(buffer, sizeof buffer);
    for (size_t i = length + 1; i < sizeof buffer; ++i) {
        if (buffer[i] != 'x') {
            return "<bytes past the terminator>";
        }
    }
    return std::string(buffer, length);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(ValueText, TableOfCases)
{
    const TextCase cases[] = {
        // float2string: as many decimals as fit into min(maxLen, 8) characters
        {Helper::Float, 0.5, 8, "0.500000"},
        {Helper::Float, -0.5, 8, "-0.50000"},
        {Helper::Float, -12.0, 8, "-12.0000"},
        {Helper::Float, 1234.5678, 8, "1234.568"},
        {Helper::Float, 0.70710677, 8, "0.707107"},
        {Helper::Float, 12345678.0, 8, "12345678"},
        {Helper::Float, -1234567.0, 8, "-1234567"},
        {Helper::Float, 123456789.0, 8, "Huge!"},
        {Helper::Float, -12345678.0, 8, "Huge!"},
        {Helper::Float, -0.0000001, 8, "0.000000"},
        {Helper::Float, -0.0, 8, "0.000000"},
        {Helper::Float, kNaN, 8, "NaN"},
        {Helper::Float, kInf, 8, "Huge!"},
        {Helper::Float, -kInf, 8, "Huge!"},
        {Helper::Float, 0.5, 24, "0.500000"},
        {Helper::Float, 0.5, 4, "0.50"},
        {Helper::Float, 0.125, 4, "0.12"},     // an exact tie goes to even
        {Helper::Float, 9.9999, 4, "10.0"},    // rounding up widens the integer part
        {Helper::Float, 0.5, 0, ""},
        // dB2string: "-oo" up to 0, else 20 log10 of the value through float2string
        {Helper::Db, 1.0, 8, "0.000000"},
        {Helper::Db, 2.0, 8, "6.020600"},
        {Helper::Db, 0.5, 8, "-6.02060"},
        {Helper::Db, 3.981071710586548, 8, "12.00000"},
        {Helper::Db, 1e-10, 8, "-200.000"},
        {Helper::Db, 0.0, 8, "-oo"},
        {Helper::Db, -1.0, 8, "-oo"},
        {Helper::Db, 0.0, 2, "-o"},
        {Helper::Db, kNaN, 8, "NaN"},
        // int2string
        {Helper::Int, 0, 8, "0"},
        {Helper::Int, -42, 8, "-42"},
        {Helper::Int, 26000, 8, "26000"},
        {Helper::Int, 99999999, 8, "99999999"},
        {Helper::Int, 100000000, 8, "Huge!"},
        {Helper::Int, -9999999, 8, "-9999999"},
        {Helper::Int, -10000000, 8, "Huge!"},
        {Helper::Int, std::numeric_limits<int32_t>::min(), 8, "Huge!"},
        {Helper::Int, 123, 3, "123"},
        {Helper::Int, 12345, 3, "Hug"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(run(c), c.expected) << "helper " << static_cast<int>(c.helper) << " value " << c.value << " maxLen "
                                   << c.maxLen;
    }
    // A negative maxLen or a null text writes nothing.
    char untouched[4] = {'x', 'x', 'x', 'x'};
    AudioEffect::float2string(0.5f, untouched, -1);
    AudioEffect::dB2string(0.5f, untouched, -1);
    AudioEffect::int2string(5, untouched, -1);
    EXPECT_EQ(std::string(untouched, 4), "xxxx");
    AudioEffect::float2string(0.5f, nullptr, 8);
    AudioEffect::dB2string(0.5f, nullptr, 8);
    AudioEffect::int2string(5, nullptr, 8);
}

TEST(ValueText, StrncpyKeepsMaxLenCharactersAndTerminates)
{
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    vst_strncpy(buffer, "abcdefghijklmnopqrstuvwxyz0123", 24);
    EXPECT_STREQ(buffer, "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(buffer[25], 'x');
    vst_strncpy(buffer, "ab", 24);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(buffer[3], 'd');   // nothing past the terminator is touched
    vst_strncpy(buffer, nullptr, 24);
    EXPECT_STREQ(buffer, "");
    vst_strncpy(buffer, "abc", 0);
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'q';
    vst_strncpy(buffer, "abc", -1);
    EXPECT_EQ(buffer[0], 'q');
    vst_strncpy(nullptr, "abc", 8);
}
