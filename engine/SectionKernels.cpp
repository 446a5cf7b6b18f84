#include "SectionKernels.h"

#include <atomic>
#include <initializer_list>

#include "SectionKernelTables.h"

namespace {

void PortableChain(const BiquadCoefficients* c, BiquadState* s, int count, double* buffer, long n)
{
    if (n <= 0)
        return;
    for (int k = 0; k < count; ++k) {
        const double b0 = c[k].b0, b1 = c[k].b1, b2 = c[k].b2, a1 = c[k].a1, a2 = c[k].a2;
        double x1 = s[k].x1, x2 = s[k].x2, y1 = s[k].y1, y2 = s[k].y2;
        for (long i = 0; i < n; ++i) {
            const double x = buffer[i];
            const double y = (((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2;
            y2 = y1;
            y1 = y;
            x2 = x1;
            x1 = x;
            buffer[i] = y;
        }
        s[k] = {x1, x2, y1, y2};
    }
}

void PortableChainPair(const BiquadCoefficients* c, BiquadState* s, int count, double* left, double* right, long n)
{
    for (int k = 0; k < count; ++k) {
        PortableChain(c + 2 * k, s + 2 * k, 1, left, n);
        PortableChain(c + 2 * k + 1, s + 2 * k + 1, 1, right, n);
    }
}

const SectionKernels::Table kPortable = {PortableChain, PortableChainPair};

bool Runs(KernelSet set)
{
#if defined(__x86_64__) || defined(__i386__)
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
    if (t == nullptr) {
        const KernelSet set = Widest();
        activeSet.store(set, std::memory_order_relaxed);
        t = SectionKernels::TableOf(set);
        active.store(t, std::memory_order_release);
    }
    return *t;
}

// Chosen when the library is loaded, so that no block pays for the first choice.
[[maybe_unused]] const bool chosenAtLoad = (ActiveTable(), true);

}  // namespace

namespace SectionKernels {

void RunChain(const BiquadCoefficients* coefficients, BiquadState* states, int count, double* buffer, long n)
{
    if (n > 0 && count > 0)
        ActiveTable().chain(coefficients, states, count, buffer, n);
}

void RunChainPair(const BiquadCoefficients* coefficients, BiquadState* states, int count, double* left,
                  double* right, long n)
{
    if (n > 0 && count > 0)
        ActiveTable().chainPair(coefficients, states, count, left, right, n);
}

KernelSet Active()
{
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

const Table* TableOf(KernelSet set)
{
    const Table* t = Built(set);
    return t != nullptr && Runs(set) ? t : nullptr;
}

}  // namespace SectionKernels
