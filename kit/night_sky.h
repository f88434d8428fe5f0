#pragma once
// What the grown-ups' bedtime asks of a scene's sky without knowing its controllers: the sun and the moon
// implement it, and bedtime finds them by their objects' names.

namespace tapland {

class NightSky {
public:
    virtual ~NightSky() = default;

    // The sun goes down now if it is up and free; a busy sun is asked again later.
    virtual void BringNight() {}
    // While held the moon stays up; let go, it sets when `setNow` (the day comes back).
    virtual void HoldNight(bool /*held*/, bool /*setNow*/) {}
};

}  // namespace tapland
