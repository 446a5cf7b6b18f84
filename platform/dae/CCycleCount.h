#pragma once
#include <cstdint>

// The DSP cycle cost of a genus as three positions in its code: the start, the end of the part
// run once per instance, and the end. Two counter pairs (count and multiplier) may add cycles
// per counted event; a count of 0 adds nothing.
class CCycleCount {
public:
    struct Counter {
        int32_t count;
        int32_t multiplier;
    };

    CCycleCount(int32_t start, int32_t endOfInstancePart, int32_t end);

    int32_t GetStart() const { return fStart; }
    int32_t GetEndOfInstancePart() const { return fEndOfInstancePart; }
    int32_t GetEnd() const { return fEnd; }
    const Counter& GetCounter(int which) const { return fCounters[which != 0 ? 1 : 0]; }
    void SetCounter(int which, int32_t count, int32_t multiplier);

    int32_t GetCyclesPerInstance() const;
    int32_t GetFixedCycles() const;
    // Cycles for n instances: n x per instance + fixed + the counted events.
    int64_t GetCycles(int32_t instances) const;

private:
    int32_t fStart;
    int32_t fEndOfInstancePart;
    int32_t fEnd;
    Counter fCounters[2];
};
