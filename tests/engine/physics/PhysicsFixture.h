/*
 * Gives physics tests a world that the frame loop steps, plus builders for objects with a collider
 * and a recorder for trigger hooks. A test builds its objects, calls Steps to advance, then reads
 * poses from the components or lines from the shared event list. Recorders write to that list only
 * after Record has connected them.
 */
#pragma once
// A live world with physics stepped by the frame loop, 0.02 s frames (one fixed step each), and
// helpers that build collider objects in one line.
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hextest {

// Writes "<object>.<tag> <Phase> <other object>" for every trigger hook it receives.
class TriggerRecorder : public hex::Component {
    HEX_COMPONENT(TriggerRecorder)
  public:
    void OnTriggerEnter(hex::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(hex::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(hex::Collider& other) override { Note("Exit", other); }

    // Not owned. While it is null, hooks are dropped without a trace.
    std::vector<std::string>* events = nullptr;
    std::string tag = "r";

  private:
    // With the default tag, object "door" entered by "snake" gives "door.r Enter snake".
    void Note(const char* phase, hex::Collider& other) {
        if (events)
            events->push_back(gameObject().name() + "." + tag + " " + phase + " " +
                              other.gameObject().name());
    }
};

class PhysicsFixture : public EngineFixture {
  protected:
    // Equal to the fixed step, so Steps(50) runs 50 physics steps and covers one second.
    static constexpr float kStep = 0.02f;

    // A fixture that overrides this must call it, or the world is never stepped.
    void SetUp() override { loop.AddSystem(world); }

    void Steps(int count) { RunFrames(count, kStep); }

    hex::GameObject* Object(std::string_view name, const glm::vec3& position) {
        hex::GameObject* object = hex::GameObject::Create(name);
        object->transform().SetPosition(position);
        return object;
    }
    // The object is placed before the collider is added, while size and trigger flag are set on a
    // collider that already exists. Size is the full edge length, not half.
    hex::BoxCollider* Box(std::string_view name, const glm::vec3& position,
                          const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
        auto* box = Object(name, position)->AddComponent<hex::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    hex::SphereCollider* Sphere(std::string_view name, const glm::vec3& position, float radius = 0.5f,
                                bool trigger = false) {
        auto* sphere = Object(name, position)->AddComponent<hex::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // Height is the full length with both caps: radius 0.5 and height 3 leave a core from -1 to 1
    // along the axis.
    hex::CapsuleCollider* Capsule(std::string_view name, const glm::vec3& position, float radius,
                                  float height, int direction = hex::CapsuleCollider::kAxisY,
                                  bool trigger = false) {
        auto* capsule = Object(name, position)->AddComponent<hex::CapsuleCollider>();
        capsule->SetRadius(radius);
        capsule->SetHeight(height);
        capsule->SetDirection(direction);
        capsule->SetIsTrigger(trigger);
        return capsule;
    }
    // All recorders share one list, so it also keeps the order between objects. The tag tells
    // apart several recorders on one object.
    TriggerRecorder* Record(hex::GameObject& object, std::string tag = "r") {
        auto* recorder = object.AddComponent<TriggerRecorder>();
        recorder->events = &events;
        recorder->tag = std::move(tag);
        return recorder;
    }
    // Matches whole lines, so the object, tag, phase and other object must all agree.
    int Count(std::string_view line) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == line ? 1 : 0;
        return n;
    }

    hex::PhysicsWorld world;
    std::vector<std::string> events;
};

}  // namespace hextest
