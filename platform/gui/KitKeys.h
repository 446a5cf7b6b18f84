#pragma once

// The virtual key codes and modifier bits of VstKeyCode that the kit reads (the VST 2.4
// numbers; the glue's header names only some of them).
namespace kitkey {
constexpr unsigned char back = 1;
constexpr unsigned char tab = 2;
constexpr unsigned char returnKey = 4;
constexpr unsigned char escape = 6;
constexpr unsigned char space = 7;
constexpr unsigned char end = 9;
constexpr unsigned char home = 10;
constexpr unsigned char left = 11;
constexpr unsigned char up = 12;
constexpr unsigned char right = 13;
constexpr unsigned char down = 14;
constexpr unsigned char pageUp = 15;
constexpr unsigned char pageDown = 16;
constexpr unsigned char enter = 19;
constexpr unsigned char deleteKey = 22;

constexpr unsigned char modShift = 1 << 0;
constexpr unsigned char modAlternate = 1 << 1;
constexpr unsigned char modCommand = 1 << 2;
constexpr unsigned char modControl = 1 << 3;
}  // namespace kitkey
