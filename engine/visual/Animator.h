#pragma once
// Stands in for an authored animation controller. It keeps what the game asks of it (triggers,
// parameters, played states) so tests can read it, and answers every trigger with a short
// procedural squash and stretch so the trigger is visible: over `responseTime` seconds of scaled
// time (times `speed`) the `visual` transform (this object's own when empty) is squashed along
// y and stretched across, then stretched back, and finally given back the exact scale it had.
//
// A trigger stays set until the next Update consumes it (and starts the response), so
// ResetTrigger in the same frame cancels it, as with a state machine's transitions. A new trigger
// during a response restarts it from the original scale.
//
// Template fields: speed, visual (child path), squash (0.15: fraction of the scale),
// responseTime (0.25 s).
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hex {

class Animator final : public Component {
    HEX_COMPONENT(Animator)

  public:
    // The oldest triggers are dropped from the record beyond this many.
    static constexpr std::size_t kRecordCapacity = 32;

    Animator() = default;
    // A copy takes the settings only: a clone starts with no record, parameters or response.
    Animator(const Animator& other)
        : Component(other),
          speed_(other.speed_),
          visual_(other.visual_),
          squash_(other.squash_),
          responseTime_(other.responseTime_) {}

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // A parameter never set reads false / 0.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // Records the state; the model has no clips, so nothing else changes.
    void Play(std::string_view stateName);
    const std::string& currentState() const { return currentState_; }

    float speed() const { return speed_; }
    // Negative or non-finite speeds are refused (logged).
    void SetSpeed(float speed);

    // Every SetTrigger in order (the newest kRecordCapacity), and the newest one.
    const std::vector<std::string>& triggers() const { return triggers_; }
    const std::string& lastTrigger() const { return lastTrigger_; }
    // How many SetTrigger calls of this name were recorded.
    int TriggerCount(std::string_view name) const;
    void ClearRecord();

    // The transform the response squashes: the visual child if set (and alive), else our own.
    void SetVisual(Transform* visual) { visual_ = visual; }
    Transform& ResponseTarget() const;
    bool IsResponding() const { return responding_; }

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void Update() override;
    void OnDisable() override;

  private:
    template <class T>
    using Parameters = std::vector<std::pair<std::string, T>>;
    template <class T>
    static void Put(Parameters<T>& list, std::string_view name, T value);
    template <class T>
    static T Get(const Parameters<T>& list, std::string_view name);

    void StartResponse();
    void EndResponse();

    float speed_ = 1.0f;
    Ref<Transform> visual_;
    float squash_ = 0.15f;
    float responseTime_ = 0.25f;

    std::vector<std::string> triggers_;
    std::string lastTrigger_;
    std::vector<std::string> pending_;
    Parameters<bool> bools_;
    Parameters<float> floats_;
    Parameters<int> ints_;
    std::string currentState_;

    bool responding_ = false;
    float phase_ = 0.0f;  // 0..1 through the response
    glm::vec3 restScale_{1.0f};
    Ref<Transform> respondingTarget_;
};

}  // namespace hex
