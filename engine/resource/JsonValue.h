#pragma once
// Reads the value types that templates carry from JSON, strictly: a value of the wrong shape is
// refused (false, output untouched) so the caller can name the field and what it expected.
//   int     a JSON integer, or a float with an integral value, within int range
//   float   any JSON number within float range
//   vecN    [x, y, ...] with exactly N numbers, or {"x": .., "y": .., ...} with all N keys
//   quat    Euler degrees [x, y, z], or {"x", "y", "z", "w"} (normalised; zero refused)
//   Color   [r, g, b] or [r, g, b, a] (0..1, not clamped), or "#RRGGBB" / "#RRGGBBAA"
//   lists   JSON arrays of the element type
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace hex {

bool ReadJsonValue(const nlohmann::json& j, bool& out);
bool ReadJsonValue(const nlohmann::json& j, int& out);
bool ReadJsonValue(const nlohmann::json& j, float& out);
bool ReadJsonValue(const nlohmann::json& j, std::string& out);
bool ReadJsonValue(const nlohmann::json& j, glm::vec2& out);
bool ReadJsonValue(const nlohmann::json& j, glm::vec3& out);
bool ReadJsonValue(const nlohmann::json& j, glm::vec4& out);
bool ReadJsonValue(const nlohmann::json& j, glm::quat& out);
bool ReadJsonValue(const nlohmann::json& j, Color& out);
bool ReadJsonValue(const nlohmann::json& j, std::vector<int>& out);
bool ReadJsonValue(const nlohmann::json& j, std::vector<float>& out);
bool ReadJsonValue(const nlohmann::json& j, std::vector<std::string>& out);

// What a value of the type looks like, for error messages ("expected a number").
std::string_view ExpectedJsonValue(const bool&);
std::string_view ExpectedJsonValue(const int&);
std::string_view ExpectedJsonValue(const float&);
std::string_view ExpectedJsonValue(const std::string&);
std::string_view ExpectedJsonValue(const glm::vec2&);
std::string_view ExpectedJsonValue(const glm::vec3&);
std::string_view ExpectedJsonValue(const glm::vec4&);
std::string_view ExpectedJsonValue(const glm::quat&);
std::string_view ExpectedJsonValue(const Color&);
std::string_view ExpectedJsonValue(const std::vector<int>&);
std::string_view ExpectedJsonValue(const std::vector<float>&);
std::string_view ExpectedJsonValue(const std::vector<std::string>&);

// A short excerpt of a JSON value for log lines.
std::string JsonExcerpt(const nlohmann::json& j);

}  // namespace hex
