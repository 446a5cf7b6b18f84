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
// Every other thread holds it around one complete step of changes (EngineStep): the record
// writes and the filter updates that belong together, so no block ever sees half a
// coefficient set or half a record. A control thread may take it again while it holds it.
class CEngineLock {
public:
    // Control threads.
    void lock()
    {
        const std::thread::id me = std::this_thread::get_id();
        if (owner.load(std::memory_order_relaxed) == me) {
            ++depth;
            return;
        }
        unsigned spins = 0;
        while (busy.exchange(true, std::memory_order_acquire)) {
            while (busy.load(std::memory_order_relaxed)) {
                if (++spins < 64)
                    Pause();
                else
                    std::this_thread::yield();
            }
        }
        owner.store(me, std::memory_order_relaxed);
        depth = 1;
    }

    void unlock()
    {
        if (--depth > 0)
            return;
        owner.store(std::thread::id(), std::memory_order_relaxed);
        busy.store(false, std::memory_order_release);
    }

    // The audio thread: spins without calling the OS.
    void lockRealtime()
    {
        while (busy.exchange(true, std::memory_order_acquire)) {
            while (busy.load(std::memory_order_relaxed))
                Pause();
        }
        depth = 1;
    }

    bool try_lock()
    {
        if (busy.exchange(true, std::memory_order_acquire))
            return false;
        owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        depth = 1;
        return true;
    }

    bool held() const { return busy.load(std::memory_order_relaxed); }

private:
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

    std::atomic<bool> busy{false};
    std::atomic<std::thread::id> owner{};
    int depth = 0;
};
