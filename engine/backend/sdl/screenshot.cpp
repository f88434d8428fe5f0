#include "engine/backend/sdl/screenshot.h"

#include <cmath>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/sdl_painter.h"
#include "engine/graphics/draw_stage.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

Error failed(const std::string& what) { return fail(what + ": " + SDL_GetError()); }

// Writes what `renderer` holds now.
Result<void> write_screenshot(SDL_Renderer* renderer, const std::filesystem::path& png) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return failed("cannot read the output size");
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) return failed("cannot make a surface for the screenshot");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) != 0)
        return failed("cannot read the frame's pixels");
    if (IMG_SavePNG(pixels.get(), png.c_str()) != 0) return failed("cannot write '" + png.string() + "'");
    return {};
}

}  // namespace

Result<void> render_screenshot(Engine& engine, Vec2 size, const std::filesystem::path& png) {
    int w = static_cast<int>(std::lround(size.x));
    int h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0) return fail("the screenshot size must be positive");
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) return failed("cannot make a surface for the screenshot");
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) return failed("cannot make a software renderer");
    {
        SdlPainter painter(renderer.get(), engine.log());
        painter.set_letterbox(Letterbox::fit(engine.screen_size(), size));
        engine.drawing().draw(painter);
        SDL_RenderPresent(renderer.get());
    }
    return write_screenshot(renderer.get(), png);
}

}  // namespace engine
