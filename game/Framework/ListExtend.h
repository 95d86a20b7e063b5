#pragma once
// List helpers the game's queries use.
#include <vector>

namespace hexgame {

class ListExtend {
  public:
    // Appends the item unless it is null (a null pointer or a handle to an object that is gone).
    template <class T>
    static void AddWhenNoNull(std::vector<T>& list, const T& item) {
        if (item) list.push_back(item);
    }
};

}  // namespace hexgame
