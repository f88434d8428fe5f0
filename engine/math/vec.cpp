/*
 * Builds, combines and applies quaternion rotations, and converts them to and from Euler angles in
 * degrees. Both Euler conversions depend on the same z, x, y order, so changing one means changing
 * the other.
 */
#include "engine/math/vec.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -450 becomes -90 and then 270.
    if (d < 0) d += 360.0f;
    // Values a hair under 360 come from rounding; report them as 0.
    if (d >= 359.9999f) d = 0;
    return d;
}
}  // namespace

Quat Quat::from_axis_angle(Vec3 axis, float degrees) {
    float len = axis.length();
    if (len == 0) return identity();
    axis = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::from_euler_degrees(Vec3 d) {
    // Rotate about z first, then x, then y.
    Quat qz = from_axis_angle({0, 0, 1}, d.z);
    Quat qx = from_axis_angle({1, 0, 0}, d.x);
    Quat qy = from_axis_angle({0, 1, 0}, d.y);
    // The rightmost factor acts first on a vector.
    return (qy * qx * qz).normalized();
}

Vec3 Quat::euler_degrees() const {
    // Inverse of from_euler_degrees (y * x * z order).
    float sinx = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With x near 90 or -90 degrees, y and z turn about the same axis, so the whole turn is
    // reported as y. This branch also keeps rounding from pushing asin's argument beyond 1.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(std::numbers::pi_v<float> / 2, sinx);
        ey = 2.0f * std::atan2(y, w);
        ez = 0;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrap_degrees(ex * kRadToDeg), wrap_degrees(ey * kRadToDeg), wrap_degrees(ez * kRadToDeg)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // Gives the same result as q * v * inverse(q) with two cross products, provided the quaternion
    // has unit length.
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return identity();
    return {x / n, y / n, z / n, w / n};
}

}  // namespace engine
