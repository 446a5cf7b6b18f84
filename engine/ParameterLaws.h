#pragma once

// The parameter laws: every parameter travels as a normalised value v in 0..1 and the engine
// works in physical units (linear gain, Hz, Q, slope code, side gain). Each law has a forward
// form x(v) and an inverse v(x).
//
// Forward laws take v as a double and compute in double: the VST effects pass their float v
// (widened exactly), the DAE processes the library's double. Comparisons are made on the value
// as passed, so EqNotchPassQ of a float v near 0.65 or 0.95 falls into the lower row, as the VST
// effects expect, while the DAE processes compare their double. Inverse laws are not limited to
// 0..1 and take the logarithm of whatever they are given (0 gives minus infinity).
//
// The plain laws are what the VST effects apply. The DAE engine mapping adds a gain snap and
// fixed frequency ends (the *Dae forms); the VST getParameter adds two default readings and the
// final limit to 0..1 (the *Vst forms and LimitNormalised).

// Input and output gains: 0 (silence) .. 10^0.6 (+12 dB); v 0.5 gives exactly 1.0.
double InOutGain(double v);
double InOutGainInverse(double gain);

// Gains of LF, LMF, MF, HMF, HF: 10^((6v - 3) / 5), -12 .. +12 dB; v 0.5 gives exactly 1.0.
double EqGain(double v);
double EqGainInverse(double gain);     // log10(gain) * 5 / 6 + 0.5
double EqGainInverseDb(double dB);     // (dB + 12) / 24
// The response curve's form: the exponent (6v - 3) / 5 formed in single precision.
double EqGainFloatExponent(float v);

// Gains of the bass and presence shifters: the band-gain law.
double ISGain(double v);
double ISGainInverse(double gain);

double EqFrequency20_1000(double v);      // LF, LMF: 20 x 50^v Hz
double EqFrequency20_1000Inverse(double f);
double EqFrequency20_26000(double v);     // MF, HP, LP: 20 x 1300^v Hz
double EqFrequency20_26000Inverse(double f);
double EqFrequency400_26000(double v);    // HMF, HF: 400 x 65^v Hz
double EqFrequency400_26000Inverse(double f);
double BSFrequency(double v);             // 40 x 5^v Hz
double BSFrequencyInverse(double f);
double PSFrequency(double v);             // 8000 x 2.5^v Hz
double PSFrequencyInverse(double f);

double EqPeakQ(double v);                 // LMF, MF, HMF: 0.3 x 50^v
double EqPeakQInverse(double q);
double EqLoShelvPeakQ(double v);          // LF: 0.28 x (15 / 0.28)^v; below 0.3 a shelf
double EqLoShelvPeakQInverse(double q);
double EqHiShelvPeakQ(double v);          // HF: as LF
double EqHiShelvPeakQInverse(double q);

// HP and LP Q: notch Q 0.3 .. 15 up to v 0.5, 15.0 up to 0.55, then the slope codes
// 106, 112, 118, 124, 130 in steps of 0.1 (a value on a boundary takes the upper row).
double EqNotchPassQ(double v);
// 15 and the slope codes map back exactly (0.5, 0.6 .. 1.0); any other value is a notch Q.
double EqNotchPassQInverse(double q);

// Mono-Maker frequency: the 20 .. 26000 Hz law; 20 Hz and below is off.
double MonoMaker(double v);
double MonoMakerInverse(double f);

// Stereo-Width side gain: 2v up to 0.5, 4v - 1 up to 0.75, 8v - 4 above (0 mono .. 4).
double StereoWidth(double v);
double StereoWidthInverse(double width);

// Auto-listen mode: the truncation of 6v formed in single precision (out-of-range products
// saturate, NaN gives 0); back: mode / 6 in single precision.
int AutoListenMode(float v);
float AutoListenModeInverse(int mode);

// Polarity of the mono variant: 1 - 2v (the DAE switch passes 0 or 1).
double Polarity(double v);
double PolarityInverse(double polarity);

// Shelf switch of LF and HF: a mapped Q below kShelfQLimit makes the band a shelf whose Q is
// set to kShelfQ, the double nearest sqrt(2).
constexpr double kShelfQLimit = 0.3;
constexpr double kShelfQ = 1.4142135623730951;
inline bool IsShelfQ(double q) { return q < kShelfQLimit; }

// DAE engine mapping.
// Band and shifter gains and the Stereo-Width are exactly 1.0 for v in [0.4999999, 0.5000001]
// (the engine skips a band only at exactly 1.0); a NaN takes the law.
bool IsUnitySnap(double v);
double EqGainDae(double v);
double ISGainDae(double v);
double StereoWidthDae(double v);
// HP frequency and Mono-Maker are exactly 20.0 for v <= 0, the LP frequency exactly 26000.0
// for v >= 1.
double HpFrequencyDae(double v);
double MonoMakerDae(double v);
double LpFrequencyDae(double v);

// VST getParameter.
// The engine's default shifter frequencies, 89 Hz and 12600 Hz, read back as exactly 0.5.
double BSFrequencyInverseVst(double f);
double PSFrequencyInverseVst(double f);
// Every value read back is finally limited to 0..1; a zero reads as +0.
float LimitNormalised(double v);
