#pragma once
// Lists kept in the store as JSON text of a wrapper object with one member "target":
// {"target":[1,2,3]}. Elements are written and read through nlohmann's to_json/from_json, so a
// record type plugs in by providing those (from_json may throw; the decoder catches). The
// built-in kinds are read strictly: an integer list refuses 1.5, true or "1"; a float list takes
// any number that fits a float; a text list takes only strings.
//
// Floats are written as the exact double of the float, so decoding gives back the same bits.
// JSON has no NaN or infinity: those are written as the strings "NaN", "Infinity" and "-Infinity"
// and read back as such, so a list holding one still decodes.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nlohmann {

// glm is not ours, so its JSON form is given here rather than by ADL in its namespace.
template <>
struct adl_serializer<glm::vec3> {
    static void to_json(json& node, const glm::vec3& value);
    // Throws std::invalid_argument unless the object has numeric x, y and z.
    static void from_json(const json& node, glm::vec3& value);
};

}  // namespace nlohmann

namespace hex {

inline constexpr const char* kTargetListMember = "target";

nlohmann::json FloatToJson(float value);
bool FloatFromJson(const nlohmann::json& node, float& out);
bool IntFromJson(const nlohmann::json& node, std::int32_t& out);
// {"x":..,"y":..,"z":..} with each component read as a float.
bool Vec3FromJson(const nlohmann::json& node, glm::vec3& out);

namespace jsonlist {

nlohmann::json ElementToJson(float value);
template <class T>
nlohmann::json ElementToJson(const T& value) {
    return nlohmann::json(value);
}

bool ElementFromJson(const nlohmann::json& node, std::int32_t& out);
bool ElementFromJson(const nlohmann::json& node, float& out);
bool ElementFromJson(const nlohmann::json& node, std::string& out);
bool ElementFromJson(const nlohmann::json& node, glm::vec3& out);
template <class T>
bool ElementFromJson(const nlohmann::json& node, T& out) {
    try {
        node.get_to(out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Caps checked on the text before it is decoded: a stored list is the game's own writing, and
// one beyond them (ten million entries, a text of 200 MB, 60,000 brackets deep) is damage that
// would cost seconds, memory or the stack to decode.
inline constexpr std::size_t kMaxListElements = std::size_t{1} << 20;
inline constexpr std::size_t kMaxListText = 4096;
// False with `error` set when the text passes a cap.
bool WithinLimits(std::string_view text, std::string* error);

// Dumps without throwing: text that is not valid UTF-8 has its bad bytes replaced (logged).
std::string DumpSafely(const nlohmann::json& node);
// The "target" array of a parsed document, or null with `error` set.
const nlohmann::json* FindTargetArray(const nlohmann::json& document, std::string* error);
void SetError(std::string* error, std::string message);

}  // namespace jsonlist

template <class T>
std::string EncodeTargetList(const std::vector<T>& items) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& item : items)
        array.push_back(jsonlist::ElementToJson(item));
    nlohmann::json wrapper = nlohmann::json::object();
    wrapper[kTargetListMember] = std::move(array);
    return jsonlist::DumpSafely(wrapper);
}

// The text EncodeTargetList gives, written into `out` (emptied first, its capacity kept) for
// the built-in kinds: a run saved every few seconds builds no JSON tree and no new string. A text
// element JSON would escape (a quote, a backslash, a control or non-ASCII byte) sends the whole
// list through EncodeTargetList.
void EncodeTargetListInto(std::span<const std::int32_t> items, std::string& out);
void EncodeTargetListInto(std::span<const float> items, std::string& out);
void EncodeTargetListInto(std::span<const std::string> items, std::string& out);

// False, with `out` cleared and `error` (when given) saying why, on malformed JSON, a missing or
// non-array "target", or an element of the wrong kind. Never throws.
template <class T>
bool DecodeTargetList(std::string_view text, std::vector<T>& out, std::string* error = nullptr) {
    out.clear();
    if (!jsonlist::WithinLimits(text, error)) return false;
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const nlohmann::json* array = jsonlist::FindTargetArray(document, error);
    if (array == nullptr) return false;
    out.resize(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        if (!jsonlist::ElementFromJson((*array)[i], out[i])) {
            jsonlist::SetError(error, "element " + std::to_string(i) + " is not of the list's kind");
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace hex
