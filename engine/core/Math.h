#pragma once
// Single-precision math with the conventions the game is written against: y is up, +z is
// forward, a yaw is a compass heading turning +z toward +x, and Euler(x, y, z) applies z, then
// x, then y. These are the plain right-hand-rule rotations about each axis, so glm's quaternion
// algebra is used unchanged; only the angle order and the degree units are ours.
//
// Thresholds and edge cases (zero vectors, ties in rounding, clamping) are part of the contract:
// the game's movement depends on them, so change them only together with its tests.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hex {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
// Below this length a vector has no direction.
inline constexpr float kVectorEpsilon = 1e-5f;

// ---- Scalars -------------------------------------------------------------------------------

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), evaluated in double precision
// on the float operand. Out-of-range values saturate to the int limits; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
// Nearest whole number as a float, ties to even.
float Round(float value);

constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
// Where value lies between from and to, clamped to [0, 1]; 0 when from == to.
float InverseLerp(float from, float to, float value);
// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Wraps t into [0, length].
float Repeat(float t, float length);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates between two angles in degrees along the shorter way round; t clamped.
float LerpAngle(float from, float to, float t);
// Equal up to a relative tolerance of 1e-6 (and a tiny absolute one near zero).
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// ---- Vectors -------------------------------------------------------------------------------

inline float Dot(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a, b);
}
inline glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b) {
    return glm::cross(a, b);
}
inline float SqrMagnitude(const glm::vec3& v) {
    return glm::dot(v, v);
}
float Magnitude(const glm::vec3& v);
float Distance(const glm::vec3& a, const glm::vec3& b);
// Unit vector along v, or zero when v is shorter than kVectorEpsilon.
glm::vec3 Normalize(const glm::vec3& v);
// Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle(from, to) carrying the sign of axis . (from x to).
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// Moves current toward target by at most maxDistanceDelta, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
// Turns current's direction toward target's by at most maxRadiansDelta while its length moves
// toward target's length by at most maxMagnitudeDelta (0 keeps the length of current). When
// either vector is (near) zero, or both already point the same way, this is MoveTowards with
// maxMagnitudeDelta. Opposite vectors turn about a perpendicular axis, which is vertical for a
// vector in the ground plane.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                        float maxMagnitudeDelta);
glm::vec3 LerpUnclamped(const glm::vec3& from, const glm::vec3& to, float t);
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);
// v without its component along normal (v unchanged for a zero normal).
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);

// ---- Rotations -----------------------------------------------------------------------------

// Rotation about z by zDeg, then about x by xDeg, then about y by yDeg (q = qy * qx * qz).
// Euler(0, 90, 0) turns +z to +x, Euler(90, 0, 0) turns +z to -y, Euler(0, 0, 90) turns +x to +y.
glm::quat Euler(float xDeg, float yDeg, float zDeg);
glm::quat Euler(const glm::vec3& degrees);
// The angles Euler would take to give q, each in [0, 360), with x in [0, 90] or [270, 360).
// At x = +-90 only y -/+ z is defined; z is then 0.
glm::vec3 EulerAngles(const glm::quat& q);
// Rotation by deg about axis (normalised here); identity for a zero axis.
glm::quat AngleAxis(float deg, const glm::vec3& axis);
// Rotation whose +z is forward and whose +y is as close to up as possible. Identity for a zero
// forward; when forward is parallel to up, the shortest rotation from +z to forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
// Shortest rotation taking direction from to direction to; identity when either is zero.
// Opposite directions turn half a circle about an axis as close to vertical as possible.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
float Dot(const glm::quat& a, const glm::quat& b);
// Angle in degrees between two rotations, 0..180.
float Angle(const glm::quat& a, const glm::quat& b);
// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// Normalised linear interpolation along the shorter arc; Lerp clamps t to [0, 1].
glm::quat LerpUnclamped(const glm::quat& from, const glm::quat& to, float t);
glm::quat Lerp(const glm::quat& from, const glm::quat& to, float t);
// Turns from toward to by at most maxDegreesDelta.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

}  // namespace hex
