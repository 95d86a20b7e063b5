// Results must not depend on whether the compiler fuses a * b + c into one rounding (clang, and
// GCC 12 outside -ffp-contract=off, do so where the CPU has FMA, as phones have). Clang obeys this
// pragma, placed before the includes so the glm code instantiated here obeys it as well; GCC
// needs -ffp-contract=off from the build.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hex {
namespace {

constexpr glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// Trigonometry runs in double and is rounded once to float: math libraries differ by an ulp at
// most in double, which the rounding to float almost always hides, so platforms agree.
float Sin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
float Cos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}
float Acos(float value) {
    return static_cast<float>(std::acos(static_cast<double>(value)));
}

double RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1.0;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// value is already whole; converting an out-of-range double to int would be undefined.
int SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<int>::max();
    if (value < -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Moves a length toward another by at most maxDelta.
float ClampedMove(float current, float target, float maxDelta) {
    const float delta = target - current;
    if (delta > 0.0f) return current + std::min(delta, maxDelta);
    return current - std::min(-delta, maxDelta);
}

// Rotates the unit vector v about the unit axis (perpendicular to v) by radians.
glm::vec3 RotateAboutPerpendicular(const glm::vec3& v, const glm::vec3& axis, float radians) {
    return v * Cos(radians) + Cross(axis, v) * Sin(radians);
}

// A unit vector perpendicular to the unit vector n, taken in the y-z plane when n is mostly along
// z and in the x-y plane otherwise, so that for n in the ground plane it is vertical.
glm::vec3 PerpendicularTo(const glm::vec3& n) {
    constexpr float kOneOverSqrt2 = 0.70710677f;
    if (std::fabs(n.z) > kOneOverSqrt2) {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

// The axis for a half turn away from the unit vector n: vertical when possible.
glm::vec3 HalfTurnAxis(const glm::vec3& n) {
    glm::vec3 axis = ProjectOnPlane(kUp, n);
    if (SqrMagnitude(axis) < 1e-6f) axis = ProjectOnPlane(kRight, n);
    return Normalize(axis);
}

glm::quat HalfAngleRotation(float deg, const glm::vec3& unitAxis) {
    const float half = deg * kDeg2Rad * 0.5f;
    return glm::quat(Cos(half), unitAxis * Sin(half));
}

// Degrees in [0, 360); noise just below 0 or 360 lands on 0.
float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result + 0.0f;
}

}  // namespace

// ---- Scalars -------------------------------------------------------------------------------

int RoundToInt(float value) {
    return SaturatingToInt(RoundHalfEven(value));
}
int FloorToInt(float value) {
    return SaturatingToInt(std::floor(static_cast<double>(value)));
}
int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(static_cast<double>(value)));
}
float Round(float value) {
    return static_cast<float>(RoundHalfEven(value));
}

float InverseLerp(float from, float to, float value) {
    if (from == to) return 0.0f;
    return Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

// ---- Vectors -------------------------------------------------------------------------------

float Magnitude(const glm::vec3& v) {
    return std::sqrt(SqrMagnitude(v));
}
float Distance(const glm::vec3& a, const glm::vec3& b) {
    return Magnitude(a - b);
}

glm::vec3 Normalize(const glm::vec3& v) {
    const float length = Magnitude(v);
    if (length > kVectorEpsilon) return v / length;
    return glm::vec3(0.0f);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Acos(cosine) * kRad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float sqrDistance = SqrMagnitude(delta);
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                        float maxMagnitudeDelta) {
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    if (currentLength <= kVectorEpsilon || targetLength <= kVectorEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const glm::vec3 from = current / currentLength;
    const glm::vec3 to = target / targetLength;
    const float cosine = Dot(from, to);
    if (cosine > 1.0f - kVectorEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

    glm::vec3 turned;
    if (cosine < -1.0f + kVectorEpsilon) {
        turned = RotateAboutPerpendicular(from, PerpendicularTo(from), maxRadiansDelta);
    } else {
        const float angle = Acos(cosine);
        turned = RotateAboutPerpendicular(from, Normalize(Cross(from, to)), std::min(maxRadiansDelta, angle));
    }
    return turned * ClampedMove(currentLength, targetLength, maxMagnitudeDelta);
}

glm::vec3 LerpUnclamped(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * t;
}
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    const float sqrLength = SqrMagnitude(planeNormal);
    if (sqrLength < std::numeric_limits<float>::denorm_min()) return v;
    return v - planeNormal * Dot(v, planeNormal) / sqrLength;
}

// ---- Rotations -----------------------------------------------------------------------------

glm::quat Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * kDeg2Rad * 0.5f;
    const float hy = yDeg * kDeg2Rad * 0.5f;
    const float hz = zDeg * kDeg2Rad * 0.5f;
    // Most rotations turn about one axis: a zero angle's sine is that zero (its sign kept) and its
    // cosine exactly 1, so skipping the calls gives the same bits.
    const float sx = hx == 0.0f ? hx : Sin(hx), cx = hx == 0.0f ? 1.0f : Cos(hx);
    const float sy = hy == 0.0f ? hy : Sin(hy), cy = hy == 0.0f ? 1.0f : Cos(hy);
    const float sz = hz == 0.0f ? hz : Sin(hz), cz = hz == 0.0f ? 1.0f : Cos(hz);
    // qy * qx * qz multiplied out.
    return glm::quat(cy * cx * cz + sy * sx * sz,   // w
                     cz * cy * sx + sy * cx * sz,   // x
                     cz * sy * cx - cy * sx * sz,   // y
                     cy * cx * sz - cz * sy * sx);  // z
}

glm::quat Euler(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

// With q = qy * qx * qz and half angles, (w - x, y + z) = (cx - sx) * (cos, sin) of (Y + Z) / 2
// and (w + x, y - z) = (cx + sx) * (cos, sin) of (Y - Z) / 2. Both scale factors are
// non-negative for a pitch in [-90, 90] (or both non-positive for -q), so two atan2 give the
// yaw and roll without the ill-conditioned asin near the poles, for any scale of q.
glm::vec3 EulerAngles(const glm::quat& q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double sumCos = w - x, sumSin = y + z;
    const double diffCos = w + x, diffSin = y - z;
    const double m = std::hypot(sumCos, sumSin);    // |cx - sx|
    const double p = std::hypot(diffCos, diffSin);  // |cx + sx|
    const double pole = 1e-6 * (m + p);
    constexpr double kQuarterTurn = 1.5707963267948966;

    double pitch, halfSum, halfDiff;
    if (m <= pole) {  // pitch +90: only yaw - roll is defined
        pitch = kQuarterTurn;
        halfDiff = std::atan2(diffSin, diffCos);
        halfSum = halfDiff;
    } else if (p <= pole) {  // pitch -90: only yaw + roll is defined
        pitch = -kQuarterTurn;
        halfSum = std::atan2(sumSin, sumCos);
        halfDiff = halfSum;
    } else {
        pitch = std::atan2(p * p - m * m, 2.0 * p * m);
        halfSum = std::atan2(sumSin, sumCos);
        halfDiff = std::atan2(diffSin, diffCos);
    }
    return {WrapDegrees(pitch), WrapDegrees(halfSum + halfDiff), WrapDegrees(halfSum - halfDiff)};
}

glm::quat AngleAxis(float deg, const glm::vec3& axis) {
    const float length = Magnitude(axis);
    if (length < kVectorEpsilon) return kIdentity;
    return HalfAngleRotation(deg, axis / length);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float forwardLength = Magnitude(forward);
    if (forwardLength < kVectorEpsilon) return kIdentity;
    const glm::vec3 zAxis = forward / forwardLength;
    const glm::vec3 side = Cross(up, zAxis);
    const float sideLength = Magnitude(side);
    if (sideLength < kVectorEpsilon) return FromToRotation(kForward, zAxis);
    const glm::vec3 xAxis = side / sideLength;
    const glm::vec3 yAxis = Cross(zAxis, xAxis);
    return glm::normalize(glm::quat_cast(glm::mat3(xAxis, yAxis, zAxis)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = Normalize(from);
    const glm::vec3 b = Normalize(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) return kIdentity;
    // (1 + cos t, sin t * axis) is the rotation by t about axis, scaled by 2 cos(t / 2).
    const float w = 1.0f + Dot(a, b);
    if (w < 1e-6f) return glm::quat(0.0f, HalfTurnAxis(a));
    const glm::vec3 v = Cross(a, b);
    return glm::normalize(glm::quat(w, v.x, v.y, v.z));
}

float Dot(const glm::quat& a, const glm::quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const float cosine = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - 1e-6f) return 0.0f;
    return Acos(cosine) * 2.0f * kRad2Deg;
}

glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
    float cosine = Dot(from, to);
    const glm::quat target = cosine < 0.0f ? -to : to;
    cosine = std::fabs(cosine);
    // Nearly equal rotations: sin(angle) vanishes, and the straight blend is exact enough.
    if (cosine > 1.0f - 1e-6f) return LerpUnclamped(from, to, t);
    const float angle = Acos(cosine);
    const float sine = Sin(angle);
    return glm::normalize(from * (Sin((1.0f - t) * angle) / sine) + target * (Sin(t * angle) / sine));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

glm::quat LerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
    const glm::quat target = Dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

glm::quat Lerp(const glm::quat& from, const glm::quat& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace hex
