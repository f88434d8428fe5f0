#pragma once
// Fitting the 2D camera to the display: narrower displays than 3:2 see more of the scene vertically.

namespace engine {
class Camera;
class SceneHost;
}  // namespace engine

namespace tapland {

// Displays narrower than this (width over height) take the narrow half height.
constexpr float narrow_below_aspect = 1.5f;

// A screen taller than wide (a phone held upright) sees the whole width a 16:9 screen sees, with more sky
// and ground above and below, instead of a narrow strip of the middle.
constexpr float portrait_width_aspect = 16.0f / 9.0f;

// Width over height of the engine's screen; 0 when the screen has no height yet.
float DisplayAspect(const engine::SceneHost& engine);
// `narrow` below an aspect of 1.5 (4:3 and the like), `wide` from 1.5 on; below an aspect of 1 at least
// enough to show the width of `wide` at 16:9.
float FittedHalfHeight(float aspect, float narrow, float wide);
// Sets the camera's half height for the engine's screen, now and whenever the screen changes.
void FitCamera(engine::Camera& camera, float narrow, float wide);

}  // namespace tapland
