#include "CZktovrin20SignalProcessing.h"

#include <cmath>

#include "AutoListenModes.h"
#include "EngineLanes.h"
#include "SectionKernels.h"
#include "StereoStages.h"

namespace {
constexpr double kSqrt2 = 1.4142135623730951;

using EngineLanes::Select;

// Four samples of one channel, widened pairs in and narrowed out.
inline __m128 Narrow(__m128d lo, __m128d hi) { return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)); }
inline __m128 Abs(__m128 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }

// Stages 5 to 8 for four samples: output gains in place, then what each sample gives the
// balance and correlation (from the samples before the copy), the solo or listen copy in
// place, and the output meters' levels (after it). Per sample: the correlation addends l,
// l*l, r, r*r; the balance and l*r; the levels of mid, side, left and right.
__attribute__((always_inline)) inline void OutputFour(double* L, double* R, __m128d gainL, __m128d gainR, int copy, float (*addends)[4],
                float* balanceAndProduct, float (*levels)[4])
{
    const __m128d l0 = _mm_mul_pd(gainL, _mm_loadu_pd(L)), l1 = _mm_mul_pd(gainL, _mm_loadu_pd(L + 2));
    const __m128d r0 = _mm_mul_pd(gainR, _mm_loadu_pd(R)), r1 = _mm_mul_pd(gainR, _mm_loadu_pd(R + 2));
    // Narrowing is symmetric: |(float)x| is (float)|x|.
    const __m128 lf = Narrow(l0, l1), rf = Narrow(r0, r1);
    const __m128 a = Abs(lf), b = Abs(rf);
    const __m128 one = _mm_set1_ps(1.0f);

    // Balance: 0.5 when both sides are silent or equal, else from the smaller side's share.
    // The share is a / b when b is above, else b / a: one division of the smaller by the larger.
    const __m128 bAbove = _mm_cmpgt_ps(b, a), aAbove = _mm_cmpgt_ps(a, b);
    const __m128 share = _mm_div_ps(_mm_min_ps(a, b), _mm_max_ps(a, b));
    const __m128 x = Select(bAbove, _mm_sub_ps(one, share), _mm_sub_ps(share, one));
    const __m128 y = _mm_div_ps(_mm_mul_ps(x, _mm_set1_ps(4.0f)), _mm_set1_ps(3.0f));
    const __m128 scaled = Select(_mm_cmpgt_ps(y, one), one,
                                 Select(_mm_cmplt_ps(y, _mm_set1_ps(-1.0f)), _mm_setzero_ps(),
                                        _mm_mul_ps(_mm_add_ps(one, y), _mm_set1_ps(0.5f))));
    const __m128 tiny = _mm_set1_ps(1e-10f);
    const __m128 sounding = _mm_or_ps(_mm_cmpgt_ps(a, tiny), _mm_cmpgt_ps(b, tiny));
    const __m128 balance = Select(_mm_and_ps(sounding, _mm_or_ps(bAbove, aAbove)), scaled, _mm_set1_ps(0.5f));

    // Correlation sums: each side counts from 0.0002 up.
    const __m128 gate = _mm_set1_ps(0.0002f);
    const __m128 openR = _mm_cmpge_ps(b, gate);
    __m128 l = _mm_and_ps(_mm_cmpge_ps(a, gate), lf);
    __m128 ll = _mm_mul_ps(l, l);
    __m128 r = _mm_and_ps(openR, rf);
    __m128 rr = _mm_and_ps(openR, Narrow(_mm_mul_pd(r0, r0), _mm_mul_pd(r1, r1)));
    const __m128 lr = _mm_mul_ps(l, r);
    _MM_TRANSPOSE4_PS(l, ll, r, rr);
    _mm_store_ps(addends[0], l);
    _mm_store_ps(addends[1], ll);
    _mm_store_ps(addends[2], r);
    _mm_store_ps(addends[3], rr);
    _mm_store_ps(balanceAndProduct, _mm_unpacklo_ps(balance, lr));
    _mm_store_ps(balanceAndProduct + 4, _mm_unpackhi_ps(balance, lr));

    // The copy, then the levels of what goes out.
    const __m128d outL0 = copy == 2 ? r0 : l0, outL1 = copy == 2 ? r1 : l1;
    const __m128d outR0 = copy == 1 ? l0 : r0, outR1 = copy == 1 ? l1 : r1;
    _mm_storeu_pd(L, outL0);
    _mm_storeu_pd(L + 2, outL1);
    _mm_storeu_pd(R, outR0);
    _mm_storeu_pd(R + 2, outR1);
    const __m128 half = _mm_set1_ps(0.5f);
    __m128 mid = Abs(_mm_mul_ps(Narrow(_mm_add_pd(outL0, outR0), _mm_add_pd(outL1, outR1)), half));
    __m128 side = Abs(_mm_mul_ps(Narrow(_mm_sub_pd(outL0, outR0), _mm_sub_pd(outL1, outR1)), half));
    __m128 left = copy == 2 ? b : a;
    __m128 right = copy == 1 ? a : b;
    _MM_TRANSPOSE4_PS(mid, side, left, right);
    _mm_store_ps(levels[0], mid);
    _mm_store_ps(levels[1], side);
    _mm_store_ps(levels[2], left);
    _mm_store_ps(levels[3], right);
}
// Stage 4 with the Mono-Maker in one pass, sample by sample: to mid and side, the mid shelf and
// the side high-pass side by side, the width, back to left and right. Each value goes through
// the operations of the separate passes in their order; a lane multiplied by 1 or added to a
// negated value is the same IEEE operation the passes do.
void MidSideOnePass(double* L, double* R, long n, const BiquadCoefficients& cm, BiquadState& mid,
                    const BiquadCoefficients& cs, BiquadState& side, bool widthOn, double width)
{
    const BiquadState sm = mid, ss = side;
    const __m128d b0 = _mm_set_pd(cs.b0, cm.b0), b1 = _mm_set_pd(cs.b1, cm.b1), b2 = _mm_set_pd(cs.b2, cm.b2);
    const __m128d a1 = _mm_set_pd(cs.a1, cm.a1), a2 = _mm_set_pd(cs.a2, cm.a2);
    __m128d x1 = _mm_set_pd(ss.x1, sm.x1), x2 = _mm_set_pd(ss.x2, sm.x2);
    __m128d y1 = _mm_set_pd(ss.y1, sm.y1), y2 = _mm_set_pd(ss.y2, sm.y2);
    const __m128d root = _mm_set1_pd(kSqrt2);
    const __m128d negateHigh = _mm_set_pd(-0.0, 0.0);
    const __m128d scale = _mm_set_pd(width, 1.0);
    for (long i = 0; i < n; ++i) {
        // Mid and side: (a + b) / root, (a - b) / root.
        const __m128d ms = _mm_div_pd(_mm_add_pd(_mm_load1_pd(L + i), _mm_xor_pd(_mm_load1_pd(R + i), negateHigh)), root);
        __m128d y = _mm_sub_pd(
            _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, ms), _mm_mul_pd(b1, x1)), _mm_mul_pd(b2, x2)), _mm_mul_pd(a1, y1)),
            _mm_mul_pd(a2, y2));
        x2 = x1;
        x1 = ms;
        y2 = y1;
        y1 = y;
        if (widthOn)
            y = _mm_mul_pd(y, scale);
        const __m128d lr = _mm_div_pd(_mm_add_pd(_mm_unpacklo_pd(y, y), _mm_xor_pd(_mm_unpackhi_pd(y, y), negateHigh)), root);
        _mm_store_sd(L + i, lr);
        _mm_storeh_pd(R + i, lr);
    }
    alignas(16) double v[4][2];
    _mm_store_pd(v[0], x1);
    _mm_store_pd(v[1], x2);
    _mm_store_pd(v[2], y1);
    _mm_store_pd(v[3], y2);
    mid = {v[0][0], v[1][0], v[2][0], v[3][0]};
    side = {v[0][1], v[1][1], v[2][1], v[3][1]};
    RecoverState(mid);
    RecoverState(side);
}
}  // namespace

CZktovrin20SignalProcessing::CZktovrin20SignalProcessing()
    : filters{EngineChannel(processingSampleRate), EngineChannel(processingSampleRate)},
      monoMaker(new CMonoMaker(processingSampleRate)), plans(BlockPlan()), readerRate(0.0), readerRelease(0.0f),
      plan(&plans.Front()), loadedGeneration(0), meters(MeterState())
{
    channelSettings* records[2] = {&bandSettings[0], &bandSettings[1]};
    EngineChannel* channels[2] = {&filters[0], &filters[1]};
    SetChannels(2, records, channels);
    const MeterState start;
    for (int i = 0; i < kMeters; ++i) {
        instantValues[i] = start.instants[i];
        meterValues[i] = start.meters[i];
    }
    ResetCorrelationWindow();
    CZktovrin20SignalProcessing::InitParameters();
}

CZktovrin20SignalProcessing::~CZktovrin20SignalProcessing()
{
    delete monoMaker;
    monoMaker = nullptr;
}

void CZktovrin20SignalProcessing::InitParameters()
{
    EngineStep step(*this);
    MarkChanged();
    autoListenEnabled = true;
    autoListenMode = 6;
    suppressNextAutoListen = false;
    ResetListen();
    soloMode = 0;
    eqOn = true;
    inputGainL = outputGainL = inputGainR = outputGainR = 1.0;
    monoMakerFrequency = 20.0;
    monoMakerOn = true;
    stereoWidth = 1.0;
    stereoWidthOn = true;
    bandSettings[0] = bandSettings[1] = DefaultChannelSettings();
    panelHidden = false;
}

uint8_t CZktovrin20SignalProcessing::GetLinkStatus(long) { return 0; }
long CZktovrin20SignalProcessing::GetLinkedControl(long) { return 0; }

long CZktovrin20SignalProcessing::NextListenPass(long control, int passes)
{
    // The link status counts how many more passes follow.
    if (GetLinkStatus(control) < passes)
        return -1;
    return GetLinkedControl(control);
}

bool CZktovrin20SignalProcessing::UpdateSampleRate(double hostRate)
{
    EngineStep step(*this);
    if (!CZktovrinSignalProcessing::UpdateSampleRate(hostRate))
        return false;
    const double rate = processingSampleRate;
    for (EngineChannel& f : filters)
        f.SetSampleRate(rate, true);
    monoMaker->SetSampleRate(rate);
    return true;
}

void CZktovrin20SignalProcessing::SetInputGain(int ch, double gain)
{
    EngineStep step(*this);
    MarkChanged();
    (ch == 0 ? inputGainL : inputGainR) = gain;
}

void CZktovrin20SignalProcessing::SetOutputGain(int ch, double gain)
{
    EngineStep step(*this);
    MarkChanged();
    (ch == 0 ? outputGainL : outputGainR) = gain;
}

void CZktovrin20SignalProcessing::SetMonoMakerFrequency(double frequency)
{
    EngineStep step(*this);
    MarkChanged();
    monoMakerFrequency = frequency;
    monoMaker->Update(frequency, 400.0);
}

void CZktovrin20SignalProcessing::SetMonoMakerOn(bool on)
{
    EngineStep step(*this);
    MarkChanged();
    monoMakerOn = on;
}

void CZktovrin20SignalProcessing::SetStereoWidth(double width)
{
    EngineStep step(*this);
    MarkChanged();
    stereoWidth = width;
}

void CZktovrin20SignalProcessing::SetStereoWidthOn(bool on)
{
    EngineStep step(*this);
    MarkChanged();
    stereoWidthOn = on;
}

void CZktovrin20SignalProcessing::Publish()
{
    BlockPlan& b = plans.Back();
    b.generation = NextGeneration();
    b.oversampling = oversampling;
    b.work[0] = ownedBuffers[0];
    b.work[1] = ownedBuffers[1];
    b.capacity = ownedLength;
    b.meterAttack = meterAttack;
    b.meterRelease = meterRelease;
    b.processingRate = processingSampleRate;
    b.levelFall = LevelFall();
    b.inputGain[0] = inputGainL;
    b.inputGain[1] = inputGainR;
    b.outputGain[0] = outputGainL * listenGain;
    b.outputGain[1] = outputGainR * listenGain;
    // The listened side goes to both outputs unless its section is linked; else the solo.
    b.copy = 0;
    if (listening) {
        if (GetLinkStatus(listenedControl) == 0)
            b.copy = ListenTargetOf(listenedControl).channel == 0 ? 1 : 2;
    } else if (soloMode == 1 || soloMode == 2) {
        b.copy = soloMode;
    }
    for (int ch = 0; ch < 2; ++ch) {
        PlanChannel(ch, ch * EngineChannel::kSlots, b.sections[ch], b.invert[ch], b.listen[ch], b.listenReach[ch]);
        b.outputReach[ch] = b.sections[ch].reach;
    }
    b.monoMakerActive = MonoMakerActive();
    b.mid = monoMaker->GetBiquad(true)->Coefficients();
    b.side = monoMaker->GetBiquad(false)->Coefficients();
    b.midIdentity = monoMaker->GetBiquad(true)->IsIdentity();
    b.sideIdentity = monoMaker->GetBiquad(false)->IsIdentity();
    b.widthOn = stereoWidthOn;
    b.width = stereoWidth;
    readerRate.store(processingSampleRate, std::memory_order_relaxed);
    readerRelease.store(meterRelease, std::memory_order_relaxed);
    Hook(StepPoint::Handing);
    plans.Publish();
}

// The audio side's newest meters with the requests still waiting for the next block carried
// out on them, as that block will; a close of the window requested on top when asked.
CZktovrin20SignalProcessing::MeterState CZktovrin20SignalProcessing::Meters(bool close)
{
    std::lock_guard<std::mutex> reader(readerMutex);
    meters.Adopt();
    MeterState state = meters.Front();
    Hook(StepPoint::Reading);
    const double rate = readerRate.load(std::memory_order_relaxed);
    const float release = readerRelease.load(std::memory_order_relaxed);
    const uint32_t requests = PendingMeterRequests();
    const auto reset = [&state] {
        const MeterState start;
        for (int i = 0; i < kMeters; ++i)
            state.meters[i] = start.meters[i];
    };
    if (requests & kResetFirst)
        reset();
    if (requests & kClose)
        CloseCorrelationWindow(state.window, rate, release, state.instants[kCorrelation], state.meters[kCorrelation]);
    if (requests & kResetAfter)
        reset();
    if (close &&
        CloseCorrelationWindow(state.window, rate, release, state.instants[kCorrelation], state.meters[kCorrelation]))
        RequestWindowClose();
    return state;
}

void CZktovrin20SignalProcessing::ReadMeters(float* out)
{
    const MeterState state = Meters(true);
    for (int i = 0; i < kMeters; ++i)
        out[i] = state.meters[i];
}

CZktovrin20SignalProcessing::MeterState CZktovrin20SignalProcessing::PeekMeters()
{
    return Meters(false);
}

void CZktovrin20SignalProcessing::CalcCorrelation()
{
    Meters(true);
}

void CZktovrin20SignalProcessing::ResetMeters()
{
    std::lock_guard<std::mutex> reader(readerMutex);
    RequestMeterReset();
}

// The requests readers and suspends left, in their order, on the audio side's meters.
void CZktovrin20SignalProcessing::CarryOut(uint32_t requests, double processingRate, float release)
{
    if (requests & kResetFirst)
        ResetBypassMeters();
    if (requests & kClose) {
        CorrelationWindow w;
        w.count = corrCount;
        w.sumLR = corrSumLR;
        w.sumL = corrSumL;
        w.sumR = corrSumR;
        w.sumL2 = corrSumL2;
        w.sumR2 = corrSumR2;
        if (CloseCorrelationWindow(w, processingRate, release, instantValues[kCorrelation], meterValues[kCorrelation]))
            ResetCorrelationWindow();
    }
    if (requests & kResetAfter)
        ResetBypassMeters();
}

template <typename Sample>
void CZktovrin20SignalProcessing::Block(Sample** inputs, Sample** outputs, long frames)
{
    EnterBlock();
    plans.Adopt();
    plan = &plans.Front();
    const BlockPlan& b = *plan;
    RunBlock<2>(
        inputs, outputs, frames, b.generation, b.oversampling, b.work, b.capacity, b.meterAttack, b.meterRelease,
        [this, &b](bool clear) {
            if (clear)
                live.Clear();
            if (b.generation != loadedGeneration) {
                live.Load(b.sections[0], &b.sections[1], inputLevel[0], inputLevel[1]);
                for (int ch = 0; ch < 2; ++ch)
                    if (b.invert[ch])
                        live.Check(ch * EngineChannel::kSlots + EngineChannel::kListenSlot, b.listen[ch],
                                   inputLevel[ch] * b.listenReach[ch]);
                if (b.monoMakerActive) {
                    // Mid and side each reach at most (|left| + |right|) / sqrt 2.
                    const double level = (inputLevel[0] * b.outputReach[0] + inputLevel[1] * b.outputReach[1]) / kSqrt2;
                    if (!b.midIdentity)
                        live.Check(kMonoMakerMidSlot, b.mid, level);
                    if (!b.sideIdentity)
                        live.Check(kMonoMakerSideSlot, b.side, level);
                }
                loadedGeneration = b.generation;
            }
            const uint32_t requests = meterRequests.exchange(0, std::memory_order_acq_rel);
            if (requests != 0)
                CarryOut(requests, b.processingRate, b.meterRelease);
        },
        [this](long n) { ProcessSampleBuffer(n); }, [this] { ResetBypassMeters(); });
    MeterState& m = meters.Back();
    for (int i = 0; i < kMeters; ++i) {
        m.meters[i] = meterValues[i];
        m.instants[i] = instantValues[i];
    }
    m.window.count = corrCount;
    m.window.sumLR = corrSumLR;
    m.window.sumL = corrSumL;
    m.window.sumR = corrSumR;
    m.window.sumL2 = corrSumL2;
    m.window.sumR2 = corrSumR2;
    meters.Publish();
}

void CZktovrin20SignalProcessing::ResetBypassMeters()
{
    const MeterState start;
    for (int i = 0; i < kMeters; ++i)
        meterValues[i] = start.meters[i];
}

void CZktovrin20SignalProcessing::ResetCorrelationWindow()
{
    corrCount = 0.0f;
    corrSumLR = corrSumL = corrSumR = corrSumL2 = corrSumR2 = 0.0f;
}

void CZktovrin20SignalProcessing::ProcessFloats(float** inputs, float** outputs, long frames)
{
    Block(inputs, outputs, frames);
}

void CZktovrin20SignalProcessing::ProcessDoubles(double** inputs, double** outputs, long frames)
{
    Block(inputs, outputs, frames);
}

void CZktovrin20SignalProcessing::ProcessSampleBuffer(long n)
{
    double* L = workBuffer[0];
    double* R = workBuffer[1];
    if (L == nullptr || R == nullptr || n <= 0)
        return;
    if (n > workBufferLength)
        n = workBufferLength;
    const BlockPlan& b = *plan;
    const EngineLanes::Ballistics ballistics(blockAttack, blockRelease);

    // 1. Input gains and meters, then the denormal guard; 2. while oversampling, the
    // zero-stuffed samples doubled for the interpolation. Left and right side by side; the
    // meters and instant values live in registers for the loop, only the last values matter.
    const bool wide = SectionKernels::Active() >= KernelSet::Avx2;
    // Short pieces keep their input levels for the input meters to follow beside the output
    // meters, where the recursions overlap.
    const bool keepLevels = n <= kKeptLevels;
    __m128 inMeters = _mm_set_ps(0.0f, 0.0f, meterValues[kInR], meterValues[kInL]);
    // The last input sample of each side (while oversampling the one before the last zero stuffed).
    const long last = b.oversampling && n > 1 ? n - 2 : n - 1;
    const bool silentL = L[last] * b.inputGain[0] == 0.0, silentR = R[last] * b.inputGain[1] == 0.0;
    {
        const double inputGainL = b.inputGain[0], inputGainR = b.inputGain[1];
        const __m128d gain = _mm_set_pd(inputGainR, inputGainL);
        __m128& meters = inMeters;
        __m128 v = _mm_setzero_ps();
        __m128 peaks = _mm_setzero_ps();  // the largest levels: left in lanes 0 and 2, right in 1 and 3
        const bool twice = b.oversampling;
        const StereoInputFour four = wide ? StereoInputFourAvx2() : nullptr;
        long i = 0;
        if (four != nullptr) {
            // Four samples' levels, noise and doubling side by side, then the meters.
            uint32_t seed = noiseSeed;
            for (; i + 4 <= n; i += 4) {
                alignas(16) float levels[8];
                float* to = keepLevels ? inputLevels + 2 * i : levels;
                four(L + i, R + i, inputGainL, inputGainR, seed, twice, to);
                peaks = _mm_max_ps(_mm_load_ps(to), peaks);  // a NaN lane keeps the peak
                peaks = _mm_max_ps(_mm_load_ps(to + 4), peaks);
                if (!keepLevels)
                    for (int k = 0; k < 4; ++k) {
                        v = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(levels + 2 * k)));
                        meters = ballistics.FollowDecayTie(meters, v);
                    }
            }
            noiseSeed = seed;
        }
        EngineLanes::Noise noise(noiseSeed);
        for (; i < n; ++i) {
            __m128d x = _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(L + i), R + i), gain);
            v = EngineLanes::AbsToFloat(x);
            peaks = _mm_max_ps(v, peaks);
            if (keepLevels)
                _mm_store_sd(reinterpret_cast<double*>(inputLevels + 2 * i), _mm_castps_pd(v));
            else
                meters = ballistics.FollowDecayTie(meters, v);
            x = _mm_add_pd(x, noise.NextTwo());
            if (twice)
                x = _mm_add_pd(x, x);
            _mm_store_sd(L + i, x);
            _mm_storeh_pd(R + i, x);
        }
        noiseSeed = noise.Seed();
        alignas(16) float largest[4];
        _mm_store_ps(largest, peaks);
        FollowInputLevel(0, std::max(largest[0], largest[2]), n, b.levelFall);
        FollowInputLevel(1, std::max(largest[1], largest[3]), n, b.levelFall);
        if (!keepLevels) {
            alignas(16) float out[4];
            _mm_store_ps(out, v);
            instantValues[kInL] = out[0];
            instantValues[kInR] = out[1];
            _mm_store_ps(out, meters);
            meterValues[kInL] = out[0];
            meterValues[kInR] = out[1];
        }
    }

    // 3. The interpolation filter and the equaliser (or the listened sections), then the listen
    // filters' complements while a frequency is listened to.
    live.Run(L, R, n);
    for (int ch = 0; ch < 2; ++ch)
        if (b.invert[ch])
            FilterInverted(b.listen[ch], live.Slot(ch * EngineChannel::kSlots + EngineChannel::kListenSlot),
                           ch == 0 ? L : R, n);

    // 4. Stereo tools in mid/side.
    if (b.monoMakerActive && !b.midIdentity && !b.sideIdentity) {
        MidSideOnePass(L, R, n, b.mid, live.Slot(kMonoMakerMidSlot), b.side, live.Slot(kMonoMakerSideSlot), b.widthOn,
                       b.width);
    } else if (b.monoMakerActive || (b.widthOn && b.width != 1.0)) {
        ConvertBetweenMsAndLr(n);
        if (b.monoMakerActive) {
            if (!b.midIdentity)
                FilterPlain(b.mid, live.Slot(kMonoMakerMidSlot), L, n);
            if (!b.sideIdentity)
                FilterPlain(b.side, live.Slot(kMonoMakerSideSlot), R, n);
        }
        if (b.widthOn) {
            const double width = b.width;
            for (long i = 0; i < n; ++i)
                R[i] *= width;
        }
        ConvertBetweenMsAndLr(n);
    }

    // 5. Output gains, 6. balance and correlation, 7. solo and listen copy, 8. output meters,
    // eight samples at a time: first what each sample gives on its own, side by side (on AVX2
    // where the processor has it), then the recursions, sample by sample.
    const int copy = b.copy;
    const double gainOutL = b.outputGain[0];
    const double gainOutR = b.outputGain[1];
    const float release = blockRelease;
    const __m128 keepOnRelease = _mm_set1_ps(1.0f - release);
    const __m128 releaseLanes = _mm_set_ps(0.0f, 0.0f, release, release);
    const __m128 correlation = _mm_set_ps(0.0f, 0.0f, instantValues[kCorrelation], 0.0f);
    const __m128 lowLane = _mm_castsi128_ps(_mm_set_epi32(0, 0, 0, -1));
    const __m128 one = _mm_set_ss(1.0f);
    __m128 sums = _mm_set_ps(corrSumR2, corrSumR, corrSumL2, corrSumL);
    __m128 sumLR = _mm_set_ps(0.0f, 0.0f, corrSumLR, 0.0f);  // lane 0 gathers nothing anyone reads
    __m128 count = _mm_set_ss(corrCount);
    __m128 balanceMeters = _mm_set_ps(0.0f, 0.0f, meterValues[kCorrelation], meterValues[kBalance]);
    __m128 outMeters = _mm_set_ps(meterValues[kOutR], meterValues[kOutL], meterValues[kOutSide], meterValues[kOutMid]);
    float lastBalance = instantValues[kBalance];
    __m128 lastLevels = _mm_setzero_ps();
    const __m128d gainL = _mm_set1_pd(gainOutL), gainR = _mm_set1_pd(gainOutR);
    const StereoOutputEight eight = wide ? StereoOutputEightAvx2() : nullptr;
    for (long j = 0; j < n; j += 8) {
        // Eight samples at a time, the last one to seven through a padded copy.
        const long m = n - j < 8 ? n - j : 8;
        double padL[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        double padR[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        double* l = L + j;
        double* r = R + j;
        if (m < 8) {
            for (long k = 0; k < m; ++k) {
                padL[k] = l[k];
                padR[k] = r[k];
            }
            l = padL;
            r = padR;
        }
        alignas(32) float addends[8][4];
        alignas(32) float balanceAndProduct[16];
        alignas(32) float levels[8][4];
        if (eight != nullptr) {
            eight(l, r, gainOutL, gainOutR, copy, addends, balanceAndProduct, levels);
        } else {
            OutputFour(l, r, gainL, gainR, copy, addends, balanceAndProduct, levels);
            OutputFour(l + 4, r + 4, gainL, gainR, copy, addends + 4, balanceAndProduct + 8, levels + 4);
        }
        for (long k = 0; k < m; ++k) {
            sums = _mm_add_ps(sums, _mm_load_ps(addends[k]));
            const __m128 bp = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(balanceAndProduct + 2 * k)));
            sumLR = _mm_add_ps(sumLR, bp);
            count = _mm_add_ss(count, one);
            const __m128 instant = _mm_or_ps(_mm_and_ps(lowLane, bp), correlation);  // balance, correlation
            balanceMeters = _mm_add_ps(_mm_mul_ps(keepOnRelease, balanceMeters), _mm_mul_ps(releaseLanes, instant));
            lastLevels = _mm_load_ps(levels[k]);
            outMeters = ballistics.FollowDecayTie(outMeters, lastLevels);
            if (keepLevels)
                inMeters = ballistics.FollowDecayTie(
                    inMeters, _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(inputLevels + 2 * (j + k)))));
        }
        lastBalance = balanceAndProduct[2 * (m - 1)];
        if (m < 8)
            for (long k = 0; k < m; ++k) {
                L[j + k] = padL[k];
                R[j + k] = padR[k];
            }
    }
    alignas(16) float out[4];
    _mm_store_ps(out, sums);
    corrSumL = out[0];
    corrSumL2 = out[1];
    corrSumR = out[2];
    corrSumR2 = out[3];
    _mm_store_ps(out, sumLR);
    corrSumLR = out[1];
    corrCount = _mm_cvtss_f32(count);
    _mm_store_ps(out, balanceMeters);
    meterValues[kBalance] = out[0];
    meterValues[kCorrelation] = out[1];
    instantValues[kBalance] = lastBalance;
    _mm_store_ps(out, lastLevels);
    instantValues[kOutMid] = out[0];
    instantValues[kOutSide] = out[1];
    instantValues[kOutL] = out[2];
    instantValues[kOutR] = out[3];
    _mm_store_ps(out, outMeters);
    meterValues[kOutMid] = out[0];
    meterValues[kOutSide] = out[1];
    meterValues[kOutL] = out[2];
    meterValues[kOutR] = out[3];
    if (keepLevels) {
        instantValues[kInL] = inputLevels[2 * (n - 1)];
        instantValues[kInR] = inputLevels[2 * (n - 1) + 1];
        _mm_store_ps(out, inMeters);
        meterValues[kInL] = out[0];
        meterValues[kInR] = out[1];
    }

    SettleMeter(meterValues[kInL], 0.0f, silentL);
    SettleMeter(meterValues[kInR], 0.0f, silentR);
    for (int k = kOutMid; k <= kOutR; ++k)
        SettleMeter(meterValues[k], 0.0f, instantValues[k] == 0.0f);
    SettleMeter(meterValues[kBalance], 0.5f, instantValues[kBalance] == 0.0f);
    SettleMeter(meterValues[kCorrelation], 0.5f, instantValues[kCorrelation] == 0.0f);
    if (!std::isfinite(corrSumLR) || !std::isfinite(corrSumL) || !std::isfinite(corrSumR) ||
        !std::isfinite(corrSumL2) || !std::isfinite(corrSumR2))
        ResetCorrelationWindow();
}

void CZktovrin20SignalProcessing::ConvertBetweenMsAndLr(long n)
{
    double* L = workBuffer[0];
    double* R = workBuffer[1];
    if (L == nullptr || R == nullptr || n < 1)
        return;
    const __m128d root = _mm_set1_pd(kSqrt2);
    long i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128d a = _mm_loadu_pd(L + i), b = _mm_loadu_pd(R + i);
        _mm_storeu_pd(L + i, _mm_div_pd(_mm_add_pd(a, b), root));
        _mm_storeu_pd(R + i, _mm_div_pd(_mm_sub_pd(a, b), root));
    }
    for (; i < n; ++i) {
        const double a = L[i];
        const double b = R[i];
        L[i] = (a + b) / kSqrt2;
        R[i] = (a - b) / kSqrt2;
    }
}

bool CZktovrin20SignalProcessing::CloseCorrelationWindow(CorrelationWindow& w, double processingRate, float release,
                                                         float& instant, float& meter)
{
    const float N = w.count;
    if (N < static_cast<float>(processingRate) * 0.5f)
        return false;
    float value = 0.5f;
    if (!(std::fabs(w.sumL2) < 1e-10f) && !(std::fabs(w.sumR2) < 1e-10f)) {
        const float num = N * w.sumLR - w.sumL * w.sumR;
        const float varL = w.sumL2 * N - w.sumL * w.sumL;
        const float varR = N * w.sumR2 - w.sumR * w.sumR;
        // A variance that float rounding made zero or negative has no correlation: centre.
        if (varL > 0.0f && varR > 0.0f) {
            const double dl = std::sqrt(static_cast<double>(varL));
            const double dr = std::sqrt(static_cast<double>(varR));
            const double r = static_cast<double>(num) / (dl * dr);
            value = static_cast<float>(std::fabs((r + 1.0) * 0.5));
            if (value > 1.0f)
                value = 1.0f;
            if (!std::isfinite(value))
                value = 0.5f;
        }
    }
    instant = value;
    meter = (1.0f - release) * meter + release * value;
    w = CorrelationWindow();
    return true;
}

void CZktovrin20SignalProcessing::InitBuffers()
{
    // The audio side clears the states and the bypass delay before its next block.
    clearRequested.store(true, std::memory_order_release);
}
