/*
 * Keeps one process-wide table of layer names, where looking up an unknown name also registers it
 * and the index is its position.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace hex {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                            "",        "Water",         "UI"};
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match slot 3, the first unused one, in the search below.
    if (name.empty()) {
        Log::Error("Layers: a layer needs a name");
        return kDefault;
    }
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[i] == name) return i;
    }
    // Slots 8 to 31 fill in order of first use, so 24 new names fit.
    for (int i = 8; i < kCount; ++i) {  // 6 and 7 stay free like the engines we follow
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    }
    Log::Error("Layers: no free layer for \"{}\"", name);
    return kDefault;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[layer];
}

}  // namespace hex
