/*
 * Chooses and runs the block kernels for cascades of biquad sections. A scalar chain is always
 * here; each vector table comes from its own file and counts only when that file was built for its
 * set and the processor reports the set, which TableOf checks. ActiveTable's first call, made by a
 * static initialiser at load, picks the widest usable set and publishes its table through an
 * atomic pointer; Use may replace it later. RunChain and RunChainPair skip empty work and forward
 * to whichever table is active.
 */
#include "SectionKernels.h"

#include <atomic>
#include <initializer_list>

#include "SectionKernelTables.h"

namespace {

// Each section in turn runs over the whole buffer, so section k + 1 sees all of section k's
// output; coefficients and states stay in locals and are written back once per section.
void PortableChain(BiquadBank& bank, int count, double* buffer, long n)
{
    if (n <= 0)
        return;
    for (int k = BiquadBank::kMargin; k < BiquadBank::kMargin + count; ++k) {
        const double b0 = bank.b0[k], b1 = bank.b1[k], b2 = bank.b2[k], a1 = bank.a1[k], a2 = bank.a2[k];
        double x1 = bank.x1[k], x2 = bank.x2[k], y1 = bank.y1[k], y2 = bank.y2[k];
        for (long i = 0; i < n; ++i) {
            const double x = buffer[i];
            // The parentheses fix the order of operations that SectionKernels.h gives; another
            // grouping would round differently.
            const double y = (((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2;
            y2 = y1;
            y1 = y;
            x2 = x1;
            x1 = x;
            buffer[i] = y;
        }
        bank.x1[k] = x1;
        bank.x2[k] = x2;
        bank.y1[k] = y1;
        bank.y2[k] = y2;
    }
}

// One channel's sections at a time, through a bank of its own.
void PortableChainPair(BiquadBank& bank, int count, double* left, double* right, long n)
{
    if (n <= 0)
        return;
    for (int ch = 0; ch < 2; ++ch) {
        BiquadBank one;
        // Copies interleaved entry 2k + ch into entry k of the one-channel bank: for the right
        // channel (ch = 1), section 1 is entry 3.
        for (int k = 0; k < count; ++k)
            one.Set(k, {bank.b0[BiquadBank::kMargin + 2 * k + ch], bank.b1[BiquadBank::kMargin + 2 * k + ch],
                        bank.b2[BiquadBank::kMargin + 2 * k + ch], bank.a1[BiquadBank::kMargin + 2 * k + ch],
                        bank.a2[BiquadBank::kMargin + 2 * k + ch]},
                    bank.State(2 * k + ch));
        PortableChain(one, count, ch == 0 ? left : right, n);
        // Only the states go back, since the coefficients were not changed.
        for (int k = 0; k < count; ++k) {
            const BiquadState s = one.State(k);
            const int e = BiquadBank::kMargin + 2 * k + ch;
            bank.x1[e] = s.x1;
            bank.x2[e] = s.x2;
            bank.y1[e] = s.y1;
            bank.y2[e] = s.y2;
        }
    }
}

const SectionKernels::Table kPortable = {PortableChain, PortableChainPair};

bool Runs(KernelSet set)
{
#if defined(__x86_64__) || defined(__i386__)
    // This can run during static initialisation, before the runtime has filled in the processor
    // data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    switch (set) {
    case KernelSet::Portable: return true;
    case KernelSet::Sse2: return __builtin_cpu_supports("sse2");
    case KernelSet::Avx2: return __builtin_cpu_supports("avx2");
    case KernelSet::Avx512: return __builtin_cpu_supports("avx512f");
    default: return false;
    }
#else
    return set == KernelSet::Portable;
#endif
}

// Whether the set was compiled in; the vector files return null when built without their set.
const SectionKernels::Table* Built(KernelSet set)
{
    switch (set) {
    case KernelSet::Portable: return &kPortable;
    case KernelSet::Sse2: return Sse2KernelTable();
    case KernelSet::Avx2: return Avx2KernelTable();
    case KernelSet::Avx512: return Avx512KernelTable();
    default: return nullptr;
    }
}

// Tries the widest first: a build with AVX-512 on a processor that has only AVX2 gives Avx2.
KernelSet Widest()
{
    for (KernelSet set : {KernelSet::Avx512, KernelSet::Avx2, KernelSet::Sse2})
        if (SectionKernels::TableOf(set) != nullptr)
            return set;
    return KernelSet::Portable;
}

// Chosen once, before the first block needs it; tests and benchmarks may choose again.
std::atomic<const SectionKernels::Table*> active{nullptr};
std::atomic<KernelSet> activeSet{KernelSet::Portable};

const SectionKernels::Table& ActiveTable()
{
    const SectionKernels::Table* t = active.load(std::memory_order_acquire);
    // Two threads racing here compute the same Widest and store the same choice.
    if (t == nullptr) {
        const KernelSet set = Widest();
        activeSet.store(set, std::memory_order_relaxed);
        t = SectionKernels::TableOf(set);
        active.store(t, std::memory_order_release);
    }
    // Never null: Portable is always built and always runs, so Widest's fallback has a table.
    return *t;
}

// Chosen when the library is loaded, so that no block pays for the first choice.
[[maybe_unused]] const bool chosenAtLoad = (ActiveTable(), true);

}  // namespace

// Only the margin is set here; entries from kMargin on are left for Set to fill.
BiquadBank::BiquadBank()
{
    // The margin passes its input on from a state at rest.
    for (int k = 0; k < kMargin; ++k) {
        b0[k] = 1.0;
        b1[k] = b2[k] = a1[k] = a2[k] = 0.0;
        x1[k] = x2[k] = y1[k] = y2[k] = 0.0;
    }
}

namespace SectionKernels {

void RunChain(BiquadBank& bank, int count, double* buffer, long n)
{
    // A count of zero or less never reaches a kernel.
    if (n > 0 && count > 0)
        ActiveTable().chain(bank, count, buffer, n);
}

void RunChainPair(BiquadBank& bank, int count, double* left, double* right, long n)
{
    if (n > 0 && count > 0)
        ActiveTable().chainPair(bank, count, left, right, n);
}

KernelSet Active()
{
    // Makes the first choice if none was made, so activeSet is not read before it is set.
    ActiveTable();
    return activeSet.load(std::memory_order_relaxed);
}

bool Available(KernelSet set) { return TableOf(set) != nullptr; }

bool Use(KernelSet set)
{
    const Table* t = TableOf(set);
    if (t == nullptr)
        return false;
    activeSet.store(set, std::memory_order_relaxed);
    active.store(t, std::memory_order_release);
    return true;
}

const char* Name(KernelSet set)
{
    switch (set) {
    case KernelSet::Portable: return "portable";
    case KernelSet::Sse2: return "sse2";
    case KernelSet::Avx2: return "avx2";
    case KernelSet::Avx512: return "avx512";
    default: return "?";
    }
}

// Built alone is not enough: a set compiled in but absent from the processor gives null.
const Table* TableOf(KernelSet set)
{
    const Table* t = Built(set);
    return t != nullptr && Runs(set) ? t : nullptr;
}

}  // namespace SectionKernels
