#include "engine/core/BlockRecycler.h"

#include <new>

namespace hex {
namespace {

constexpr std::size_t kClasses = BlockRecycler::kLargestBlock / BlockRecycler::kGranule;

// Under AddressSanitizer every block goes back to the heap, so a use after free still shows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible on purpose: blocks still listed at exit stay reachable, and a block given
// back by a static object's destructor after this thread's other objects are gone finds its list.
struct FreeLists {
    FreeBlock* heads[kClasses];
    int counts[kClasses];
};

thread_local constinit FreeLists lists{};

// Class c holds blocks of (c + 1) granules; zero-sized requests take the smallest.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockRecycler::kGranule;
}

}  // namespace

void* BlockRecycler::Take(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.counts[c];
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kRecycle || size > kLargestBlock || lists.counts[c] >= kBlocksPerClass) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.counts[c];
}

bool BlockRecycler::Recycles() {
    return kRecycle;
}

}  // namespace hex
