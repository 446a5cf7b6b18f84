#pragma once
#include <atomic>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// The hand-over between the audio thread and the threads that change parameters, retune
// filters, start or end auto-listen, change the rate or read meters.
//
// The audio thread holds this lock for a whole host block (ProcessFloats/ProcessDoubles).
// Every other thread holds it around one complete parameter update: the record writes and
// the filter updates that belong together, so no block ever sees half a coefficient set or
// half a record. The audio thread never sleeps or calls the OS for it: it spins, and since
// the other side only holds the lock for one update, that is the longest it can wait. A
// control thread may wait up to one block; it yields while it does.
//
// Engine operations called from control threads (UpdateSampleRate, BeginAutoListen,
// EndAutoListen, CalcCorrelation, InitBuffers) do not lock by themselves: the host layer
// takes the lock once around a whole update, as std::lock_guard<CEngineLock>.
class CEngineLock {
public:
    // Control threads.
    void lock()
    {
        unsigned spins = 0;
        while (busy.exchange(true, std::memory_order_acquire)) {
            while (busy.load(std::memory_order_relaxed)) {
                if (++spins < 64)
                    Pause();
                else
                    std::this_thread::yield();
            }
        }
    }

    // The audio thread: spins without calling the OS.
    void lockRealtime()
    {
        while (busy.exchange(true, std::memory_order_acquire)) {
            while (busy.load(std::memory_order_relaxed))
                Pause();
        }
    }

    bool try_lock() { return !busy.exchange(true, std::memory_order_acquire); }
    void unlock() { busy.store(false, std::memory_order_release); }

private:
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

    std::atomic<bool> busy{false};
};
