#pragma once

// Records the host layers write in physical units and the engine reads block by block.

struct passFilterSettings {
    double q;          // slope code 106..130, or a notch Q below 16
    double frequency;  // Hz; the high-pass runs above 20 Hz, the low-pass at or below 25999 Hz
    bool on;
};

struct eqBandSettings {
    double gain;       // linear; exactly 1.0 skips the stage
    double q;          // band Q; below 0.3 on LF and HF stands for a shelf
    double frequency;  // Hz
    bool on;
};

struct channelSettings {
    passFilterSettings hp;
    eqBandSettings lf, lmf, mf, hmf, hf;
    passFilterSettings lp;
    eqBandSettings bs, ps;
};

// The defaults of one channel: with them no stage runs.
inline channelSettings DefaultChannelSettings()
{
    channelSettings c;
    c.hp = {112.0, 0.0, true};
    c.lf = {1.0, 0.29, 100.0, true};
    c.lmf = {1.0, 1.0, 315.0, true};
    c.mf = {1.0, 2.0, 3150.0, true};
    c.hmf = {1.0, 3.0, 5800.0, true};
    c.hf = {1.0, 0.29, 12000.0, true};
    c.lp = {112.0, 27000.0, true};
    c.bs = {1.0, 2.14, 89.0, true};
    c.ps = {1.0, 1.13, 12600.0, true};
    return c;
}
