/*
 * Checks which blocks are reused by comparing the addresses Take returns with those handed to Give
 * before. Both tests need a build that recycles, since addresses from the plain heap would prove
 * nothing. Each block goes back with a size of the class it was taken for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/BlockRecycler.h"

namespace {

using hex::BlockRecycler;

TEST(BlockRecycler, HandsABlockBackOutForTheSameSizeClassOnly) {
    if (!BlockRecycler::Recycles()) GTEST_SKIP() << "sanitizer build: blocks go back to the heap";
    void* first = BlockRecycler::Take(100);
    std::memset(first, 0xAB, 100);  // the whole asked size is usable
    BlockRecycler::Give(first, 100);
    void* other = BlockRecycler::Take(200);
    EXPECT_NE(other, first) << "a block of another class is not handed out";
    void* again = BlockRecycler::Take(97);  // rounds to the same class as 100
    EXPECT_EQ(again, first);
    BlockRecycler::Give(again, 97);
    BlockRecycler::Give(other, 200);
}

TEST(BlockRecycler, KeepsAtMostItsShareOfBlocksAndPassesLargeOnes) {
    if (!BlockRecycler::Recycles()) GTEST_SKIP() << "sanitizer build: blocks go back to the heap";
    std::vector<void*> blocks;
    // Ten more than one class's list may hold, so the last ten given back overflow it.
    for (int i = 0; i < BlockRecycler::kBlocksPerClass + 10; ++i)
        blocks.push_back(BlockRecycler::Take(48));
    for (void* block : blocks)
        BlockRecycler::Give(block, 48);
    // The list kept the first kBlocksPerClass given back (newest first); the rest went to the heap.
    for (int i = BlockRecycler::kBlocksPerClass - 1; i >= 0; --i)
        EXPECT_EQ(BlockRecycler::Take(48), blocks[static_cast<std::size_t>(i)]) << i;
    // The loop above took these blocks out again, so they are returned once more; the last ten
    // already went to the heap and must not be given twice.
    for (int i = 0; i < BlockRecycler::kBlocksPerClass; ++i)
        BlockRecycler::Give(blocks[static_cast<std::size_t>(i)], 48);

    // One byte over the largest recycled size; the memset touches the block to its last byte.
    void* large = BlockRecycler::Take(BlockRecycler::kLargestBlock + 1);
    std::memset(large, 0, BlockRecycler::kLargestBlock + 1);
    BlockRecycler::Give(large, BlockRecycler::kLargestBlock + 1);
    BlockRecycler::Give(nullptr, 16);
}

}  // namespace
