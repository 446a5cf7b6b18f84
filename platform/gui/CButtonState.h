#pragma once

// Mouse buttons and modifier keys as the kit reports them (getMouseButtons). On X11 Shift is
// kShift, Ctrl kControl (the command key), Alt kAlt (option) and Super kApple (the Mac control
// key). A left click with kApple is reported as a right click, without the two bits.
enum CButton : long {
    kLButton = 1,
    kMButton = 2,
    kRButton = 4,
    kShift = 8,
    kControl = 16,
    kAlt = 32,
    kApple = 64
};

constexpr long kButtonsMask = kLButton | kMButton | kRButton;
constexpr long kModifiersMask = kShift | kControl | kAlt | kApple;

// The kit reports a left click with kApple (the Mac control key) as a right click.
inline long kitMouseButtons(long raw)
{
    if ((raw & kApple) && (raw & kLButton))
        return (raw & ~(kApple | kLButton)) | kRButton;
    return raw;
}
