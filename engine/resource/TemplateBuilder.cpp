/*
 * Turns one parsed template into a tree of objects in two passes. BuildObject makes an object,
 * applies its own keys, attaches its components and then recurses into its children. Components
 * read their fields through a TemplateReader, whose ref paths gather in pending_ with pointers to
 * the fields they will fill. ResolveRefs runs once the whole tree stands, which lets a ref name an
 * object that comes later in the JSON. The template path is kept as a view for messages, so its
 * text must outlive the builder.
 */
#include "engine/resource/TemplateBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/JsonValue.h"

namespace hex {
namespace {

using nlohmann::json;

// Keep this list in step with the keys read below: a key that is read but not listed still works,
// yet logs an unknown-key warning for each object that uses it.
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "layer", "active", "tag", "position", "rotation", "scale", "components", "children"};

}  // namespace

TemplateBuilder::TemplateBuilder(Scene& storage, std::string_view templatePath)
    : storage_(storage), path_(templatePath) {}

GameObject* TemplateBuilder::Build(const json& root, std::string_view rootName) {
    if (!root.is_object()) {
        Log::Error("Template {}: expected a JSON object at the top, got {}", path_, JsonExcerpt(root));
        return nullptr;
    }
    GameObject* object = BuildObject(root, nullptr, rootName, 0);
    ResolveRefs(*object);
    return object;
}

GameObject* TemplateBuilder::BuildObject(const json& j, Transform* parent, std::string_view defaultName,
                                         int depth) {
    // The parent is given at creation, so ObjectPath already yields the full path for errors met
    // while the keys are read.
    GameObject* object = storage_.CreateObject(defaultName, parent);
    ReadObjectKeys(*object, j);
    if (const auto it = j.find("components"); it != j.end()) AddComponents(*object, *it);
    if (const auto it = j.find("children"); it != j.end()) AddChildren(*object, *it, depth);
    return object;
}

// Callers use out only after a true result; false stands for an absent key as well as a wrong
// type. The definition can stay in this file because only members defined here call it.
template <class T>
bool TemplateBuilder::ReadKey(const GameObject& object, const json& j, std::string_view key, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return false;
    if (ReadJsonValue(*it, out)) return true;
    BadKey(object, key, ExpectedJsonValue(out), *it);
    return false;
}

void TemplateBuilder::BadKey(const GameObject& object, std::string_view key, std::string_view expected,
                             const json& got) const {
    Log::Error("Template {}: object \"{}\" key \"{}\": expected {}, got {}", path_, ObjectPath(object), key,
               expected, JsonExcerpt(got));
}

void TemplateBuilder::ReadObjectKeys(GameObject& object, const json& j) {
    std::string text;
    // The name comes first so that messages about the later keys show the object's own name; a bad
    // name is itself reported under the default one.
    if (ReadKey(object, j, "name", text)) object.SetName(text);
    if (ReadKey(object, j, "layer", text)) {
        // An empty string has the right JSON type, so ReadKey lets it through and it is refused
        // here; the object keeps the layer it had.
        if (text.empty()) {
            BadKey(object, "layer", "a layer name", j.at("layer"));
        } else {
            object.SetLayer(text);
        }
    }
    if (ReadKey(object, j, "tag", text)) object.SetTag(text);
    bool active = true;
    if (ReadKey(object, j, "active", active)) object.SetActive(active);
    ReadPose(object.transform(), j);
    for (const auto& item : j.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), item.key()) == kObjectKeys.end()) {
            Log::Warning("Template {}: object \"{}\" has an unknown key \"{}\"", path_, ObjectPath(object),
                         item.key());
        }
    }
}

void TemplateBuilder::ReadPose(Transform& transform, const json& j) {
    const GameObject& object = transform.gameObject();
    glm::vec3 position;
    if (ReadKey(object, j, "position", position)) transform.SetLocalPosition(position);
    glm::quat rotation;
    if (ReadKey(object, j, "rotation", rotation)) transform.SetLocalRotation(rotation);
    // Scale has two forms, so it bypasses ReadKey, which would log as soon as the first did not
    // fit. 2 becomes (2, 2, 2), [1, 2, 1] is taken as it stands, and the error comes only when
    // neither form matches.
    const auto scale = j.find("scale");
    if (scale == j.end()) return;
    float uniform = 1.0f;
    glm::vec3 vector;
    if (ReadJsonValue(*scale, uniform)) {
        transform.SetLocalScale(glm::vec3(uniform));
    } else if (ReadJsonValue(*scale, vector)) {
        transform.SetLocalScale(vector);
    } else {
        BadKey(object, "scale", "[x, y, z] or a number", *scale);
    }
}

void TemplateBuilder::AddComponents(GameObject& object, const json& list) {
    if (!list.is_array()) {
        BadKey(object, "components", "a list of components", list);
        return;
    }
    for (const json& entry : list)
        AddComponent(object, entry);
}

void TemplateBuilder::AddComponent(GameObject& object, const json& entry) {
    // find runs only on an object. For anything else the end iterator is a mere filler, and the
    // test below rejects the entry before it is used.
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        Log::Error("Template {}: object \"{}\": a component must be an object with a \"type\" string, got {}",
                   path_, ObjectPath(object), JsonExcerpt(entry));
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) {
        const char* hint =
            typeName == "Transform" ? " (the transform comes from position, rotation and scale)" : "";
        Log::Error("Template {}: unknown component type \"{}\" on object \"{}\"{}; skipped", path_, typeName,
                   ObjectPath(object), hint);
        return;
    }
    TemplateReader reader(entry, path_, component->TypeName());
    // The component still belongs to this function here, so each return below destroys it along
    // with its collected refs, and the object never receives a half-read one.
    component->Fields(reader);
    bool enabled = true;
    if (const auto it = entry.find("enabled"); it != entry.end()) {
        // A wrong "enabled" drops the whole component, whereas a wrong "active" on an object just
        // keeps the default.
        if (!ReadJsonValue(*it, enabled)) {
            Log::Error("Template {}: component {} key \"enabled\": expected true or false, got {}", path_,
                       typeName, JsonExcerpt(*it));
            return;
        }
    }
    if (!reader.ok()) {
        Log::Error("Template {}: component {} on object \"{}\" not attached", path_, typeName,
                   ObjectPath(object));
        return;
    }
    for (const std::string& key : reader.UnclaimedKeys({"type", "enabled"})) {
        Log::Warning("Template {}: component {} has no field \"{}\"", path_, typeName, key);
    }
    // Runs with the plain fields filled but before the component is enabled or attached. Refs
    // named in the template are still empty at this point, since ResolveRefs comes later.
    component->OnFieldsRead(path_);
    component->SetEnabled(enabled);
    object.AttachComponent(std::move(component));
    // Refs are handed over only once the component is attached. Their pointers into it stay good,
    // because moving the unique_ptr does not move the component itself.
    auto& refs = reader.pendingRefs();
    pending_.insert(pending_.end(), std::make_move_iterator(refs.begin()),
                    std::make_move_iterator(refs.end()));
}

void TemplateBuilder::AddChildren(GameObject& object, const json& list, int depth) {
    if (!list.is_array()) {
        BadKey(object, "children", "a list of objects", list);
        return;
    }
    // The root is depth 0, so objects down to depth 64 are built; one at 64 that lists children
    // meets 64 + 1 > 64 and gets none. An empty list there passes without a message.
    if (depth + 1 > kMaxDepth && !list.empty()) {
        Log::Error("Template {}: object \"{}\" is nested deeper than {} levels; its children are left out",
                   path_, ObjectPath(object), kMaxDepth);
        return;
    }
    for (const json& child : list) {
        // Only the bad entry is skipped; its siblings are still built.
        if (!child.is_object()) {
            BadKey(object, "children", "a list of objects", child);
            continue;
        }
        BuildObject(child, &object.transform(), "GameObject", depth + 1);
    }
}

// Paths start at the template root, not at the object holding the ref. "./Body/Head" becomes
// "Body/Head", and both "." and "./" give the root itself.
GameObject* TemplateBuilder::FindRelative(GameObject& root, std::string_view path) const {
    while (path.substr(0, 2) == "./")
        path.remove_prefix(2);
    if (path == "." || path.empty()) return &root;
    Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void TemplateBuilder::ResolveRefs(GameObject& root) {
    for (const TemplateReader::PendingRef& pending : pending_) {
        GameObject* target = FindRelative(root, pending.path);
        // The resolver takes from the target what the field's type needs, so null despite a target
        // means the object exists but lacks it. The two errors below keep these cases apart.
        Object* resolved = target ? pending.resolver(*target) : nullptr;
        if (resolved) {
            pending.ref->Reset(resolved);
        } else if (!target) {
            Log::Error("Template {}: component {} field \"{}\": no object at path \"{}\"", path_,
                       pending.componentType, pending.field, pending.path);
        } else {
            Log::Error(
                "Template {}: component {} field \"{}\": object at path \"{}\" has nothing of the field's "
                "type",
                path_, pending.componentType, pending.field, pending.path);
        }
    }
    // The entries point into components of this tree; clearing them keeps a second Build from
    // writing there again.
    pending_.clear();
}

std::string TemplateBuilder::ObjectPath(const GameObject& object) const {
    std::string path = object.name();
    // Walks upwards, putting each parent's name in front, until the root, which has no parent,
    // ends the loop.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace hex
