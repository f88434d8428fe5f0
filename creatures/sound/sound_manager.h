#pragma once
// One-shot sound effects on throw-away "sound" objects, with an optional replay guard.

#include <cstdint>
#include <optional>

#include "engine/async/task.h"
#include "engine/base/clock.h"
#include "engine/content/asset_ref.h"

namespace tapland {

// Plain object owned by a creature; its tasks never touch the manager after their first wait, so a
// sound that outlives its owner still plays out and cleans up.
class SoundManager {
public:
    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager() { Dispose(); }

    // Milliseconds that must pass after a sound was let through before the next one plays; empty: none.
    std::optional<float> MinimumTimeDurationToReplayInMsec;

    // Plays `clip` once at `volume`; finishes when it has played out, at once when it is empty, unknown
    // or dropped by the guard. The clip is looked up before the routine first waits (tasks start at
    // once), so a reference does: a tap copies no name.
    engine::Task<> PlayOnce(const engine::ClipRef& clip, float volume);
    // Plays `clip` `times` times in a row at full volume; ignores the guard.
    engine::Task<> PlayFewTimes(engine::ClipRef clip, int times);
    // Stops the stopwatch; the owner calls it when it goes away.
    void Dispose() { _stopWatch.reset(); }

private:
    // Engine time when the stopwatch last started; empty while it is not running.
    std::optional<engine::Micros> _stopWatch;
};

}  // namespace tapland
