#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are computed from the parent chain on demand (hierarchies here are shallow).
//
// Every change of a transform's local pose or parent takes a fresh stamp from one counter shared
// by all transforms, so the largest stamp along the parent chain (WorldStamp) changes whenever the
// world pose may have: a cache of world values (the physics broad phase) compares one number.
//
// Frames are drawn between the last two fixed steps. The frame loop numbers the steps; a
// transform whose pose changes in a step keeps the local pose it had before (blendFrom), and
// engine/render's PoseBlend draws the blend of the two. Game code, physics and dumps read the
// step pose only.
//
// A watched transform (the physics watches the chains of colliders at rest) also records its
// first change after each TakeChanged(), so the reader visits what moved, not all it caches.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace hex {

enum class Space { World, Self };

class Transform final : public Component {
    HEX_COMPONENT(Transform)

  public:
    Transform() = default;
    // A copy takes the pose only; the hierarchy belongs to the object that owns it.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    ~Transform() override;

    // Grows with every change of this transform's local pose or parent.
    std::uint64_t stamp() const { return stamp_; }
    // The largest stamp from here to the root: unchanged means the world pose is unchanged.
    std::uint64_t WorldStamp() const;

    struct LocalPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    // The frame loop, around each fixed step.
    static void BeginFixedStep();
    static void EndFixedStep() { inFixedStep_ = false; }
    // The number of the latest fixed step.
    static std::uint64_t fixedStepCount() { return fixedStepCount_; }
    // The local pose held after step blendFromStep; the current one stands for blendToStep.
    // Equal steps: nothing to blend, the transform is drawn where it stands.
    const LocalPose& blendFrom() const { return blendFrom_; }
    std::uint64_t blendFromStep() const { return blendFromStep_; }
    std::uint64_t blendToStep() const { return blendToStep_; }
    // Drawn where it stands until it moves in a later step, so a jump does not smear.
    void SnapBlend() { blendFromStep_ = blendToStep_ = fixedStepCount_; }
    // Moved after the fixed steps to follow what they move (the camera on the snake): then it is
    // drawn between its poses of the last two steps too. Other transforms moved outside the steps
    // are drawn where they stand.
    void SetFollowsSteps(bool follows) { followsSteps_ = follows; }

    // Local pose.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        Changing();
        localPosition_ = p;
    }
    void SetLocalRotation(const glm::quat& r) {
        Changing();
        localRotation_ = r;
    }
    void SetLocalScale(const glm::vec3& s) {
        Changing();
        localScale_ = s;
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::mat4 localToWorldMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns forward toward the point; nothing happens when the point is where we stand.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // keepWorld keeps the world pose (the usual choice); false keeps the local values.
    // Refuses (with an error) to make an object its own ancestor.
    bool SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Descendant by path of names joined by "/", relative to this transform; null if absent.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    void Fields(FieldVisitor& v) override;

    bool watched() const { return watched_; }
    void SetWatched(bool watched) { watched_ = watched; }
    // The watched transforms changed since the last call, each once, into out (replaced).
    static void TakeChanged(std::vector<Transform*>& out);

  private:
    friend class GameObject;
    friend class Scene;
    std::vector<Transform*>& SiblingList();
    void Touch() {
        stamp_ = ++changeCounter_;
        if (watched_ && changedIndex_ < 0) NoteChanged();
    }
    void NoteChanged();
    static std::vector<Transform*>& Changed();
    // Before every change of the local pose: the stamp, and the pose a blend starts from.
    void Changing() {
        Touch();
        if (blendToStep_ != fixedStepCount_) KeepBlendFrom();
    }
    void KeepBlendFrom();

    static inline std::uint64_t changeCounter_ = 0;
    static inline std::uint64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t stamp_ = ++changeCounter_;
    LocalPose blendFrom_;
    std::uint64_t blendFromStep_ = fixedStepCount_;
    std::uint64_t blendToStep_ = fixedStepCount_;
    bool followsSteps_ = false;
    int changedIndex_ = -1;  // its place in Changed(), while it is there
    bool watched_ = false;
};

}  // namespace hex
