#pragma once
// Loads sprites by resource path: "Atlas/{pack}/{name}" is the PNG <content root>/Atlas/pack/name.png
// (a path that already ends in ".png" is taken as it is). Each file is decoded once and cached by
// its file name, so every image showing it shares the pixels. A missing, unsafe or unreadable
// file logs "Sprite: cannot read <path>: <reason>" and gives null; failures are not cached, so a
// file added later is found.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace hex {

class Sprites {
  public:
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    static std::size_t CachedCount();
    // Every cached sprite, in path order (the renderer uploads them ahead of their first use).
    static void ForEachCached(const std::function<void(const std::shared_ptr<const Sprite>&)>& visit);
    // Forgets every cached sprite (images keep theirs).
    static void Clear();
};

}  // namespace hex
