/*
 * Fills a component's fields from one JSON object, as the visitor that the component passes its
 * fields to. Each visit looks its name up with Find, which also notes the key as claimed, and a
 * value of the wrong type ends in Fail. Plain values are written at once, while refs are only
 * checked, emptied and queued with their address. The caller turns to ok(), UnclaimedKeys and
 * pendingRefs after the visit.
 */
#include "engine/resource/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resource/JsonValue.h"

namespace hex {

// Keeps a reference and two views, no copies. The component type's text must live longest: each
// PendingRef carries the view on, and it is printed when refs are resolved, after this reader is
// gone.
TemplateReader::TemplateReader(const nlohmann::json& fields, std::string_view templatePath,
                               std::string_view componentType)
    : fields_(fields), templatePath_(templatePath), componentType_(componentType) {}

const nlohmann::json* TemplateReader::Find(std::string_view name) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    // Claimed before the value is checked, so a known field with a bad value does not count as
    // unknown.
    claimed_.emplace_back(name);
    return &*it;
}

void TemplateReader::Fail(std::string_view name, std::string_view expected, const nlohmann::json& got) {
    // Nothing sets this back to true, but reading goes on, so one pass can report several bad
    // fields.
    ok_ = false;
    Log::Error("Template {}: component {} field \"{}\": expected {}, got {}", templatePath_, componentType_,
               name, expected, JsonExcerpt(got));
}

template <class T>
void TemplateReader::ReadValue(std::string_view name, T& value) {
    const nlohmann::json* j = Find(name);
    if (j && !ReadJsonValue(*j, value)) Fail(name, ExpectedJsonValue(value), *j);
}

// The typed overloads share ReadValue; a further type needs its own override plus support in
// ReadJsonValue and ExpectedJsonValue.
void TemplateReader::Visit(std::string_view name, bool& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, int& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, float& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, std::string& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, glm::vec2& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, glm::vec3& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, glm::vec4& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, glm::quat& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, Color& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, std::vector<int>& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, std::vector<float>& value) {
    ReadValue(name, value);
}
void TemplateReader::Visit(std::string_view name, std::vector<std::string>& value) {
    ReadValue(name, value);
}

bool TemplateReader::ReadRefPath(const nlohmann::json& j, std::string& path) const {
    if (j.is_null()) {
        // null and "" both come out as an empty path, meaning no target; the root has to be
        // written as ".".
        path.clear();
        return true;
    }
    if (!j.is_string()) return false;
    path = j.get_ref<const std::string&>();
    return true;
}

void TemplateReader::VisitRef(std::string_view name, RefBase& ref, RefResolver resolver) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    std::string path;
    if (!ReadRefPath(*j, path)) {
        Fail(name, "a child path (\"Body/Head\", \".\" for the root) or null", *j);
        return;
    }
    // Emptied even when a path follows, so a path that later finds nothing does not leave the
    // default target behind. A value of the wrong type has already returned and leaves ref alone.
    ref.Reset();
    if (!path.empty())
        pendingRefs_.push_back({&ref, resolver, std::move(path), componentType_, std::string(name)});
}

void TemplateReader::VisitRefList(std::string_view name, RefListField& list) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    // Paths are gathered first, so one bad element rejects the whole list before the component's
    // own list is touched.
    std::vector<std::string> paths;
    bool valid = j->is_array();
    for (std::size_t i = 0; valid && i < j->size(); ++i) {
        paths.emplace_back();
        valid = ReadRefPath((*j)[i], paths.back());
    }
    if (!valid) {
        Fail(name, "a list of child paths", *j);
        return;
    }
    // The list's elements stay where they are until the component is cloned or destroyed, so
    // pointers to them can wait for the hierarchy to be complete.
    list.Resize(0);
    // The final count must be set before addresses are taken below, since a later resize could
    // move the slots.
    list.Resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // An empty path keeps its slot: ["Body", null, "Tail"] gives three slots, of which [0] and
        // [2] are queued and [1] stays empty.
        if (paths[i].empty()) continue;
        pendingRefs_.push_back({&list.At(i), list.Resolver(), std::move(paths[i]), componentType_,
                                fmt::format("{}[{}]", name, i)});
    }
}

// Call it after the visit, because until then nothing is claimed. With the keys type, speed and
// sped, a component that visits only speed and type reserved, the result is "sped".
std::vector<std::string> TemplateReader::UnclaimedKeys(
    std::initializer_list<std::string_view> reserved) const {
    std::vector<std::string> unclaimed;
    for (const auto& [key, value] : fields_.items()) {
        const bool isReserved = std::find(reserved.begin(), reserved.end(), key) != reserved.end();
        const bool isClaimed = std::find(claimed_.begin(), claimed_.end(), key) != claimed_.end();
        if (!isReserved && !isClaimed) unclaimed.push_back(key);
    }
    return unclaimed;
}

}  // namespace hex
