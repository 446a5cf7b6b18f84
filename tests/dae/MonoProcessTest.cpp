/*
 * Drives the mono process through its control indices and checks the engine fields each one
 * reaches. Tables pair an index with the parameter law and a getter lambda, so each expected value
 * comes from the same law applied to LongControlToDouble of the host value. Further cases cover
 * switches, gain snapping, the coupling between a Q and its type switch with the remembered Q,
 * panel window requests, and auto-listen, which starts and stops only at DoTokenIdle. The
 * remaining tests cover the editor-side interface, rejected indices and extreme settings that must
 * still render finite audio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "DaeTestSupport.h"
#include "ParameterLaws.h"
#include "QTypeCoupling.h"

namespace {

using Engine = CZktovrin10SignalProcessing;
using Field = std::function<double(const Engine&)>;

struct ContinuousCase {
    int32_t index;
    // Maps the normalised control value to the exact engine value the getter must return.
    double (*law)(double);
    Field field;
    Band band;  // the band whose section's parameters follow (which not 0)
    // When this is nonzero, BandParameters(0, band) is also checked and band is read. When it is
    // 0, band is never read.
    int which;  // 0 none, 1 gain, 2 frequency, 3 Q
};

// Take row 15 as an example: EqGainDae applied to the normalised value must appear both as
// Bands().lf.gain and as the LF section's gain, since which is 1.
const ContinuousCase kContinuous[] = {
    {5, InOutGain, [](const Engine& e) { return e.InputGain(); }, Band::HP, 0},
    {6, InOutGain, [](const Engine& e) { return e.OutputGain(); }, Band::HP, 0},
    {8, EqNotchPassQ, [](const Engine& e) { return e.Bands().hp.q; }, Band::HP, 0},
    {10, HpFrequencyDae, [](const Engine& e) { return e.Bands().hp.frequency; }, Band::HP, 0},
    {12, EqLoShelvPeakQ, [](const Engine& e) { return e.Bands().lf.q; }, Band::HP, 0},
    {14, EqFrequency20_1000, [](const Engine& e) { return e.Bands().lf.frequency; }, Band::LF, 2},
    {15, EqGainDae, [](const Engine& e) { return e.Bands().lf.gain; }, Band::LF, 1},
    {17, EqPeakQ, [](const Engine& e) { return e.Bands().lmf.q; }, Band::LMF, 3},
    {18, EqFrequency20_1000, [](const Engine& e) { return e.Bands().lmf.frequency; }, Band::LMF, 2},
    {19, EqGainDae, [](const Engine& e) { return e.Bands().lmf.gain; }, Band::LMF, 1},
    {21, EqPeakQ, [](const Engine& e) { return e.Bands().mf.q; }, Band::MF, 3},
    {22, EqFrequency20_26000, [](const Engine& e) { return e.Bands().mf.frequency; }, Band::MF, 2},
    {23, EqGainDae, [](const Engine& e) { return e.Bands().mf.gain; }, Band::MF, 1},
    {25, EqPeakQ, [](const Engine& e) { return e.Bands().hmf.q; }, Band::HMF, 3},
    {26, EqFrequency400_26000, [](const Engine& e) { return e.Bands().hmf.frequency; }, Band::HMF, 2},
    {27, EqGainDae, [](const Engine& e) { return e.Bands().hmf.gain; }, Band::HMF, 1},
    {29, EqHiShelvPeakQ, [](const Engine& e) { return e.Bands().hf.q; }, Band::HP, 0},
    {31, EqFrequency400_26000, [](const Engine& e) { return e.Bands().hf.frequency; }, Band::HF, 2},
    {32, EqGainDae, [](const Engine& e) { return e.Bands().hf.gain; }, Band::HF, 1},
    {34, EqNotchPassQ, [](const Engine& e) { return e.Bands().lp.q; }, Band::HP, 0},
    {36, LpFrequencyDae, [](const Engine& e) { return e.Bands().lp.frequency; }, Band::HP, 0},
    {38, BSFrequency, [](const Engine& e) { return e.Bands().bs.frequency; }, Band::HP, 0},
    {39, ISGainDae, [](const Engine& e) { return e.Bands().bs.gain; }, Band::HP, 0},
    {41, PSFrequency, [](const Engine& e) { return e.Bands().ps.frequency; }, Band::HP, 0},
    {42, ISGainDae, [](const Engine& e) { return e.Bands().ps.gain; }, Band::HP, 0},
};

double FilterField(const filterParameters& f, int which)
{
    // 1 selects gain, 2 frequency, and any other value q. Callers only pass 1 to 3 because of the
    // check for which != 0.
    return which == 1 ? f.gain : which == 2 ? f.frequency : f.q;
}

TEST(MonoProcess, EachContinuousControlDrivesItsEngineField)
{
    auto p = NewMono();
    // The host values cover both ends of the range, zero and three interior points. EXPECT_EQ
    // demands bit-exact agreement with the law.
    const int32_t values[] = {kOff, Host(0.1), Host(0.3), 0, Host(0.77), kOn};
    for (const ContinuousCase& c : kContinuous) {
        for (int32_t h : values) {
            SCOPED_TRACE(testing::Message() << "index " << c.index << " host " << h);
            // Rows share one process, so each update starts from whatever the earlier rows left
            // behind.
            p->UpdateControlValue(c.index, h);
            const double expected = c.law(LongControlToDouble(h));
            EXPECT_EQ(c.field(*p), expected);
            if (c.which != 0) {
                EXPECT_EQ(FilterField(p->BandParameters(0, c.band), c.which), expected);
            }
        }
    }
}

TEST(MonoProcess, EachSwitchDrivesItsEngineField)
{
    auto p = NewMono();
    struct SwitchCase {
        int32_t index;
        std::function<double(const Engine&)> field;
        // For polarity, "off" is +1.0 and "on" is -1.0. Every other switch reads 0 off and 1 on.
        double off;
        double on;
    };
    const SwitchCase cases[] = {
        {2, [](const Engine& e) { return e.AutoListenEnabled(); }, 0, 1},
        {4, [](const Engine& e) { return e.EqOn(); }, 0, 1},
        {7, [](const Engine& e) { return e.Polarity(); }, 1.0, -1.0},
        {11, [](const Engine& e) { return e.Bands().hp.on; }, 0, 1},
        {16, [](const Engine& e) { return e.Bands().lf.on; }, 0, 1},
        {20, [](const Engine& e) { return e.Bands().lmf.on; }, 0, 1},
        {24, [](const Engine& e) { return e.Bands().mf.on; }, 0, 1},
        {28, [](const Engine& e) { return e.Bands().hmf.on; }, 0, 1},
        {33, [](const Engine& e) { return e.Bands().hf.on; }, 0, 1},
        {37, [](const Engine& e) { return e.Bands().lp.on; }, 0, 1},
        {40, [](const Engine& e) { return e.Bands().bs.on; }, 0, 1},
        {43, [](const Engine& e) { return e.Bands().ps.on; }, 0, 1},
    };
    // Each switch is set on and then off, so it is left off for the next case.
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.index);
        p->UpdateControlValue(c.index, kOn);
        EXPECT_EQ(c.field(*p), c.on);
        p->UpdateControlValue(c.index, kOff);
        EXPECT_EQ(c.field(*p), c.off);
    }
    // Mode index 3 takes seven steps of one sixth each. For example, Host(3 / 6.0) must yield mode
    // 3.
    for (int32_t mode = 0; mode < 7; ++mode) {
        p->UpdateControlValue(3, Host(mode / 6.0));
        EXPECT_EQ(p->AutoListenMode(), mode);
    }
}

// Linear search over kContinuous. An index missing from the table throws out_of_range and fails
// the test.
const ContinuousCase& CaseOf(int32_t index)
{
    for (const ContinuousCase& c : kContinuous)
        if (c.index == index)
            return c;
    throw std::out_of_range("no such case");
}

TEST(MonoProcess, GainSnapAndFrequencyEnds)
{
    auto p = NewMono();
    // Normalised 0.4999999 .. 0.5000001 is exactly unity; just outside it is not.
    const int32_t inside[] = {0, Host(0.4999999) + 1, Host(0.5000001) - 1};
    // These values sit just outside the unity range on either side, so they must give a gain that
    // differs from exactly 1.0.
    const int32_t outside[] = {Host(0.5000002), Host(0.4999998)};
    // The seven indices cover every band gain plus the BS and PS gains (39 and 42). The host value
    // 0 is expected to lie within the unity range as well.
    for (int32_t index : {15, 19, 23, 27, 32, 39, 42}) {
        for (int32_t h : inside) {
            p->UpdateControlValue(index, h);
            EXPECT_EQ(CaseOf(index).field(*p), 1.0) << index << " " << h;
        }
    }
    for (int32_t h : outside) {
        p->UpdateControlValue(23, h);
        EXPECT_NE(p->Bands().mf.gain, 1.0);
        // Outside the snap range, the MF gain must equal EqGain of the normalised value.
        EXPECT_EQ(p->Bands().mf.gain, EqGain(LongControlToDouble(h)));
    }
    // The frequency ends are checked directly: HP at kOff is 20 Hz, and LP at kOn is 26000 Hz.
    p->UpdateControlValue(10, kOff);
    EXPECT_EQ(p->Bands().hp.frequency, 20.0);
    p->UpdateControlValue(36, kOn);
    EXPECT_EQ(p->Bands().lp.frequency, 26000.0);
}

TEST(MonoProcess, ShelfSwitchOfLowAndHighBands)
{
    auto p = NewMono();
    struct {
        int32_t index;
        Band band;
        SectionType shelfType;
    } bands[] = {{12, Band::LF, SectionType::LowShelf}, {29, Band::HF, SectionType::HighShelf}};
    for (const auto& b : bands) {
        // One step below kShelfPeakQKeptFrom selects a shelf with Q √2. The threshold itself
        // selects a peak whose Q is at or just above 0.3.
        p->UpdateControlValue(b.index, kShelfPeakQKeptFrom - 1);
        filterParameters f = p->BandParameters(0, b.band);
        EXPECT_EQ(f.type, static_cast<int32_t>(b.shelfType));
        EXPECT_EQ(f.q, 1.4142135623730951);
        p->UpdateControlValue(b.index, kShelfPeakQKeptFrom);
        f = p->BandParameters(0, b.band);
        EXPECT_EQ(f.type, static_cast<int32_t>(SectionType::Peak));
        EXPECT_GE(f.q, 0.3);
        EXPECT_NEAR(f.q, 0.3, 1e-9);
    }
}

// Each Q and its type switch at the threshold: the switch follows, the remembered Q only
// takes values in the kept range.
TEST(MonoProcess, QTypeCouplingsAtTheirThresholds)
{
    struct Case {
        int32_t q;
        int32_t typeSwitch;
        int32_t below;  // the largest value outside the kept range
        // This pointer to member lets each case read its own remembered Q field through .*.
        int32_t CZktovrin10Process::*remembered;
    };
    // HP and LP take kNotchPassQKeptAbove as their largest value outside the kept range. LF and HF
    // take kShelfPeakQKeptFrom - 1.
    const Case cases[] = {
        {8, 9, kNotchPassQKeptAbove, &CZktovrin10Process::lastHpQ},
        {12, 13, kShelfPeakQKeptFrom - 1, &CZktovrin10Process::lastLfQ},
        {29, 30, kShelfPeakQKeptFrom - 1, &CZktovrin10Process::lastHfQ},
        {34, 35, kNotchPassQKeptAbove, &CZktovrin10Process::lastLpQ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        // A fresh process per case makes `before` the remembered Q as constructed.
        auto p = NewMono();
        const int32_t before = (*p).*(c.remembered);
        // Outside the kept range the switch turns off and the remembered Q stays put. One step
        // higher turns the switch on and stores that value.
        p->UpdateControlValue(c.q, c.below);
        EXPECT_EQ(ValueOf(*p, c.typeSwitch), kOff);
        EXPECT_EQ((*p).*(c.remembered), before);
        p->UpdateControlValue(c.q, c.below + 1);
        EXPECT_EQ(ValueOf(*p, c.typeSwitch), kOn);
        EXPECT_EQ((*p).*(c.remembered), c.below + 1);

        // The "off" position sets the Q to notch 15.0 (HP, LP) or the lowest Q (LF, HF), also
        // when the switch already showed it; the other position brings the remembered Q back.
        const int32_t offQ = c.below == kNotchPassQKeptAbove ? 0 : kOff;
        // Host(0.9) is in the kept range, so it becomes the remembered Q that "on" later brings
        // back.
        p->UpdateControlValue(c.q, Host(0.9));
        p->UpdateControlValue(c.typeSwitch, kOff);
        EXPECT_EQ(ValueOf(*p, c.q), offQ);
        // With the Q already outside the kept range, the switch shows "off", yet setting it off
        // must still force the off Q.
        p->UpdateControlValue(c.q, c.below - 5);
        p->UpdateControlValue(c.typeSwitch, kOff);
        EXPECT_EQ(ValueOf(*p, c.q), offQ);
        p->UpdateControlValue(c.typeSwitch, kOn);
        EXPECT_EQ(ValueOf(*p, c.q), Host(0.9));
    }
}

// Before its Q has held a kept value, the "HiPass"/"LoPass" position restores the default
// slope and "Peak" gives the lowest peak Q.
TEST(MonoProcess, RememberedQStartValues)
{
    auto p = NewMono();
    for (int32_t typeSwitch : {9, 35}) {
        // Off then on makes "on" restore a Q that was never stored.
        p->UpdateControlValue(typeSwitch, kOff);
        p->UpdateControlValue(typeSwitch, kOn);
        // Index typeSwitch - 1 is the Q control: 8 for switch 9, and 34 for switch 35.
        EXPECT_EQ(ValueOf(*p, typeSwitch - 1), p->GetControl(typeSwitch - 1)->GetDefaultValue());
    }
    EXPECT_EQ(p->Bands().hp.q, 112.0);
    // With no LF Q stored, switch 13 on puts the Q control at kShelfPeakQKeptFrom, and the LF
    // section type is 0.
    p->UpdateControlValue(13, kOn);
    EXPECT_EQ(ValueOf(*p, 12), kShelfPeakQKeptFrom);
    EXPECT_EQ(p->BandParameters(0, Band::LF).type, 0);
}

TEST(MonoProcess, PanelSwitchAsksForTheWindowOnly)
{
    auto p = NewMono();
    const channelSettings before = p->Bands();
    // Index 44 on asks for 585 × 283, and off asks for 1024 × 283. The engine's band settings must
    // stay byte-identical through both.
    p->UpdateControlValue(44, kOn);
    Rect r = p->GetRequestedWindow();
    EXPECT_EQ(r.right, 585);
    EXPECT_EQ(r.bottom, 283);
    p->UpdateControlValue(44, kOff);
    r = p->GetRequestedWindow();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.bottom, 283);
    EXPECT_EQ(p->GetWindowRequests(), 2);
    EXPECT_EQ(std::memcmp(&before, &p->Bands(), sizeof before), 0);
}

TEST(MonoProcess, TouchStartsAutoListenAndTheListenFilterFollows)
{
    auto p = NewMono();
    // TouchControl only records the touch. Listening starts when DoTokenIdle handles it.
    p->TouchControl(18);  // LMF frequency
    EXPECT_FALSE(p->Listening());  // only at the token idle
    p->DoTokenIdle();
    ASSERT_TRUE(p->Listening());
    EXPECT_EQ(p->ListenedControl(), 18);
    // The listen filter's frequency tracks the held control's band. Frequency changes on other
    // bands, checked below, leave it where it was.
    p->UpdateControlValue(18, Host(0.2));
    EXPECT_EQ(p->ListenParameters().frequency, p->Bands().lmf.frequency);
    const double tuned = p->ListenParameters().frequency;
    p->UpdateControlValue(22, Host(0.3));  // MF frequency
    p->UpdateControlValue(38, Host(0.3));  // BS frequency
    EXPECT_EQ(p->ListenParameters().frequency, tuned);
    // Release also waits for the next token idle before listening stops.
    p->ReleaseControl(18);
    p->DoTokenIdle();
    EXPECT_FALSE(p->Listening());
}

// A shelf/peak Q sets its whole section; while auto-listen holds it, the section stays at the
// listen gain, through the touch's own re-apply and while the Q is turned.
TEST(MonoProcess, HeldShelfPeakQKeepsTheListenGain)
{
    for (int32_t q : {12, 29}) {
        auto p = NewMono();
        const Band band = q == 12 ? Band::LF : Band::HF;
        const auto sectionGain = [&] { return p->BandParameters(0, band).gain; };
        // Q index + 3 is the gain of the same band: 15 for LF, 32 for HF.
        p->UpdateControlValue(q + 3, Host(0.75));  // gain +6 dB
        const double gain = sectionGain();
        // A touch puts the section at gain 4.0 and makes ListenGain a quarter of the gain that was
        // set.
        p->ControlTouched(q, 1);
        EXPECT_EQ(sectionGain(), 4.0);
        EXPECT_EQ(p->ListenGain(), gain * 0.25);
        // Moving the Q across the shelf/peak threshold while it is held rebuilds the section, yet
        // the gain stays at 4.0.
        p->UpdateControlValue(q, kOff);  // shelf
        EXPECT_EQ(sectionGain(), 4.0);
        p->UpdateControlValue(q, kOn);  // peak
        EXPECT_EQ(sectionGain(), 4.0);
        // Release brings back the set gain, and a later Q change keeps it.
        p->ControlTouched(q, 0);
        EXPECT_EQ(sectionGain(), gain);
        p->UpdateControlValue(q, kOff);
        EXPECT_EQ(sectionGain(), gain);
    }
}

TEST(MonoProcess, MasterBypassTouchAndTextBoxFocusStartNoAutoListen)
{
    auto p = NewMono();
    // Index 1 is the master bypass, and touching it never starts a listen.
    p->TouchControl(1);
    p->DoTokenIdle();
    EXPECT_FALSE(p->Listening());

    // Text-box focus holds off the touch that follows it. After that touch is released, the next
    // touch listens again.
    p->SetTextBoxAsCurrentControl();
    p->ProcessTouchControl(15);
    p->DoTokenIdle();
    EXPECT_FALSE(p->Listening());
    p->ProcessReleaseControl(15);
    p->ProcessTouchControl(15);
    p->DoTokenIdle();
    EXPECT_TRUE(p->Listening());
}

// A touch applies the control again: a gain raised for listening goes back on release.
TEST(MonoProcess, ReleaseAppliesTheControlAgain)
{
    auto p = NewMono();
    p->UpdateControlValue(19, Host(0.75));  // LMF gain +6 dB
    const double gain = p->BandParameters(0, Band::LMF).gain;
    // Touching the LMF Q changes the LMF section gain for listening. Release applies the control
    // again and restores the set gain.
    p->ControlTouched(17, 1);  // LMF Q
    EXPECT_NE(p->BandParameters(0, Band::LMF).gain, gain);
    p->ControlTouched(17, 0);
    EXPECT_EQ(p->BandParameters(0, Band::LMF).gain, gain);
}

TEST(MonoProcess, InterfaceForwardsToTheLibrary)
{
    auto p = NewMono(48000);
    IZktovrinProcess& editorSide = *p;
    // These calls go through the IZktovrinProcess interface rather than the process class.
    EXPECT_EQ(editorSide.SetControlValue(15, Host(0.25)), kDAENoError);
    int32_t value = 0;
    EXPECT_EQ(editorSide.GetControlValue(15, &value), kDAENoError);
    EXPECT_EQ(value, Host(0.25));
    EXPECT_EQ(editorSide.GetControlDefaultValue(15, &value), kDAENoError);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(editorSide.GetSampleRate(), 48000);
    EXPECT_EQ(editorSide.ProcessGetModuleHandle(), nullptr);
    // Index 45 is one past the last control, 44, so it is rejected with kDAEBadIndex.
    EXPECT_EQ(editorSide.GetControlValue(45, &value), kDAEBadIndex);
}

TEST(MonoProcess, IndicesOutOfRangeChangeNothing)
{
    auto p = NewMono();
    std::vector<unsigned char> before = SaveChunk(*p);
    const channelSettings settings = p->Bands();
    // Index 0 is rejected just like negative values, 45 and the int32 extremes. Neither the saved
    // chunk nor the band settings may change.
    for (int32_t index : {0, -1, 45, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(p->UpdateControlValue(index, kOn), kDAEBadIndex);
        p->UpdateControlValueInAlgorithm(index);
        p->ControlTouched(index, 1);
        p->ControlTouched(index, 0);
        EXPECT_NE(p->SetControlValue(index, 0), kDAENoError);
    }
    EXPECT_EQ(SaveChunk(*p), before);
    EXPECT_EQ(std::memcmp(&settings, &p->Bands(), sizeof settings), 0);
}

// Every control at either end of the host range leaves a sound engine.
TEST(MonoProcess, HostValuesAtBothExtremes)
{
    for (int32_t extreme : {kOff, kOn}) {
        auto p = NewMono();
        // Every control from 2 to 44, the panel switch included, is driven to the same end of its
        // range.
        for (int32_t index = 2; index <= 44; ++index)
            p->UpdateControlValue(index, extreme);
        // At kOn the input gain is 10^0.6, about 3.98, and at kOff it is 0.
        EXPECT_EQ(p->InputGain(), extreme == kOn ? std::pow(10.0, 0.6) : 0.0);
        std::vector<float> in(32), out(32);
        // A 32-sample sine of amplitude 0.5 is fed for 50 blocks, so filter state builds over 1600
        // samples. The ASSERT stops at the first non-finite output.
        for (int i = 0; i < 32; ++i)
            in[static_cast<std::size_t>(i)] = std::sin(0.3 * i) * 0.5f;
        for (int block = 0; block < 50; ++block) {
            float* ins[] = {in.data()};
            float* outs[] = {out.data()};
            p->RenderAudio(ins, outs, 32);
            for (float s : out)
                ASSERT_TRUE(std::isfinite(s));
        }
    }
}

} // namespace
