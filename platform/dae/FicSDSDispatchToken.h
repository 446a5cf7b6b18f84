#pragma once
#include <cstdint>

class IDAEHost;

// Tokens: requests a process sends its host outside the control road (the window-resize
// request, say). A token is a block of bytes whose 16-bit field at offset 36 (machine byte
// order) holds its length; the library hands it to the host it was opened with and answers
// the host's result. The host may act on it later, but never inside this call.

constexpr int32_t kSDSTokenLengthOffset = 36;
constexpr int32_t kSDSTokenMinBytes = 38;
constexpr int32_t kSDSTokenMaxBytes = 1024;

// kDAEBadParam for a null token or a length outside kSDSTokenMinBytes..kSDSTokenMaxBytes;
// kDAENoHost when no host takes tokens.
int32_t FicSDSDispatchToken(void* token);

// The host tokens go to: the library sets it when the plug-in is opened and clears it when it
// is closed; tests that drive processes without the library set their own.
void SetSDSTokenHost(IDAEHost* host);
