#pragma once
#include <cstdint>

// The request a process sends its DAE host when the panel switch changes the editor's size:
// 38 bytes, the process's host reference at 0 and 20, 'SETV' 'WNRS' 'DGDN' 'Proc' at 4, 8, 12
// and 16 (first character in the most significant byte), 0 at 30 and the length 38 at 36
// (16-bit), every field in the machine's byte order; the bytes without a value are 0. It
// carries no size: the host reads the view's new size.
constexpr int32_t kWindowResizeTokenBytes = 38;

void MakeWindowResizeToken(int32_t hostReference, unsigned char (&token)[kWindowResizeTokenBytes]);
