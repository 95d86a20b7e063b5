#pragma once
// Loads materials by resource path: "Materials/LV 3" is <content>/Materials/LV 3.json,
//   {"color": [r, g, b, a] or "#RRGGBBAA", "texture": "Atlas/Ground", "emission": [r, g, b]}
// (every key optional). Each path is read once per content root and shared.
//
// Never null: a missing, unsafe or malformed file is logged once (path and reason) and yields a
// white material named after the path, so a content mistake shows as a white object instead of
// a crash. A bad key keeps its default and the rest of the file still applies.
#include <memory>
#include <string_view>

#include "engine/visual/Material.h"

namespace hex {

class Materials {
  public:
    static std::shared_ptr<Material> Load(std::string_view path);
    // The shared white material of renderers that name none.
    static std::shared_ptr<Material> Default();
    // Reads a material from JSON text; source names it in messages. Never null.
    static std::shared_ptr<Material> Parse(std::string_view text, std::string_view source);
    // Forgets every load (tests; a changed content root is noticed without this).
    static void ClearCache();
};

}  // namespace hex
