/*
 * Defines the program's own malloc family, free, pthread_mutex_lock and sched_yield. Each one
 * bumps a global atomic counter when its thread's `counting` flag is set, then forwards to glibc's
 * internal entry points, or for the mutex, to the next definition found through dlsym. Scope sets
 * and clears that flag, so only calls made inside a scope on the same thread are counted. Reset
 * zeroes both counters, and the readers load them.
 */
#include "AllocationCounter.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dlfcn.h>
#include <new>

extern "C" {
// glibc's internal entry points, called directly so the forwarding reaches the real allocator
// instead of recursing into the definitions below.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
int __sched_yield();
}

namespace {
// Constant-initialised, so reading it needs no allocation of its own.
thread_local bool counting = false;
// Shared by all threads; relaxed increments are enough because only the totals are read.
std::atomic<long> allocations{0};
std::atomic<long> waitingCalls{0};

inline void CountAllocation()
{
    if (counting)
        allocations.fetch_add(1, std::memory_order_relaxed);
}

inline void CountWaiting()
{
    if (counting)
        waitingCalls.fetch_add(1, std::memory_order_relaxed);
}

using MutexLock = int (*)(pthread_mutex_t*);
// Cached after the first lookup; RTLD_NEXT finds the definition that follows this one in search
// order.
MutexLock nextMutexLock = nullptr;

MutexLock NextMutexLock()
{
    if (nextMutexLock == nullptr)
        nextMutexLock = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    return nextMutexLock;
}

// Resolved before main, while one thread runs.
__attribute__((constructor)) void ResolveNext() { NextMutexLock(); }
}  // namespace

namespace AllocationCounter {
// Scopes do not nest: the destructor clears the flag unconditionally, so an inner scope ending
// also stops counting for an outer one.
Scope::Scope() { counting = true; }
Scope::~Scope() { counting = false; }
long Allocations() { return allocations.load(); }
long WaitingCalls() { return waitingCalls.load(); }
void Reset()
{
    allocations.store(0);
    waitingCalls.store(0);
}
}  // namespace AllocationCounter

extern "C" {

void* malloc(size_t n)
{
    CountAllocation();
    return __libc_malloc(n);
}

void* calloc(size_t n, size_t size)
{
    CountAllocation();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n)
{
    CountAllocation();
    return __libc_realloc(p, n);
}

// Each free also counts as a heap call.
void free(void* p)
{
    CountAllocation();
    __libc_free(p);
}

void* memalign(size_t alignment, size_t n)
{
    CountAllocation();
    return __libc_memalign(alignment, n);
}

// This is forwarded to the same internal memalign entry point.
void* aligned_alloc(size_t alignment, size_t n)
{
    CountAllocation();
    return __libc_memalign(alignment, n);
}

// On failure this returns ENOMEM and leaves `*out` unwritten.
int posix_memalign(void** out, size_t alignment, size_t n)
{
    CountAllocation();
    void* p = __libc_memalign(alignment, n);
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t* m)
{
    CountWaiting();
    return NextMutexLock()(m);
}

int sched_yield()
{
    CountWaiting();
    return __sched_yield();
}

}  // extern "C"
