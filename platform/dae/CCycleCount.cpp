/*
 * Holds three code positions and two counters, and turns them into a cycle estimate for a given
 * number of instances.
 */
#include "CCycleCount.h"

CCycleCount::CCycleCount(int32_t start, int32_t endOfInstancePart, int32_t end)
    : fStart(start), fEndOfInstancePart(endOfInstancePart), fEnd(end), fCounters{{0, 1}, {0, 4}}
{
}

void CCycleCount::SetCounter(int which, int32_t count, int32_t multiplier)
{
    // Any non-zero which selects the second counter.
    fCounters[which != 0 ? 1 : 0] = {count, multiplier};
}

int32_t CCycleCount::GetCyclesPerInstance() const
{
    return fEndOfInstancePart - fStart;
}

int32_t CCycleCount::GetFixedCycles() const
{
    // For example, start 10, end of instance part 30 and end 50 give 20 cycles per instance and 10
    // + 50 - 30 = 30 fixed.
    return fStart + fEnd - fEndOfInstancePart;
}

int64_t CCycleCount::GetCycles(int32_t instances) const
{
    // The sum is widened to 64 bits before multiplying, so large instance counts cannot overflow
    // 32-bit arithmetic.
    int64_t cycles = static_cast<int64_t>(instances) * GetCyclesPerInstance() + GetFixedCycles();
    for (const Counter& c : fCounters)
        cycles += static_cast<int64_t>(c.count) * c.multiplier;
    return cycles;
}
