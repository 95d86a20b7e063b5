/*
 * Serves game code with delayed calls, colour parsing, random integers, whole-number interpolation
 * and point rotation. A delayed call runs as a coroutine started through CoDelegator. Both random
 * methods draw from one shared generator, so a call shifts the sequence that later callers see.
 */
#include "game/Framework/ToolMgr.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Framework/CoDelegator.h"

namespace hexgame {
namespace {

// Takes the action by value so the coroutine frame keeps it alive through the wait; a reference
// could dangle.
hex::Routine CallAfter(std::function<void()> action, float delay) {
    co_await hex::WaitSeconds{delay};
    if (action) action();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The channel byte at text[at], at + 1, or -1 when they are not two hexadecimal digits.
int ChannelByte(std::string_view text, std::size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

hex::RoutineHandle ToolMgr::DelayCallBack(std::function<void()> action, float delay) {
    if (std::isnan(delay)) delay = 0.0f;  // a NaN wait would never end
    return CoDelegator::StartCoroutine(CallAfter(std::move(action), delay), "DelayCallBack");
}

bool ToolMgr::HexToColor(std::string_view text, hex::Color& color) {
    const bool shaped = (text.size() == 9 || text.size() == 7) && text[0] == '#';
    // Colours start invalid and alpha starts opaque, so a seven-character text keeps alpha at 255:
    // "#FF8000" gives 255, 128, 0, 255.
    int channels[4] = {-1, -1, -1, 255};
    if (shaped) {
        // Lengths 7 and 9 hold three or four whole pairs, so ChannelByte never reads past the end.
        for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i)
            channels[i] = ChannelByte(text, 1 + 2 * i);
    }
    const bool parsed =
        shaped && channels[0] >= 0 && channels[1] >= 0 && channels[2] >= 0 && channels[3] >= 0;
    if (!parsed) {
        hex::Log::Error("Hex {} To Color Failed!", text);
        color = hex::Color::white;
        return false;
    }
    color =
        hex::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    return true;
}

int ToolMgr::RangeWithMax(int min, int max) {
    // The engine's range leaves out its upper end, hence max + 1, which would overflow at INT_MAX.
    if (max < INT_MAX) return hex::Random::Range(min, max + 1);
    // [min, INT_MAX] shifted down by one, so the upper end is still reachable.
    if (min > INT_MIN) return hex::Random::Range(min - 1, max) + 1;
    // With the full int range neither shift fits, so random bits serve directly as the result.
    return static_cast<int>(hex::Random::NextBits());
}

int ToolMgr::Range(int min, int max) {
    return hex::Random::Range(min, max);
}

int ToolMgr::Lerp(int a, int b, float t) {
    if (!(t > 0.0f)) return a;  // NaN included
    if (t >= 1.0f) return b;
    // Single precision, as every game quantity; the span is taken wide so extremes cannot wrap.
    const float step = static_cast<float>(static_cast<std::int64_t>(b) - a) * t;
    // Lerp(10, 5, 0.5) has step -2.5, cut to -2, giving 8.
    return static_cast<int>(a + static_cast<std::int64_t>(std::trunc(step)));
}

// An angle of 90 moves (3, 2) about (1, 2) to roughly (1, 4): positive angles turn +x toward +y,
// or toward +z with aroundY.
glm::vec3 ToolMgr::GetRotPos(const glm::vec3& point, const glm::vec3& centre, float angle, bool aroundY) {
    const float radians = angle * kDegToRad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float dx = point.x - centre.x;
    if (aroundY) {
        const float dz = point.z - centre.z;
        return {dx * cosine - dz * sine + centre.x, centre.y, dx * sine + dz * cosine + centre.z};
    }
    const float dy = point.y - centre.y;
    return {dx * cosine - dy * sine + centre.x, dx * sine + dy * cosine + centre.y, centre.z};
}

}  // namespace hexgame
