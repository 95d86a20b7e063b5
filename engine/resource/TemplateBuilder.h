#pragma once
// Builds the prototype hierarchy of one template from its parsed JSON, in a storage scene (so no
// hook runs). Everything wrong inside the file is logged with the template's path and skipped:
// a bad key keeps its default, a bad component is not attached, a bad child is left out, a ref
// path that finds nothing leaves its field empty. Only a root that is not a JSON object fails
// the whole template.
//
// Object keys: name, layer, active, tag, position [x,y,z], rotation (Euler degrees [x,y,z] or
// {"x","y","z","w"}), scale ([x,y,z] or one number), components [{"type": ..., "enabled": ..,
// fields...}], children [objects].
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resource/TemplateReader.h"

namespace hex {

class TemplateBuilder {
  public:
    // Children nested deeper than this are left out (a hostile file must not exhaust the stack).
    static constexpr int kMaxDepth = 64;

    TemplateBuilder(Scene& storage, std::string_view templatePath);

    // The root object (named rootName unless the JSON names it), or null.
    GameObject* Build(const nlohmann::json& root, std::string_view rootName);

  private:
    GameObject* BuildObject(const nlohmann::json& j, Transform* parent, std::string_view defaultName,
                            int depth);
    void ReadObjectKeys(GameObject& object, const nlohmann::json& j);
    void ReadPose(Transform& transform, const nlohmann::json& j);
    void AddComponents(GameObject& object, const nlohmann::json& list);
    void AddComponent(GameObject& object, const nlohmann::json& entry);
    void AddChildren(GameObject& object, const nlohmann::json& list, int depth);
    void ResolveRefs(GameObject& root);
    GameObject* FindRelative(GameObject& root, std::string_view path) const;

    // Reads an optional key; logs and returns false if present with the wrong type.
    template <class T>
    bool ReadKey(const GameObject& object, const nlohmann::json& j, std::string_view key, T& out);
    void BadKey(const GameObject& object, std::string_view key, std::string_view expected,
                const nlohmann::json& got) const;
    // "Root/Body/Head", for messages.
    std::string ObjectPath(const GameObject& object) const;

    Scene& storage_;
    std::string_view path_;
    std::vector<TemplateReader::PendingRef> pending_;
};

}  // namespace hex
