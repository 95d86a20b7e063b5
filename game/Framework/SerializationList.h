#pragma once
// A list wrapped for JSON: the object {"target": [...]} with the elements in list order, numbers
// for integers and floats, strings for text. An empty list is {"target":[]}, never empty text.
// The encoding is the engine store's (floats round-trip bit for bit).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/JsonList.h"

namespace hexgame {

template <class... T>
class Serialization;

template <class T>
class Serialization<T> {
  public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    std::vector<T>& ToList() { return target; }
    const std::vector<T>& ToList() const { return target; }

    std::string ToJson() const { return hex::EncodeTargetList(target); }
    // False, with `out` emptied and `error` saying why, for text that is no such list.
    static bool FromJson(std::string_view text, Serialization& out, std::string* error = nullptr) {
        return hex::DecodeTargetList(text, out.target, error);
    }

    std::vector<T> target;
};

}  // namespace hexgame
