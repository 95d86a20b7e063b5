#pragma once
// A base for objects the game makes and drops all the time (shots, enemy units): their memory
// goes back to a free list of its size and the next object of that size takes it, so steady play
// does not touch the heap. Blocks are kept for the whole process.
#include <cstddef>
#include <new>
#include <vector>

namespace hexgame {

class RecycledMemory {
  public:
    static void* operator new(std::size_t size) {
        FreeList& list = ListFor(size);
        if (list.head == nullptr) return ::operator new(size < sizeof(Block) ? sizeof(Block) : size);
        Block* block = list.head;
        list.head = block->next;
        return block;
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        if (memory == nullptr) return;
        FreeList& list = ListFor(size);
        Block* block = static_cast<Block*>(memory);
        block->next = list.head;
        list.head = block;
    }

  protected:
    RecycledMemory() = default;
    ~RecycledMemory() = default;

  private:
    struct Block {
        Block* next;
    };
    struct FreeList {
        std::size_t size;
        Block* head;
    };
    // One list per object size; a hierarchy has a handful of sizes, found by a short scan. Never
    // destroyed, so the kept blocks stay reachable (and objects deleted at exit find their list).
    static FreeList& ListFor(std::size_t size) {
        static auto* lists = new std::vector<FreeList>();
        for (FreeList& list : *lists) {
            if (list.size == size) return list;
        }
        lists->push_back({size, nullptr});
        return lists->back();
    }
};

}  // namespace hexgame
