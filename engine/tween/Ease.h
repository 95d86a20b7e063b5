#pragma once
// Easing curves: progress t in [0, 1] to eased progress. Every curve maps 0 to 0 and 1 to 1;
// OutBack overshoots past 1 on the way (values above 1 are meant to be written).
namespace hex {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// The tweens' default: fast start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

}  // namespace hex
