/*
 * Stores a local position, rotation and scale and works out world values by walking the parent
 * chain at each call, so nothing has to be refreshed when an ancestor moves. World setters go the
 * other way and convert through the parent. Beside the pose it keeps a shared list of changed
 * transforms and the pose to blend from between fixed steps. The pose setters call Changing before
 * they write, while reparenting calls Touch and SnapBlend.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace hex {
namespace {

// An axis scaled to zero cannot be inverted, so it yields 0 instead of infinity or NaN: (6, 6, 6)
// by (2, 0, 3) gives (3, 0, 2).
glm::vec3 SafeDivide(const glm::vec3& v, const glm::vec3& s) {
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

}  // namespace

Transform::~Transform() {
    // Leaves a hole rather than erasing, which would shift the places other transforms remember.
    // TakeChanged drops the holes.
    if (changedIndex_ >= 0) Changed()[static_cast<std::size_t>(changedIndex_)] = nullptr;
}

std::vector<Transform*>& Transform::Changed() {
    // Never destroyed: transforms of static objects may still leave it at exit.
    static auto* changed = new std::vector<Transform*>();
    return *changed;
}

// The transform must not be on the list already: a second entry would overwrite the index of the
// first, and the destructor could clear only one.
void Transform::NoteChanged() {
    changedIndex_ = static_cast<int>(Changed().size());
    Changed().push_back(this);
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    // Hands over the whole list and leaves the caller's emptied vector in its place, so both
    // buffers are reused.
    std::swap(out, Changed());
    std::erase(out, nullptr);  // destroyed since
    // Off the list again, so a later change can note them anew and their destructors leave the new
    // list alone.
    for (Transform* t : out)
        t->changedIndex_ = -1;
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    Changing();
    localRotation_ = Euler(degrees);
}

void Transform::BeginFixedStep() {
    ++fixedStepCount_;
    inFixedStep_ = true;
}

// Saves the current fields as the start of the blend, so it must run before the new pose is
// written. Outside a fixed step, a transform that does not follow steps jumps without blending.
void Transform::KeepBlendFrom() {
    if (!inFixedStep_ && !followsSteps_) {
        SnapBlend();
        return;
    }
    blendFrom_ = {localPosition_, localRotation_, localScale_};
    // In a step the pose so far is the previous step's; a follower's is that of the step it
    // last followed.
    blendFromStep_ = inFixedStep_ ? fixedStepCount_ - 1 : blendToStep_;
    blendToStep_ = fixedStepCount_;
}

// Moving an ancestor moves this transform too, so the newest stamp on the chain counts: own 4 and
// parent 9 give 9.
std::uint64_t Transform::WorldStamp() const {
    std::uint64_t newest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_)
        newest = std::max(newest, t->stamp_);
    return newest;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, then rotation, then position, and on through the parents. With scale 2 and position x
    // 5, unrotated, local x 1 becomes 7.
    glm::vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Undoes the outermost parent first, then position, rotation and scale: 7 goes back to 2 and
    // then 1. The conjugate is the inverse only for a unit quaternion, so localRotation_ must stay
    // normalized.
    glm::vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(glm::conjugate(localRotation_) * (p - localPosition_), localScale_);
}

// Rotation alone applies, so neither scale nor position changes the result and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::conjugate(rotation()) * world;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_)
        r = t->localRotation_ * r;
    return r;
}

// Multiplies axis by axis and ignores rotation, so it is exact only while no rotated child sits
// under a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s *= t->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    Changing();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const glm::quat& r) {
    Changing();
    // Normalized so that rounding does not build up. Without a parent r is stored as given and
    // must already be a unit quaternion.
    localRotation_ = parent_ ? glm::normalize(glm::conjugate(parent_->rotation()) * r) : r;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // The same order as TransformPoint, read from right to left, so both map a point alike.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled: (0, 0, 1) moves one world unit along forward
    // whatever the scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        Changing();
        // With delta on the right the turn is about the object's own axes; on the left, as below,
        // it is about the world's.
        localRotation_ = glm::normalize(localRotation_ * delta);
    } else {
        SetRotation(glm::normalize(delta * rotation()));
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    const glm::quat delta = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        Changing();
        localRotation_ = glm::normalize(localRotation_ * delta);
    } else {
        SetRotation(glm::normalize(delta * rotation()));
    }
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // is kept.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// Counts the transform itself, so SetParent also refuses to make an object its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return true;
    // A loop in the hierarchy would keep the walks up the parent chain from ever ending.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: {} cannot become a child of its own descendant {}", gameObject().name(),
                   parent->gameObject().name());
        return false;
    }
    if (parent && &parent->gameObject().scene() != &gameObject().scene()) {
        Log::Error("SetParent: {} and {} live in different scenes", gameObject().name(),
                   parent->gameObject().name());
        return false;
    }
    // Read before parent_ changes, since all three are derived through the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    Scene& scene = gameObject().scene();
    const bool wasRoot = parent_ == nullptr;
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    Touch();
    SnapBlend();
    if (parent_) parent_->children_.push_back(this);
    if (wasRoot != (parent_ == nullptr)) scene.OnRootChanged(gameObject(), parent_ == nullptr);

    if (keepWorld) {
        // A child at world x 12 under a plain parent at x 10 gets local x 2. Without keepWorld the
        // local values stay and the object moves in the world.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            parent_ ? glm::normalize(glm::conjugate(parent_->rotation()) * worldRotation) : worldRotation;
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Last, so hooks woken or idled by the new parent's activity see the final pose and links.
    scene.OnHierarchyActiveChanged(gameObject());
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

std::vector<Transform*>& Transform::SiblingList() {
    if (parent_) return parent_->children_;
    return gameObject().scene().RootTransforms();
}

int Transform::GetSiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

// The index counts places after the transform is taken out: in [A, B, C], moving A to 1 gives [B,
// A, C]. Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform. The
// first child of a given name is followed, without going back to try another of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Each SetParent takes the child off this list, which ends the loop. Going from the back,
    // children A and B join the roots as B, then A.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", localPosition_);
    v("localRotation", localRotation_);
    v("localScale", localScale_);
    // The visitor may have written the fields directly, so the change is noted and the blend reset
    // after the visit.
    Touch();
    SnapBlend();
}

}  // namespace hex
