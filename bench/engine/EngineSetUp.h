#pragma once
#include <vector>

#include "CZktovrin10SignalProcessing.h"
#include "CZktovrin20SignalProcessing.h"
#include "SectionKernels.h"

// The benchmark's settings on an engine: the rate, work buffers for the block, and every stage
// active or the defaults. Answers per channel the sections that channel's buffer runs through,
// in the engine's order (identity sections skipped as the engine skips them); the Mono-Maker's
// mid shelf goes with the first buffer, its side high-pass with the second.
//
// Two forms are built from the same declarations: EngineSetUpTyped.cpp over this tree's typed
// engine interface, EngineSetUpMembers.cpp over an engine whose records and filters are public
// members (the earlier engine the before/after script builds the benchmark over).
using Chains = std::vector<std::vector<BiquadCoefficients>>;

Chains SetUp(CZktovrin10SignalProcessing& e, double rate, long block, bool every);
Chains SetUp(CZktovrin20SignalProcessing& e, double rate, long block, bool every);
bool Oversampling(CZktovrinSignalProcessing& e);
