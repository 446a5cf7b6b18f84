/*
 * Pairs each layout format with the function that writes a value box's text and the one that reads
 * typed text back, so a box can be set up from its layout format alone.
 */
#include "ValueFormats.h"

#include "ValueTexts.h"

using zk::layout::Format;

ValueFormat valueFormat(Format format)
{
    // Several texts share a parser: the HP, LP and Mono-Maker frequencies are typed like the MF
    // frequency, the shifter gains like the band gains.
    switch (format) {
    case Format::Db: return {dB2string, string2dB};
    case Format::DbEq: return {dB2stringEq, string2dBEq};
    // DbIs writes its own text but reads typed text through the band-gain parser.
    case Format::DbIs: return {dB2stringIs, string2dBEq};
    case Format::PercentStWi: return {percent2stringStWi, string2percentStWi};
    case Format::Freq20_1000: return {frequency2string20_1000, string2frequency20_1000};
    case Format::Freq20_26000: return {frequency2string20_26000, string2frequency20_26000};
    // The Off variants differ only in the text they write; typed text goes through the 20..26000
    // Hz parser.
    case Format::FreqOff_26000: return {frequency2stringOff_26000, string2frequency20_26000};
    case Format::Freq20_Off: return {frequency2string20_Off, string2frequency20_26000};
    case Format::Freq400_26000: return {frequency2string400_26000, string2frequency400_26000};
    case Format::Freq40_200: return {frequency2string40_200, string2frequency40_200};
    case Format::Freq8000_20000: return {frequency2string8000_20000, string2frequency8000_20000};
    case Format::Quality: return {quality2string, string2quality};
    // Both shelf Q formats read through the one shelf parser.
    case Format::QualityLoShelv: return {quality2stringLoShelv, string2qualityShelv};
    case Format::QualityHiShelv: return {quality2stringHiShelv, string2qualityShelv};
    case Format::QualityHiLoPass: return {quality2stringHiLoPass, string2qualityHiLoPass};
    case Format::None: break;
    }
    // Reached for Format::None and for any value outside the enum; both pointers are then null and
    // must not be called.
    return {nullptr, nullptr};
}
