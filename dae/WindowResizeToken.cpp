/*
 * Fills a fixed-size request buffer field by field at byte offsets, so its layout depends on no
 * struct packing.
 */
#include "WindowResizeToken.h"

#include <cstring>

#include "DAETypes.h"

namespace {

template <typename T>
void Put(unsigned char* token, int offset, T value)
{
    // memcpy writes at any offset, including unaligned ones such as 30 and 36.
    std::memcpy(token + offset, &value, sizeof value);
}

} // namespace

void MakeWindowResizeToken(int32_t hostReference, unsigned char (&token)[kWindowResizeTokenBytes])
{
    // Zeroing first leaves the gaps at 0, bytes 24 to 29 and 32 to 35.
    std::memset(token, 0, sizeof token);
    Put(token, 0, hostReference);
    Put(token, 4, FourCharID("SETV"));
    Put(token, 8, FourCharID("WNRS"));
    Put(token, 12, FourCharID("DGDN"));
    Put(token, 16, FourCharID("Proc"));
    Put(token, 20, hostReference);
    Put(token, 30, static_cast<int16_t>(0));
    Put(token, 36, static_cast<int16_t>(kWindowResizeTokenBytes));
}
