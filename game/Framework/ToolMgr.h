#pragma once
// Small numeric, colour and timing helpers the game leans on.
#include <functional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class ToolMgr : public Singleton<ToolMgr> {
  public:
    // Degrees to radians, as the game has always converted them.
    static constexpr float kDegToRad = 0.017453292f;

    // Calls the action (if set) in the first frame after `delay` seconds of game time; never
    // inside this call, even for a delay of 0. Stands still while the time scale is 0.
    hex::RoutineHandle DelayCallBack(std::function<void()> action, float delay);

    // Parses "#RRGGBBAA" (also "#RRGGBB", opaque). On failure logs the error and sets white, so
    // a bad colour in content leaves a tint neutral instead of hiding what it colours.
    bool HexToColor(std::string_view text, hex::Color& color);

    // Uniform integer in [min, max], from the process-wide generator.
    int RangeWithMax(int min, int max);
    // Uniform integer in [min, max), from the process-wide generator.
    int Range(int min, int max);

    // a for t <= 0, b for t >= 1, otherwise a + (b - a) * t with the product cut toward zero.
    static int Lerp(int a, int b, float t);

    // Rotates point about centre by `angle` degrees: in the x-y plane, or in the x-z plane with
    // `aroundY`. The untouched coordinate of the result is the centre's.
    static glm::vec3 GetRotPos(const glm::vec3& point, const glm::vec3& centre, float angle, bool aroundY);
};

}  // namespace hexgame
