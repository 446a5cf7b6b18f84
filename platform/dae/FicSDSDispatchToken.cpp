/*
 * Passes a token to the host set by SetSDSTokenHost, after checking the length field the token
 * carries, and answers the host's result unchanged.
 */
#include "FicSDSDispatchToken.h"

#include <cstring>

#include "DAEPlugInInterface.h"

namespace {
IDAEHost* gTokenHost = nullptr;
}

int32_t FicSDSDispatchToken(void* token)
{
    if (token == nullptr)
        return kDAEBadParam;
    int16_t length = 0;
    // The length is read by byte copy, so the token may sit at any address.
    std::memcpy(&length, static_cast<const unsigned char*>(token) + kSDSTokenLengthOffset,
                sizeof length);
    if (length < kSDSTokenMinBytes || length > kSDSTokenMaxBytes)
        return kDAEBadParam;
    if (gTokenHost == nullptr)
        return kDAENoHost;
    return gTokenHost->DispatchToken(token, length);
}

void SetSDSTokenHost(IDAEHost* host)
{
    gTokenHost = host;
}
