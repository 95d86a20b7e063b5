#pragma once
// A ribbon behind a moving object. After everything has moved (LateUpdate) it records the
// transform's world position whenever it is at least minVertexDistance from the last point, and
// forgets points older than `time` seconds (scaled time). The renderer draws the points, oldest
// first, then the transform's current position, from endWidth/endColor at the old end to
// startWidth/startColor at the object.
//
// The points live in a ring of maxPoints, allocated once; when it is full the oldest point goes.
// Activation starts an empty trail, so a pooled object does not streak from where it was.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hex {

class TrailRenderer final : public Component {
    HEX_COMPONENT(TrailRenderer)

  public:
    static constexpr int kMaxPointsLimit = 4096;

    TrailRenderer() = default;
    // A copy takes the settings only: a clone starts with no points.
    TrailRenderer(const TrailRenderer& other);

    // Settings (template fields of the same names).
    float time = 0.5f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int maxPoints = 128;

    void Clear();
    int positionCount() const { return count_; }
    // The i-th recorded point, oldest first; any other index gives the transform's position now
    // (the head of the ribbon, at index positionCount()).
    glm::vec3 GetPosition(int index) const;
    // Seconds since the i-th point was recorded.
    float GetAge(int index) const;

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    const Point& At(int index) const;
    void DropExpired(double now);
    void Record(const glm::vec3& position, double now);

    std::vector<Point> ring_;
    int first_ = 0;
    int count_ = 0;
};

}  // namespace hex
