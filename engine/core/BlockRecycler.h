#pragma once
// Recycled memory for small objects that are made and dropped all the time (routine frames,
// strikes): a freed block waits in a list of its size class and serves the next request of that
// class, so a steady stream of them stops reaching the heap once it has seen its peak.
//
// Lists are per thread and hold at most kBlocksPerClass blocks each; beyond that, and for blocks
// larger than kLargestBlock, memory goes straight back to the heap. A block may be given back on
// any thread with the size it was taken with.
#include <cstddef>

namespace hex {

class BlockRecycler {
  public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestBlock = 1024;
    static constexpr int kBlocksPerClass = 64;

    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
    // False in AddressSanitizer builds, where every block goes back to the heap.
    static bool Recycles();
};

}  // namespace hex
