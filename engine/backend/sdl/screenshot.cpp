#include "engine/backend/sdl/screenshot.h"

#include <cmath>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/sdl_painter.h"
#include "engine/base/file_io.h"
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

// An SDL stream that appends to a string, so the PNG is whole in memory before any of it is written.
struct MemoryStream {
    static Sint64 size(SDL_RWops* /*rw*/) { return -1; }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        // Only asking where the stream is can be answered.
        if (whence != RW_SEEK_CUR || offset != 0) return SDL_SetError("the PNG stream cannot seek");
        return static_cast<Sint64>(text(rw).size());
    }
    static size_t read(SDL_RWops* /*rw*/, void* /*to*/, size_t /*size*/, size_t /*count*/) { return 0; }
    static size_t write(SDL_RWops* rw, const void* from, size_t size, size_t count) {
        text(rw).append(static_cast<const char*>(from), size * count);
        return count;
    }
    static int close(SDL_RWops* /*rw*/) { return 0; }
    static std::string& text(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }
};

struct StreamDeleter {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

// The surface as PNG bytes; false with SDL's reason set.
bool encode_png(SDL_Surface* pixels, std::string& png) {
    std::unique_ptr<SDL_RWops, StreamDeleter> stream(SDL_AllocRW());
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = MemoryStream::size;
    stream->seek = MemoryStream::seek;
    stream->read = MemoryStream::read;
    stream->write = MemoryStream::write;
    stream->close = MemoryStream::close;
    stream->hidden.unknown.data1 = &png;
    return IMG_SavePNG_RW(pixels, stream.get(), 0) == 0;
}

// Writes what `renderer` holds now.
Result<void> write_screenshot(SDL_Renderer* renderer, const std::filesystem::path& png) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return failed("cannot read the output size");
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) return failed("cannot make a surface for the screenshot");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) != 0)
        return failed("cannot read the frame's pixels");
    std::string bytes;
    if (!encode_png(pixels.get(), bytes)) return failed("cannot encode the screenshot");
    // Every byte must reach the file: a full disk or a closed pipe is a failed screenshot.
    return write_file(png, bytes);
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
