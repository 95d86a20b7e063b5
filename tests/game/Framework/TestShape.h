#pragma once
// A small named enumeration the table and record tests key rows by.
#include <array>
#include <span>
#include <string_view>

#include "game/Framework/EnumText.h"

namespace hexgame::tabletest {

enum class Shape { Round, Square };
constexpr std::array<EnumEntry<Shape>, 2> kShapeEntries{{{Shape::Round, "Round"}, {Shape::Square, "Square"}}};
constexpr std::string_view EnumTypeName(Shape) {
    return "Shape";
}
constexpr std::span<const EnumEntry<Shape>> EnumEntries(Shape) {
    return kShapeEntries;
}

}  // namespace hexgame::tabletest
