#pragma once
// Counts heap allocations made through operator new in this program (benchmarks only).
#include <cstdint>

namespace hexbench {
std::uint64_t AllocationCount();
}  // namespace hexbench
