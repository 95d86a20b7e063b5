#pragma once
// Which layers' colliders may form trigger pairs with which: a symmetric 32 x 32 matrix in which
// every pair is allowed until content rules some out. The broad phase checks it before it looks
// at shapes, so pairs no one acts on (an enemy's kill trigger against the crowd of enemies
// around it) are never found, tracked or sorted. Contacts of rigid bodies do not look at it.
//
// Content (JSON): {"pairs": {"Enemy": ["Default", "SnakeHead"], ...}}. A layer named there pairs
// only with the layers in its list; a layer not named pairs with every layer. A pair forms only
// when neither of its layers rules it out; a pair named from one side only is reported.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Layers.h"

namespace hex {

class TriggerLayers {
  public:
    TriggerLayers() { rows_.fill(~std::uint32_t{0}); }

    bool Pairs(int a, int b) const { return Valid(a) && Valid(b) && ((rows_[a] >> b) & 1u); }
    // The layers that layer pairs with, as a mask (none for a layer out of range).
    std::uint32_t Row(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }
    void Set(int a, int b, bool pairs);
    bool AllPair() const;

    // The matrix of a content file (path with ".json"); every pair, with an error, when the file
    // is missing or unreadable. A bad entry is reported and left out.
    static TriggerLayers Load(std::string_view path);
    // The matrix a JSON text describes; nullopt with an error when it is not one.
    static std::optional<TriggerLayers> Parse(std::string_view text, std::string_view source);

  private:
    static bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }

    std::array<std::uint32_t, Layers::kCount> rows_;
};

}  // namespace hex
