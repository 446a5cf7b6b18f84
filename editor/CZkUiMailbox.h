#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

// Hands the editor's calls from other threads to the user-interface thread. A host may set a
// parameter (and with it the editor's value, a panel resize or an auto-listen fill) on its
// automation or audio thread while the UI thread draws; the kit and the window system are not
// safe for that. Such a call only leaves the latest value per tag here, in fixed atomic storage
// (no allocation, no lock another thread could wait on); the UI thread applies them in tag
// order at its next idle. The UI thread is the one that opens and idles the editor.
class CZkUiMailbox {
public:
    static constexpr int kTags = 128;
    static constexpr int kAutoListenSlots = 2;

    // The calling thread is the UI thread from now on.
    void setUiThread() { uiThread.store(std::this_thread::get_id(), std::memory_order_release); }
    bool onUiThread() const { return uiThread.load(std::memory_order_acquire) == std::this_thread::get_id(); }

    // The latest value of a tag (tags outside 0..kTags - 1 are dropped).
    void post(long tag, float value);
    // The UI thread has just shown a newer value of the tag itself.
    void discard(long tag);
    // The latest auto-listen state of a slot (the stereo editor's left and right curves).
    void postAutoListen(int slot, bool on, long control);
    // Everything waiting is dropped, values and auto-listen states (the editor reads every value
    // when it opens, and an auto-listen fill starts anew with the next touch).
    void clear();

    // On the UI thread: the auto-listen states, then the values in tag order.
    template <typename AutoListen, typename Value>
    void deliver(AutoListen autoListen, Value value)
    {
        for (int slot = 0; slot < kAutoListenSlots; ++slot) {
            const int64_t state = autoListenStates[slot].exchange(0, std::memory_order_acq_rel);
            if (state != 0)
                autoListen(slot, (state & kOnBit) != 0, static_cast<long>(static_cast<int32_t>(state & 0xffffffff)));
        }
        for (int word = 0; word < kWords; ++word) {
            uint32_t bits = pending[word].exchange(0, std::memory_order_acq_rel);
            while (bits != 0) {
                const int bit = __builtin_ctz(bits);
                bits &= bits - 1;
                const int tag = word * 32 + bit;
                value(static_cast<long>(tag), values[tag].load(std::memory_order_relaxed));
            }
        }
    }

private:
    static constexpr int kWords = kTags / 32;
    static constexpr int64_t kPostedBit = int64_t(1) << 40;
    static constexpr int64_t kOnBit = int64_t(1) << 32;

    std::atomic<std::thread::id> uiThread{};
    std::atomic<float> values[kTags] = {};
    std::atomic<uint32_t> pending[kWords] = {};
    std::atomic<int64_t> autoListenStates[kAutoListenSlots] = {};
};
