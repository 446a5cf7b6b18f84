#pragma once

class CControl;

// Texts of the editors' value boxes.
//
// Formatters turn a normalised value into the box's text. They are the boxes' string-convert
// functions: `text` is the GUI kit's buffer of kValueTextSize bytes. No text comes near that
// size (the longest, a number of the largest float with its unit, is under 50 characters), and
// none is ever written past it.
//
// Parsers read the number typed into a value box (a text-edit control of the kit) and turn it
// into a normalised value, which is not limited to 0..1: the editors clamp it. Only the first
// ten characters count; ',' reads as a decimal point; a 'k' or 'K' multiplies by 1000. Text with
// no number reads as 0.
//
// Numbers are always written and read with '.', whatever numeric locale the host has set.

constexpr int kValueTextSize = 256;

void dB2string(float value, char* text);                  // input and output gains
void dB2stringEq(float value, char* text);                // gains of LF, LMF, MF, HMF, HF
void dB2stringIs(float value, char* text);                // gains of BS and PS (no unit)
void percent2stringStWi(float value, char* text);         // Stereo-Width
void frequency2string20_1000(float value, char* text);    // LF and LMF frequency
void frequency2string20_26000(float value, char* text);   // MF frequency
void frequency2stringOff_26000(float value, char* text);  // HP frequency, Mono-Maker
void frequency2string20_Off(float value, char* text);     // LP frequency
void frequency2string400_26000(float value, char* text);  // HMF and HF frequency
void frequency2string40_200(float value, char* text);     // BS frequency
void frequency2string8000_20000(float value, char* text); // PS frequency
void quality2string(float value, char* text);             // LMF, MF, HMF Q
void quality2stringLoShelv(float value, char* text);      // LF Q
void quality2stringHiShelv(float value, char* text);      // HF Q
void quality2stringHiLoPass(float value, char* text);     // HP and LP Q

float string2dB(CControl* box);                   // input and output gains, typed in dB
float string2dBEq(CControl* box);                 // band and shifter gains, typed in dB
float string2percentStWi(CControl* box);          // Stereo-Width, typed in percent (sign dropped)
float string2frequency20_1000(CControl* box);     // LF, LMF frequency
float string2frequency20_26000(CControl* box);    // MF, HP, LP frequency, Mono-Maker
float string2frequency400_26000(CControl* box);   // HMF, HF frequency
float string2frequency40_200(CControl* box);      // BS frequency
float string2frequency8000_20000(CControl* box);  // PS frequency
float string2quality(CControl* box);              // LMF, MF, HMF Q
float string2qualityShelv(CControl* box);         // LF, HF Q
float string2qualityHiLoPass(CControl* box);      // HP, LP notch Q; never above 0.5

#if defined(ZK_BUILD_VST) && ZK_BUILD_VST
// Reads the number of up to `length` characters of `text` (stopping at a terminator) with the
// parsers' comma and 'k' rules and no law. The text itself is left unchanged.
float GetValue(char* text, int length);
#endif
