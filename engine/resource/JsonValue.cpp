/*
 * Converts JSON values to the engine's value types through one overload set, and describes the
 * expected shapes for error messages. The compound readers are built on the scalar ones: vectors,
 * quaternions and colours go through the float overload, lists through the overload of their
 * element. Each reader gathers its result in locals and assigns the output last, so a value that
 * fails halfway leaves the caller's old value in place. Nothing is logged here; a false return is
 * the whole report.
 */
#include "engine/resource/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace hex {
namespace {

using nlohmann::json;

// Reads count floats by position from an array or by key from an object. count may be at most 4,
// the size of the local buffer, and out must have room for that many consecutive floats. An array
// needs the exact length, whereas extra keys in an object are ignored.
bool ReadComponents(const json& j, const char* const* keys, int count, float* out) {
    float values[4];
    if (j.is_array()) {
        if (j.size() != static_cast<std::size_t>(count)) return false;
        for (int i = 0; i < count; ++i) {
            if (!ReadJsonValue(j[static_cast<std::size_t>(i)], values[i])) return false;
        }
    } else if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            const auto it = j.find(keys[i]);
            if (it == j.end() || !ReadJsonValue(*it, values[i])) return false;
        }
    } else {
        return false;
    }
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};

// One bad element refuses the whole list. An empty array is accepted and empties the output.
template <class T>
bool ReadList(const json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!ReadJsonValue(j[i], values[i])) return false;
    }
    out = std::move(values);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(std::string_view text, Color& out) {
    // Seven characters is #RRGGBB and nine is #RRGGBBAA. The even count of digits this leaves lets
    // the loop read text[i + 1] without running past the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // i steps over digit pairs while c counts channels: "#FF8000" gives 1.0, 128 / 255 = about
    // 0.502 and 0.0, with alpha left at 1.0.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

bool ReadJsonValue(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool ReadJsonValue(const json& j, int& out) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 range would wrap to a negative there.
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (j.is_number_integer()) {
        const auto value = j.get<std::int64_t>();
        if (value < INT_MIN || value > INT_MAX) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (j.is_number_float()) {
        const double value = j.get<double>();
        // The negated range test catches NaN too and must come before the cast, which is undefined
        // for values outside int. 3.0 passes as 3, while 3.5 is refused.
        if (!(value >= INT_MIN && value <= INT_MAX) || std::trunc(value) != value) return false;
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

bool ReadJsonValue(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    // Checked as a double, before narrowing: 1e39 is a valid JSON number but lies beyond FLT_MAX.
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) return false;  // also refuses NaN
    out = static_cast<float>(value);
    return true;
}

bool ReadJsonValue(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get_ref<const std::string&>();
    return true;
}

bool ReadJsonValue(const json& j, glm::vec2& out) {
    glm::vec2 v;
    if (!ReadComponents(j, kXyzw, 2, &v.x)) return false;
    out = v;
    return true;
}

bool ReadJsonValue(const json& j, glm::vec3& out) {
    glm::vec3 v;
    if (!ReadComponents(j, kXyzw, 3, &v.x)) return false;
    out = v;
    return true;
}

bool ReadJsonValue(const json& j, glm::vec4& out) {
    glm::vec4 v;
    if (!ReadComponents(j, kXyzw, 4, &v.x)) return false;
    out = v;
    return true;
}

bool ReadJsonValue(const json& j, glm::quat& out) {
    // An array means Euler degrees and needs exactly three numbers; four quaternion components are
    // accepted only as an object with keys.
    if (j.is_array()) {
        glm::vec3 degrees;
        if (!ReadJsonValue(j, degrees)) return false;
        out = Euler(degrees);
        return true;
    }
    if (!j.is_object()) return false;
    float xyzw[4];
    if (!ReadComponents(j, kXyzw, 4, xyzw)) return false;
    // This glm constructor takes w first, while the keys were read in x, y, z, w order.
    const glm::quat q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    const float length = glm::length(q);
    // Too short a quaternion has no usable direction, and dividing by its length would give huge
    // or NaN components. (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1).
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    out = q / length;
    return true;
}

bool ReadJsonValue(const json& j, Color& out) {
    if (j.is_string()) return ReadHexColor(j.get_ref<const std::string&>(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Alpha is preset to 1, so [1, 0, 0] reads as opaque red.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!ReadJsonValue(j[i], channels[i])) return false;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ReadJsonValue(const json& j, std::vector<int>& out) {
    return ReadList(j, out);
}
bool ReadJsonValue(const json& j, std::vector<float>& out) {
    return ReadList(j, out);
}
bool ReadJsonValue(const json& j, std::vector<std::string>& out) {
    return ReadList(j, out);
}

// In this and the following overloads the argument only selects the type; its value is never read.
std::string_view ExpectedJsonValue(const bool&) {
    return "true or false";
}
std::string_view ExpectedJsonValue(const int&) {
    return "an integer";
}
std::string_view ExpectedJsonValue(const float&) {
    return "a number";
}
std::string_view ExpectedJsonValue(const std::string&) {
    return "a string";
}
std::string_view ExpectedJsonValue(const glm::vec2&) {
    return "[x, y] or {\"x\", \"y\"}";
}
std::string_view ExpectedJsonValue(const glm::vec3&) {
    return "[x, y, z] or {\"x\", \"y\", \"z\"}";
}
std::string_view ExpectedJsonValue(const glm::vec4&) {
    return "[x, y, z, w] or {\"x\", \"y\", \"z\", \"w\"}";
}
std::string_view ExpectedJsonValue(const glm::quat&) {
    return "Euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}";
}
std::string_view ExpectedJsonValue(const Color&) {
    return "[r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"";
}
std::string_view ExpectedJsonValue(const std::vector<int>&) {
    return "a list of integers";
}
std::string_view ExpectedJsonValue(const std::vector<float>&) {
    return "a list of numbers";
}
std::string_view ExpectedJsonValue(const std::vector<std::string>&) {
    return "a list of strings";
}

std::string JsonExcerpt(const json& j) {
    constexpr std::size_t kMax = 60;
    // With the replace handler, invalid UTF-8 in a string is substituted instead of making dump
    // throw, so building an error message cannot itself fail that way.
    std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    // 57 bytes of text plus the three dots make exactly 60.
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

}  // namespace hex
