#pragma once
#include <cstdint>

#include "CColor.h"
#include "CPoint.h"
#include "CRect.h"
#include "CView.h"

// The frequency response of one channel's EQ section, drawn from analog prototype magnitudes
// (never from the engine). From 44.1 kHz of host rate up these are what the engine plays below
// half the host rate. Below it the engine's sections come close to half its processing rate,
// where the bilinear design warps frequency and Q; there each prototype is read at the warped
// frequency ratio with the warped Q, and at the frequency the engine holds a section that the
// rate cannot carry, which is exactly what the engine plays. It keeps its own copy of the
// section settings, fed as normalised values by curve index, and draws the sum of the switched-on
// sections (solid, 2 pixels), the sum of every section (dashed, 1 pixel) and, while auto-listen
// is on, the response of the listened section alone (filled).
//
// One point per pixel column, on a logarithmic frequency axis from the lowest to the highest
// frequency. The view's height spans 1.2041433 decades of magnitude (+-12.04 dB around the centre
// line); a section's `calc` value is its offset in pixels, positive for a boost. Every change
// sums every column again from all the stored settings; a section's offsets are computed again
// only when one of its own settings changed, which gives the same points at a fraction of the
// cost (an editor's open sends all 32 indices in a row).
class CZktovrinEqCurve : public CView {
public:
    // Curve indices: a parameter's position within one channel's EQ section, and the display.
    enum {
        kHpQ = 0, kHpFrequency, kHpOn,
        kLfQ, kLfFrequency, kLfGain, kLfOn,
        kLmfQ, kLmfFrequency, kLmfGain, kLmfOn,
        kMfQ, kMfFrequency, kMfGain, kMfOn,
        kHmfQ, kHmfFrequency, kHmfGain, kHmfOn,
        kHfQ, kHfFrequency, kHfGain, kHfOn,
        kLpQ, kLpFrequency, kLpOn,
        kBsFrequency, kBsGain, kBsOn,
        kPsFrequency, kPsGain, kPsOn,
        kAutoListen,   // 32: auto-listen display on or off
        kNoIndex       // 33: no section touched
    };

    CZktovrinEqCurve(const CRect& size, float lowestFrequency, float highestFrequency,
                     const CColor& lineColor, const CColor& fillColor);
    ~CZktovrinEqCurve() override;

    void draw(CDrawContext* context) override;

    // Stores a normalised value by curve index (above 32: nothing) and recomputes every column.
    virtual void setCurve(int curveIndex, float value);
    // The host's sample rate (0: not known; drawn as from 44.1 kHz up).
    void setSampleRate(double hostRate);
    static constexpr double kWarpedBelow = 44100.0;

    // Magnitude of one analog section at the normalised frequency *w (column / section
    // frequency), as a vertical offset in pixels (positive: boost).
    virtual float calcPeak(float gain, float q, float* w);
    virtual float calcHiPass(float* w, int order);
    virtual float calcLoPass(float* w, int order);
    virtual float calcNotch(float q, float* w);
    virtual float calcLoShelv(float gain, float* w);
    virtual float calcHiShelv(float gain, float* w);

    // The computed points, read only: one per column, in the parent's coordinates.
    long getNumColumns() const { return numColumns; }
    const CPoint* getActivePoints() const { return activePoints; }
    const CPoint* getAllSectionsPoints() const { return allSectionsPoints; }
    const CPoint* getFillPoints() const { return fillPoints; }
    bool isAutoListenOn() const { return autoListenOn; }
    int32_t getTouchedIndex() const { return touchedIndex; }
    float getTouchedFrequency() const { return touchedFrequency; }

    // Decades of magnitude across the view's height.
    static constexpr float kDecadesPerHeight = 1.2041433f;

private:
    // HP and LP: a notch (Q up to 15) or a Butterworth slope (stored Q from 55 up).
    struct PassSection {
        float q;
        float frequency;
        bool off;   // frequency at its off end: left out of every curve
        bool on;
    };
    // LF, LMF, MF, HMF, HF.
    struct Band {
        float q;
        float frequency;
        float gain;
        bool on;
    };
    // Bass and presence shifters: a peak at f0 and an opposite one at n.
    struct Shifter {
        float f0;
        float n;
        float q1;
        float q2;
        float gainUp;     // 10^((6v - 3) / 5)
        float gainDown;   // 10^((3 - 6v) / 5)
        bool on;
    };
    enum { kLf = 0, kLmf, kMf, kHmf, kHf, kNumBands };
    // Sections in the order their offsets are summed.
    enum { kSectionHp = 0, kSectionLf, kSectionLp = kSectionLf + kNumBands, kSectionBs, kSectionPs,
           kNumSections };

    void store(int curveIndex, float value);
    void recompute(int curveIndex);
    bool warped() const;
    // tan(pi f / processing rate) at the frequency the engine designs a section at.
    double tangent(float frequency) const;
    // Column x against a section frequency: the ratio the prototypes read, snapped.
    float ratio(long x, float sectionFrequency) const;
    // A peak's or notch's Q as the engine designs it.
    float quality(float q, float sectionFrequency) const;
    bool isSummed(int section) const;
    void computeSection(int section);
    float passOffset(const PassSection& s, long x, bool lowPass);
    float bandOffset(int band, long x);
    float fillOffsetY(int curveIndex, long x, float centre);
    float magnitudeToPixels(double magnitude) const;
    CCoord row(float y) const;

    int32_t curveLeft, curveTop, curveRight, curveBottom;
    CColor lineColor;
    CColor fillColor;
    float lowestDecade;
    float highestDecade;
    float pixelsPerDecade;
    long numColumns;
    CPoint* activePoints;
    CPoint* allSectionsPoints;
    CPoint* fillPoints;
    float* columnFrequencies;   // per column, fixed by the geometry
    double* columnTangents;     // per column, tan(pi f / processing rate) while warped
    float* sectionOffsets;      // per section and column, in summing order
    bool stale[kNumSections];   // a section's offsets wait for its new settings

    PassSection hp;
    PassSection lp;
    Band bands[kNumBands];
    Shifter bs;
    Shifter ps;
    bool autoListenOn;
    double hostRate = 0.0;
    double processingRate = 0.0;
    float touchedFrequency;
    int32_t touchedIndex;
};
