#pragma once
// Small components the resource tests load from templates.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resource/ComponentRegistry.h"

namespace hex::fixture {

enum class Kind { None = 0, Small = 1, Large = 2 };

// One field of every kind a template can carry, with telling defaults.
class Probe : public Component {
    HEX_COMPONENT(Probe)
  public:
    void Awake() override { awoken = true; }
    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("count", count);
        v("label", label);
        v("flag", flag);
        v("uv", uv);
        v("offset", offset);
        v("plane", plane);
        v("spin", spin);
        v("tint", tint);
        v("shade", shade);
        v("weights", weights);
        v("levels", levels);
        v("names", names);
        v("kind", kind);
    }

    float speed = 1.0f;
    int count = -1;
    std::string label = "default";
    bool flag = false;
    glm::vec2 uv{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 plane{0.0f};
    glm::quat spin{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint = Color::white;
    Color shade = Color::black;
    std::vector<float> weights;
    std::vector<int> levels;
    std::vector<std::string> names;
    Kind kind = Kind::None;
    bool awoken = false;
};

// Handles of every kind a template can point with.
class Linkage : public Component {
    HEX_COMPONENT(Linkage)
  public:
    void Fields(FieldVisitor& v) override {
        v("head", head);
        v("self", self);
        v("probe", probe);
        v("none", none);
        v("chain", chain);
    }

    Ref<Transform> head;
    Ref<GameObject> self;
    Ref<Probe> probe;
    Ref<Transform> none;
    std::vector<Ref<Transform>> chain;
};

// A field-less neighbour that shows the rest of an object still loaded.
class Marker : public Component {
    HEX_COMPONENT(Marker)
};

// Repairs a value that cannot stand, the way engine components do.
class Sized : public Component {
    HEX_COMPONENT(Sized)
  public:
    void Fields(FieldVisitor& v) override { v("radius", radius); }
    void OnFieldsRead(std::string_view source) override {
        if (radius >= 0.0f) return;
        Log::Error("{}: Sized radius {} is negative; using 0", source, radius);
        radius = 0.0f;
    }
    float radius = 1.0f;
};

inline void RegisterTestComponents() {
    ComponentRegistry::Register<Sized>();
    ComponentRegistry::Register<Probe>();
    ComponentRegistry::Register<Linkage>();
    ComponentRegistry::Register<Marker>();
}

}  // namespace hex::fixture
