/*
 * Converts list elements to and from JSON and supplies the non-template steps behind the list
 * encoder and decoder. Decoding runs WithinLimits on the raw text, then the parser, then
 * FindTargetArray, then ElementFromJson per element. Encoding has two routes that must give the
 * same bytes: a tree dumped by DumpSafely, and EncodeInto, which appends straight to the caller's
 * string. Both spell non-finite floats with the same three constants, which NonFiniteFromJson
 * matches on the way back. The functions share no mutable state; failures come back as false or
 * null, except in the vec3 serializer, which throws.
 */
#include "engine/store/JsonList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resource/JsonReader.h"

namespace hex {
namespace {

constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

// The caller must have checked that the node is a string, since get_ref throws on another type.
// The match is exact: "nan" or "+Infinity" is refused and `out` stays as it was.
bool NonFiniteFromJson(const nlohmann::json& node, float& out) {
    const std::string& text = node.get_ref<const std::string&>();
    if (text == kNaN) {
        out = std::numeric_limits<float>::quiet_NaN();
    } else if (text == kInfinity) {
        out = std::numeric_limits<float>::infinity();
    } else if (text == kNegativeInfinity) {
        out = -std::numeric_limits<float>::infinity();
    } else {
        return false;
    }
    return true;
}

// One pass over the text: the elements of the wrapper's array (separators at depth 2) and the
// longest string.
struct ListShape {
    std::size_t elements = 0;
    std::size_t longestText = 0;
};

// Gives an upper estimate, which is enough for a cap. In {"target":[1,2,3]} the '[' reaches depth
// 2 and sets 1, then two commas make 3. An empty array also counts as 1, and commas inside object
// elements lie at depth 3 and are not counted.
ListShape MeasureList(std::string_view text) {
    ListShape shape;
    int depth = 0;
    const auto onMark = [&](char c) {
        if (c == '[' || c == '{') {
            if (++depth == 2 && shape.elements == 0) shape.elements = 1;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (depth == 2) {
            ++shape.elements;
        }
        return true;
    };
    ScanJsonStructure(text, onMark,
                      [&](std::size_t length) { shape.longestText = std::max(shape.longestText, length); });
    return shape;
}

}  // namespace

namespace jsonlist {

// The bracket depth is checked first, then the sizes. A list of exactly kMaxListElements, or a
// text of exactly kMaxListText bytes, still passes.
bool WithinLimits(std::string_view text, std::string* error) {
    if (std::string problem; !WithinJsonDepth(text, problem)) {
        SetError(error, problem);
        return false;
    }
    const ListShape shape = MeasureList(text);
    if (shape.elements > kMaxListElements) {
        SetError(error, fmt::format("about {} elements, more than the {} a stored list may hold",
                                    shape.elements, kMaxListElements));
        return false;
    }
    if (shape.longestText > kMaxListText) {
        SetError(error, fmt::format("a text of {} bytes, longer than the {} a stored list's text may be",
                                    shape.longestText, kMaxListText));
        return false;
    }
    return true;
}

}  // namespace jsonlist

nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
    return static_cast<double>(value);
}

// Integers are accepted as well as fractions, but true and null are not numbers here. `out` is
// written only on success.
bool FloatFromJson(const nlohmann::json& node, float& out) {
    if (node.is_string()) return NonFiniteFromJson(node, out);
    if (!node.is_number()) return false;
    const double value = node.get<double>();
    // A finite number beyond the float range would silently become infinity.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(value);
    return true;
}

bool IntFromJson(const nlohmann::json& node, std::int32_t& out) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values need their own branch: is_number_integer is true for them too, and reading
    // 18446744073709551615 as int64 would give -1, which passes the range check below. Here
    // 2147483648 is already refused.
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    // A number written with a fraction or exponent is held as a double, so even 1.0 is refused.
    if (!node.is_number_integer()) return false;
    const auto value = node.get<std::int64_t>();
    if (value < kMin || value > kMax) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool Vec3FromJson(const nlohmann::json& node, glm::vec3& out) {
    if (!node.is_object()) return false;
    const char* names[] = {"x", "y", "z"};
    // Filled apart from `out`, so a bad z does not leave the caller with a new x and y. Members
    // other than the three are ignored.
    glm::vec3 value{};
    for (int axis = 0; axis < 3; ++axis) {
        const auto found = node.find(names[axis]);
        if (found == node.end() || !FloatFromJson(*found, value[axis])) return false;
    }
    out = value;
    return true;
}

namespace {

// Must match what EncodeTargetList dumps, without spaces; a change to kTargetListMember has to be
// repeated here.
constexpr std::string_view kListOpen = "{\"target\":[";
constexpr std::string_view kListClose = "]}";

void AppendElement(std::int32_t value, std::string& out) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
    // writes no terminating NUL, hence the append by range.
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

void AppendQuoted(std::string_view text, std::string& out) {
    out += '"';
    out += text;
    out += '"';
}

void AppendElement(float value, std::string& out) {
    // The digit routine below handles finite values only, so NaN and the infinities must leave
    // first.
    if (std::isnan(value)) return AppendQuoted(kNaN, out);
    if (std::isinf(value)) return AppendQuoted(value > 0 ? kInfinity : kNegativeInfinity, out);
    // nlohmann's own routine, the one its dump writes doubles with: the same digits, byte for byte.
    char digits[64];
    char* end = nlohmann::detail::to_chars(std::begin(digits), std::end(digits), static_cast<double>(value));
    out.append(digits, end);
}

void AppendElement(const std::string& value, std::string& out) {
    AppendQuoted(value, out);
}

// Whether JSON writes the text as it is between its quotes (printable ASCII but " and \).
bool NeedsNoEscape(const std::string& text) {
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they exceed
    // 0x7f).
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}
bool NeedsNoEscape(std::int32_t) {
    return true;
}
bool NeedsNoEscape(float) {
    return true;
}

// The AppendElement and NeedsNoEscape overloads must be declared above this template:
// argument-dependent lookup does not search this namespace for int, float or std::string.
template <class T>
void EncodeInto(std::span<const T> items, std::string& out) {
    // Checked for the whole list before `out` is touched, so the two routes never mix within one
    // text.
    if (!std::all_of(items.begin(), items.end(), [](const T& item) { return NeedsNoEscape(item); })) {
        out = EncodeTargetList(std::vector<T>(items.begin(), items.end()));
        return;
    }
    out.clear();
    out += kListOpen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        AppendElement(items[i], out);
    }
    out += kListClose;
}

}  // namespace

void EncodeTargetListInto(std::span<const std::int32_t> items, std::string& out) {
    EncodeInto(items, out);
}
void EncodeTargetListInto(std::span<const float> items, std::string& out) {
    EncodeInto(items, out);
}
void EncodeTargetListInto(std::span<const std::string> items, std::string& out) {
    EncodeInto(items, out);
}

namespace jsonlist {

// Chosen over the header's template for floats. Without it nlohmann would dump NaN and infinity as
// null, which FloatFromJson refuses.
nlohmann::json ElementToJson(float value) {
    return FloatToJson(value);
}

// These overloads win over the header's get_to template, whose conversions would turn 1.5 or true
// into an integer.
bool ElementFromJson(const nlohmann::json& node, std::int32_t& out) {
    return IntFromJson(node, out);
}
bool ElementFromJson(const nlohmann::json& node, float& out) {
    return FloatFromJson(node, out);
}
bool ElementFromJson(const nlohmann::json& node, glm::vec3& out) {
    return Vec3FromJson(node, out);
}

bool ElementFromJson(const nlohmann::json& node, std::string& out) {
    if (!node.is_string()) return false;
    out = node.get_ref<const std::string&>();
    return true;
}

std::string DumpSafely(const nlohmann::json& node) {
    try {
        return node.dump();
    } catch (const nlohmann::json::exception&) {
        Log::Warning("List text holds bytes that are not UTF-8; they are stored as U+FFFD");
        // The first three arguments are dump's defaults, so the layout stays the same and only the
        // handling of bad bytes differs.
        return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// The result points into `document` and is valid only while that lives unchanged. A discarded
// value is what the parser returns for malformed text when its exceptions are off.
const nlohmann::json* FindTargetArray(const nlohmann::json& document, std::string* error) {
    if (document.is_discarded()) {
        SetError(error, "not valid JSON");
        return nullptr;
    }
    if (!document.is_object()) {
        SetError(error, "not a JSON object");
        return nullptr;
    }
    const auto found = document.find(kTargetListMember);
    if (found == document.end()) {
        SetError(error, "no \"target\" member");
        return nullptr;
    }
    if (!found->is_array()) {
        SetError(error, "\"target\" is not an array");
        return nullptr;
    }
    return &*found;
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

}  // namespace jsonlist
}  // namespace hex

namespace nlohmann {

void adl_serializer<glm::vec3>::to_json(json& node, const glm::vec3& value) {
    node = json::object({{"x", hex::FloatToJson(value.x)},
                         {"y", hex::FloatToJson(value.y)},
                         {"z", hex::FloatToJson(value.z)}});
}

// Serves vec3 members inside record types; the exception is caught by the generic ElementFromJson,
// which turns it into false.
void adl_serializer<glm::vec3>::from_json(const json& node, glm::vec3& value) {
    if (!hex::Vec3FromJson(node, value)) throw std::invalid_argument("a vec3 needs numeric x, y and z");
}

}  // namespace nlohmann
