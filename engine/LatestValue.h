#pragma once
#include <atomic>
#include <cstdint>

// Hands the newest complete value of T from one writer to one reader without either ever
// waiting for the other: three slots, one the writer fills, one the reader holds, one in the
// middle holding the newest value written. The writer fills its slot and swaps it into the
// middle; the reader swaps the middle for its own slot when something newer lies there. A value
// is never seen half written, and the reader always gets the newest one written so far.
//
// Only one thread writes at a time and only one reads at a time (callers serialise each side).
template <typename T>
class LatestValue {
public:
    // All three slots start as value.
    explicit LatestValue(const T& value) : slots{value, value, value} {}
    LatestValue(const LatestValue&) = delete;
    LatestValue& operator=(const LatestValue&) = delete;

    // Writer: the slot to fill, then Publish.
    T& Back() { return slots[back]; }
    void Publish()
    {
        back = static_cast<uint8_t>(middle.exchange(static_cast<uint8_t>(back | kFresh), std::memory_order_acq_rel) &
                                    kIndex);
    }

    // Reader: takes the newest value if one came since the last time (true then), and reads it.
    bool Adopt()
    {
        if ((middle.load(std::memory_order_relaxed) & kFresh) == 0)
            return false;
        front = static_cast<uint8_t>(middle.exchange(front, std::memory_order_acq_rel) & kIndex);
        return true;
    }
    const T& Front() const { return slots[front]; }

private:
    static constexpr uint8_t kIndex = 3;
    static constexpr uint8_t kFresh = 4;

    T slots[3];
    uint8_t back = 0;
    uint8_t front = 2;
    std::atomic<uint8_t> middle{1};
};
