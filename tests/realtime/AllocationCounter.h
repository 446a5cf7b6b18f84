#pragma once

// Counts, for the threads that ask, calls into the heap (malloc and its relatives, and so
// every operator new) and the locking and yielding calls that would make a thread wait on the
// operating system. This test program replaces those functions for itself and for every
// library it loads, the plug-in bundles included.
namespace AllocationCounter {

// While a counting scope is open on a thread, that thread's calls are counted.
class Scope {
public:
    Scope();
    ~Scope();
};

long Allocations();
long WaitingCalls();
void Reset();

}  // namespace AllocationCounter
