#pragma once
#include "SectionKernels.h"

// The kernels of each instruction set, from the file that builds it; null where that set was
// not built. Whether the processor runs them is for SectionKernels to ask.
const SectionKernels::Table* Sse2KernelTable();
const SectionKernels::Table* Avx2KernelTable();
const SectionKernels::Table* Avx512KernelTable();

