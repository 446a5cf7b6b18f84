/*
 * Any thread can post a tag's value, which sets that tag's pending bit, or post an auto-listen
 * state, which is one packed word per slot. The UI thread's deliver swaps each word to zero and
 * reads what was posted. Only the latest value per tag and the latest state per slot survive.
 */
#include "CZkUiMailbox.h"

void CZkUiMailbox::post(long tag, float value)
{
    if (tag < 0 || tag >= kTags)
        return;
    // The value is stored before the release on its bit, so a deliver that sees the bit reads this
    // value or a newer one. Tag 37, for example, sets bit 5 of word 1.
    values[tag].store(value, std::memory_order_relaxed);
    pending[tag / 32].fetch_or(uint32_t(1) << (tag % 32), std::memory_order_release);
}

void CZkUiMailbox::discard(long tag)
{
    if (tag < 0 || tag >= kTags)
        return;
    pending[tag / 32].fetch_and(~(uint32_t(1) << (tag % 32)), std::memory_order_acq_rel);
}

void CZkUiMailbox::postAutoListen(int slot, bool on, long control)
{
    if (slot < 0 || slot >= kAutoListenSlots)
        return;
    // kPostedBit keeps the word nonzero even for "off" on control 0. deliver skips a zero word as
    // empty.
    const int64_t state = kPostedBit | (on ? kOnBit : 0) | static_cast<int64_t>(static_cast<uint32_t>(control));
    autoListenStates[slot].store(state, std::memory_order_release);
}

void CZkUiMailbox::clear()
{
    for (auto& word : pending)
        word.store(0, std::memory_order_release);
    for (auto& state : autoListenStates)
        state.store(0, std::memory_order_release);
}
