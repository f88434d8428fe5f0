/*
 * Draws a frame through an SDL_Renderer by mapping game coordinates to output pixels with box_, so
 * the letterbox has to be set before anything is readied, measured or drawn. clear() opens the
 * frame: it first takes up pictures from the worker, or makes queued ones itself, then paints the
 * bars and background. Sprites, images and triangles fill scratch_ with vertices and pass through
 * draw_geometry, which cuts up big triangles on a software renderer; text is copied from cached
 * textures instead. picture() decides between a cached texture, another size standing in, a
 * request to the worker and loading on the spot. Failed loads stay cached as null, so a bad file
 * is not retried every frame.
 */
#include "engine/backend/sdl/sdl_painter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include <SDL_image.h>

#include "engine/backend/sdl/large_triangles.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite_asset.h"

namespace engine {

namespace {

// Both bounds lie on the step sequence of svg_raster_size, which starts at the first and stops at
// the second.
constexpr int smallest_raster = 32;
constexpr int largest_raster = 2048;
constexpr std::size_t text_cache_size = 128;
// Its alpha is not used: draw_sprite takes the tint's alpha, so a missing picture still fades with
// its sprite.
constexpr Color missing_picture{0.5f, 0.5f, 0.5f, 1};
// Time a frame spends on pictures that stood in at another size; a large one may take longer alone.
constexpr std::chrono::microseconds rasterizing_share{4'000};

// Clamping comes before the conversion, since a float outside the range of Uint8 has no defined
// result there. 0.5 gives 127.5, which lround takes to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color sdl_color(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// For 100 px the steps run 32, 48, 64, 96, 128 and the result is 128. Anything up to 32, zero
// included, gives 32, and anything above 2048 gives 2048, which is then stretched when drawn.
int svg_raster_size(float needed_px) {
    // Steps of 2^n and 1.5 * 2^n: a cached picture is never more than 1.5 times the drawn size.
    int step = smallest_raster;
    while (step < largest_raster && static_cast<float>(step) < needed_px) {
        // A power of two has a single bit set, so clearing its lowest bit leaves zero. 64 grows by
        // half to 96; 96 is three times 32 and goes to four times 32, 128. Both divisions are
        // exact on this sequence.
        bool power_of_two = (step & (step - 1)) == 0;
        step = power_of_two ? step + step / 2 : step / 3 * 4;
    }
    return step;
}

std::filesystem::path default_font_file() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::filesystem::path devanagari_font_file() {
    return "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";
}

// A failed TTF_Init leaves the painter usable: font() then yields null, draw_text draws nothing
// and measure_text falls back to an estimate. software_ is settled once here and decides whether
// draw_geometry looks for large triangles.
SdlPainter::SdlPainter(SDL_Renderer* renderer, Log& log, std::filesystem::path font_file)
    : renderer_(renderer),
      log_(&log),
      font_file_(std::move(font_file)),
      devanagari_font_file_(devanagari_font_file()) {
    if (TTF_Init() == 0)
        ttf_started_ = true;
    else
        log_->error(std::string("text is unavailable: ") + TTF_GetError());
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit({static_cast<float>(w), static_cast<float>(h)},
                          {static_cast<float>(w), static_cast<float>(h)});
    // text() hands out pointers into texts_. With the full capacity reserved, adding an entry up
    // to the limit does not move the others.
    texts_.reserve(text_cache_size);
}

// The worker goes first, so no thread is still making pictures while the caches are emptied. Fonts
// must be closed before TTF_Quit, and as members they would otherwise be destroyed after this
// body, too late. Textures need the renderer, which therefore has to be alive still.
SdlPainter::~SdlPainter() {
    worker_.reset();
    finished_.clear();
    texts_.clear();
    pictures_.clear();
    fonts_.clear();
    if (ttf_started_) TTF_Quit();
}

void SdlPainter::set_letterbox(const Letterbox& box) { box_ = box; }

void SdlPainter::rasterize_on_worker(bool on) {
    if (on && !worker_) worker_ = std::make_unique<PictureWorker>();
    if (!on && worker_) {
        // Outstanding pictures are taken up before the worker goes. A key left in requested_ would
        // make picture() believe the file is still on its way, and a worker started later would
        // not be asked for it.
        finish_rasterizing();
        worker_.reset();
    }
}

void SdlPainter::finish_rasterizing() {
    if (!worker_) return;
    worker_->wait_idle();
    take_rasterized();
}

// Turns finished surfaces into textures on the calling thread, which owns the renderer. Needs a
// worker. The first `most` entries are handled and removed from finished_, the others keep their
// place; a picture that failed is logged and stored as null.
void SdlPainter::take_rasterized(std::size_t most) {
    worker_->take_done(finished_);
    const std::size_t taken = std::min(most, finished_.size());
    for (std::size_t i = 0; i < taken; ++i) {
        PictureWorker::Done& done = finished_[i];
        TexturePtr texture;
        if (!done.surface) {
            log_->error("cannot load picture '" + done.file + "': " + done.error);
        } else {
            render([&] { texture.reset(SDL_CreateTextureFromSurface(renderer_, done.surface.get())); });
            if (!texture) {
                log_->error("cannot make a texture of picture '" + done.file + "': " + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            }
        }
        // The key leaves requested_ while done.file still holds the name, because the next
        // statement moves the string into the cache.
        if (auto it = requested_.find(PictureKeyView{done.file, done.width}); it != requested_.end())
            requested_.erase(it);
        // This replaces an entry that prepare_sprite may have made for the same key while the
        // worker was busy. The old texture is destroyed, so texture pointers from the cache must
        // not be held across this call.
        pictures_.insert_or_assign(PictureKey{std::move(done.file), done.width}, std::move(texture));
        ++from_worker_;
    }
    finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(taken));
}

namespace {

// With the thread clock, time spent blocked or preempted is not counted. Where that clock is not
// available, a steady wall clock stands in and such waits do count.
std::uint64_t thread_nanoseconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(t.tv_nsec);
#else
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
#endif
}

}  // namespace

// Calls must not be nested: the inner one would add its time to renderer_ns_ and the outer one
// would add it again.
template <class F>
void SdlPainter::render(F&& call) {
    if (!time_renderer_) {
        call();
        return;
    }
    const std::uint64_t start = thread_nanoseconds();
    call();
    renderer_ns_ += thread_nanoseconds() - start;
}

void SdlPainter::clear(Color background) {
    if (worker_)
        // A few a frame: each is a texture upload on this thread, and a burst of them made long frames.
        take_rasterized(pictures_taken_per_frame);
    else
        rasterize_waiting();
    render([&] {
        // The clip of the previous frame is still set. If the letterbox has moved since, the
        // background fill would be cut to the old picture area.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The picture area in output pixels: an offset of 160, a logical width of 1280 and a scale
        // of 1.5 give a rectangle 1920 wide starting at x 160.
        SDL_Rect picture{static_cast<int>(std::lround(box_.offset.x)),
                         static_cast<int>(std::lround(box_.offset.y)),
                         static_cast<int>(std::lround(box_.logical.x * box_.scale)),
                         static_cast<int>(std::lround(box_.logical.y * box_.scale))};
        SDL_Color c = sdl_color(background);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &picture);
        // Nothing the scene draws may spill into the bars.
        SDL_RenderSetClipRect(renderer_, &picture);
        // The fills above overwrite what is there; from here on untextured geometry has to blend,
        // as SDL takes the renderer's own mode when no texture is given.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    });
}

SDL_Vertex SdlPainter::to_sdl(const Vertex& v) const {
    Vec2 p = box_.to_window(v.position);
    return SDL_Vertex{{p.x, p.y}, sdl_color(v.color), {v.uv.x, v.uv.y}};
}

// Draws the vertices the caller has put in scratch_, already in output pixels. Empty indices mean
// each three vertices in turn form a triangle. A null texture draws the vertex colours alone.
void SdlPainter::draw_geometry(SDL_Texture* texture, std::span<const int> indices) {
    if (scratch_.empty()) return;
    static constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    // std::equal, not the ranges form: the browser build's libc++ lacks it.
    const bool rectangle = scratch_.size() == 4 &&
                           std::equal(indices.begin(), indices.end(), quad.begin(), quad.end()) &&
                           drawn_as_rectangle(std::span<const SDL_Vertex, 4>(scratch_.data(), 4));
    // The area limit depends on the texture's size, and without a texture 0 by 0 is passed. A quad
    // that drawn_as_rectangle accepts skips the test and goes to SDL whole, however large it is.
    if (software_ && !rectangle) {
        int tw = 0, th = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const float max_area = largest_safe_triangle_area(tw, th);
        if (has_large_triangle(scratch_, indices, max_area)) {
            draw_in_pieces(texture, indices, max_area);
            return;
        }
    }
    render([&] {
        SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    });
}

// Leaves scratch_ as it is and writes the pieces to split_vertices_ and split_indices_, which are
// kept between calls to reuse their memory. When the split is refused the whole drawing is
// dropped, and only the first such case is logged, since the same drawing would probably return
// every frame.
void SdlPainter::draw_in_pieces(SDL_Texture* texture, std::span<const int> indices, float max_area) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_FRect output{0, 0, static_cast<float>(w), static_cast<float>(h)};
    if (!split_large_triangles(scratch_, indices, output, max_area, max_triangle_pieces, split_vertices_,
                               split_indices_)) {
        if (!refused_large_geometry_)
            log_->error("a drawing of " + std::to_string(scratch_.size()) +
                        " vertices reaches too far beyond the picture to draw in software; it is left out");
        refused_large_geometry_ = true;
        return;
    }
    // One call per piece: within a call SDL takes two neighbouring triangles that share an edge for a
    // rectangle and draws the wrong one.
    for (std::size_t i = 0; i + 2 < split_indices_.size(); i += 3) {
        const std::array<SDL_Vertex, 3> piece{
            split_vertices_[static_cast<std::size_t>(split_indices_[i])],
            split_vertices_[static_cast<std::size_t>(split_indices_[i + 1])],
            split_vertices_[static_cast<std::size_t>(split_indices_[i + 2])]};
        render([&] { SDL_RenderGeometry(renderer_, texture, piece.data(), 3, nullptr, 0); });
    }
}

// The longer of two opposite edges counts, so a skewed quad is not rasterized too small. Height is
// converted to the width the picture would need to be that tall: a 2:1 picture over 100 by 100 px
// needs max(100, 200) = 200, which becomes the 256 step.
float SdlPainter::needed_width(const SpriteAsset& sprite, const std::array<Vec2, 4>& c) const {
    float width_px = std::max(distance(c[0], c[1]), distance(c[3], c[2])) * box_.scale;
    float height_px = std::max(distance(c[0], c[3]), distance(c[1], c[2])) * box_.scale;
    float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1.0f;
    return std::max(width_px, height_px * aspect);
}

void SdlPainter::prepare_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners) {
    if (sprite.source == SpriteSource::Shape || sprite.file.empty()) return;
    const int width = sprite.source == SpriteSource::Svg ? svg_raster_size(needed_width(sprite, corners)) : 0;
    rasterized(sprite, width);
}

void SdlPainter::draw_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& c, Color tint) {
    static constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    // Texture rows run downwards from v = 0, so corners 0 and 1 take the bottom edge of the
    // picture and corners 2 and 3 the top.
    static constexpr std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    bool waiting = false;
    SDL_Texture* texture = picture(sprite, needed_width(sprite, c), &waiting);
    if (waiting) return;  // not made yet: nothing rather than a blank quad
    // Null without waiting means a shape, an empty file name or a failed load; the quad is then
    // drawn as plain grey.
    Color color = texture ? tint : Color{missing_picture.r, missing_picture.g, missing_picture.b, tint.a};
    scratch_.clear();
    for (int i = 0; i < 4; ++i) scratch_.push_back(to_sdl(Vertex{c[i], uv[i], color}));
    draw_geometry(texture, quad);
}

void SdlPainter::draw_image(const PixelImage& image, const std::array<Vec2, 4>& c) {
    static constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    static constexpr std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    // The pixel buffer must hold four bytes for every pixel, or the upload would read past its
    // end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return;
    // Textures of layers that are gone go with them.
    std::erase_if(images_, [](const auto& entry) { return entry.second.alive.expired(); });
    ImageEntry& entry = images_[image.id];
    bool full = false;
    if (!entry.texture) {
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                              image.width, image.height));
        if (!entry.texture) {
            // Removing the empty entry lets the next draw try again from the start.
            images_.erase(image.id);
            return;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.alive = image.alive;
        full = true;
    }
    // Generations tell how much to upload. A texture at generation 4 meeting an image at 5 needs
    // just the dirty rect; at 6 it has missed the rect of 5, so the whole image is sent. An equal
    // generation means the pixels have not changed since the last upload.
    if (entry.generation != image.generation) {
        // A painter that missed a generation has missed its rect too.
        full = full || entry.generation + 1 != image.generation;
        SDL_Rect rect = full ? SDL_Rect{0, 0, image.width, image.height}
                             : SDL_Rect{image.dirty[0], image.dirty[1], image.dirty[2], image.dirty[3]};
        const int pitch = image.width * 4;
        // The source points at the rect's first pixel, while pitch stays that of a full row so SDL
        // steps through the whole image. With a width of 64 and a rect at x 2, y 3 the offset is 3
        // * 256 + 2 * 4 = 776 bytes.
        const std::uint8_t* start = image.rgba.data() +
                                    static_cast<std::size_t>(rect.y) * static_cast<std::size_t>(pitch) +
                                    static_cast<std::size_t>(rect.x) * 4;
        if (rect.w > 0 && rect.h > 0) SDL_UpdateTexture(entry.texture.get(), &rect, start, pitch);
        entry.generation = image.generation;
    }
    scratch_.clear();
    for (int i = 0; i < 4; ++i) scratch_.push_back(to_sdl({c[i], uv[i], Color::white()}));
    draw_geometry(entry.texture.get(), quad);
}

void SdlPainter::draw_triangles(const SpriteAsset* sprite, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    SDL_Texture* texture = nullptr;
    if (sprite && sprite->source != SpriteSource::Shape) {
        // The picture's drawn size: the largest stretch of an edge against its texture span.
        float needed = 0;
        // An edge 50 units long that covers a quarter of the texture means the full picture would
        // span 200 units there. Edges with a span of 0.05 or less are ignored, since dividing by
        // almost nothing would ask for a huge raster.
        auto edge = [&](const Vertex& a, const Vertex& b) {
            float uv_span = std::max(std::abs(a.uv.x - b.uv.x), std::abs(a.uv.y - b.uv.y));
            if (uv_span > 0.05f) needed = std::max(needed, distance(a.position, b.position) / uv_span);
        };
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            auto in_range = [&](int k) { return k >= 0 && static_cast<std::size_t>(k) < vertices.size(); };
            // Checked here because the vertices are read before SDL sees the indices. A bad triple
            // adds nothing to the size.
            if (!in_range(indices[i]) || !in_range(indices[i + 1]) || !in_range(indices[i + 2])) continue;
            const Vertex& a = vertices[indices[i]];
            const Vertex& b = vertices[indices[i + 1]];
            const Vertex& d = vertices[indices[i + 2]];
            edge(a, b);
            edge(b, d);
            edge(d, a);
        }
        bool waiting = false;
        texture = picture(*sprite, needed * box_.scale, &waiting);
        if (waiting) return;
    }
    scratch_.clear();
    for (const Vertex& v : vertices) scratch_.push_back(to_sdl(v));
    // SDL checks the indices against the vertex count and refuses the call on a bad one.
    draw_geometry(texture, indices);
}

SdlPainter::TexturePtr SdlPainter::load_picture(const SpriteAsset& sprite, int width) {
    SDL_Surface* surface = nullptr;
    if (sprite.source == SpriteSource::Png) {
        surface = IMG_Load(sprite.file.c_str());
    } else {
        SDL_RWops* file = SDL_RWFromFile(sprite.file.c_str(), "rb");
        if (file) {
            // A height of 0 lets SDL_image derive it from the picture's proportions. The loader
            // does not close the stream, so that is done here whether or not it succeeded.
            surface = IMG_LoadSizedSVG_RW(file, width, 0);
            SDL_RWclose(file);
        }
    }
    if (!surface) {
        log_->error("cannot load picture '" + sprite.name + "' from '" + sprite.file +
                    "': " + IMG_GetError());
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    SDL_FreeSurface(surface);
    if (!texture) {
        log_->error("cannot make a texture of picture '" + sprite.name + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

// Loads on the calling thread when the key is new. A failed load is stored as null too, so the
// file is read and logged once for each width. The cache keeps ownership of the texture.
SDL_Texture* SdlPainter::rasterized(const SpriteAsset& sprite, int width) {
    auto it = pictures_.find(PictureKeyView{sprite.file, width});
    if (it == pictures_.end())
        it = pictures_.emplace(PictureKey{sprite.file, width}, load_picture(sprite, width)).first;
    return it->second.get();
}

SDL_Texture* SdlPainter::stand_in(const std::string& file, int width) const {
    SDL_Texture* below = nullptr;
    // Keys are sorted by file and then width, so the entries of one file follow each other from
    // narrow to wide. With 64 and 192 cached, a wish for 96 gets 192, and one for 256 also gets
    // 192. Failed entries are passed over.
    for (auto it = pictures_.lower_bound(PictureKeyView{file, 0});
         it != pictures_.end() && it->first.file == file; ++it) {
        if (!it->second) continue;
        if (it->first.width >= width) return it->second.get();
        below = it->second.get();
    }
    return below;
}

SDL_Texture* SdlPainter::picture(const SpriteAsset& sprite, float needed_width_px, bool* waiting) {
    if (sprite.source == SpriteSource::Shape || sprite.file.empty()) return nullptr;
    int width = sprite.source == SpriteSource::Svg ? svg_raster_size(needed_width_px) : 0;
    auto it = pictures_.find(PictureKeyView{sprite.file, width});
    if (it != pictures_.end()) return it->second.get();
    if (worker_) {
        // The same picture may be drawn many times before the worker returns it; the set keeps
        // that to one request.
        if (requested_.find(PictureKeyView{sprite.file, width}) == requested_.end()) {
            requested_.insert(PictureKey{sprite.file, width});
            worker_->request(sprite.file, sprite.source, width);
        }
        SDL_Texture* other = width > 0 ? stand_in(sprite.file, width) : nullptr;
        // Set only when there is nothing to show yet, so the caller can skip the drawing instead
        // of treating the null as a missing picture.
        if (!other && waiting) *waiting = true;
        return other;
    }
    if (SDL_Texture* other = width > 0 ? stand_in(sprite.file, width) : nullptr) {
        // A linear search keeps each file and width in the queue once, though it may be drawn
        // several times before the next clear().
        const bool queued = std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
            return w.sprite.file == sprite.file && w.width == width;
        });
        if (!queued) {
            SpriteAsset copy;
            copy.name = sprite.name;
            copy.source = sprite.source;
            copy.file = sprite.file;
            waiting_.push_back({std::move(copy), width});
        }
        return other;
    }
    // Nothing of this file can stand in, so the frame has to wait for the load.
    ++made_while_drawing_;
    return rasterized(sprite, width);
}

// The clock is read after each picture, so at least one is made per call and the queue cannot
// stall on a slow one. With 3 ms pictures and the 4 ms share, two are made, and the others keep
// their order for the next frame.
void SdlPainter::rasterize_waiting() {
    if (waiting_.empty()) return;
    const auto until = std::chrono::steady_clock::now() + rasterizing_share;
    std::size_t done = 0;
    while (done < waiting_.size()) {
        rasterized(waiting_[done].sprite, waiting_[done].width);
        ++made_while_drawing_;
        ++done;
        if (std::chrono::steady_clock::now() >= until) break;
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(done));
}

// Script and direction are settings on the TTF_Font itself, so each combination with a size has
// its own font object instead of switching a shared one. Null results are cached as well, which
// also keeps a missing font file from being opened again for every text.
TTF_Font* SdlPainter::font(int px, TextScript script, bool right_to_left) {
    const FontKey key{px, script, right_to_left};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    FontPtr f;
    if (ttf_started_) {
        // Must be worked out before the new entry goes into fonts_, or it would find itself and no
        // message would be logged.
        const bool first_of_script = std::none_of(
            fonts_.begin(), fonts_.end(), [script](const auto& e) { return e.first.script == script; });
        if (script == TextScript::Devanagari) {
            f.reset(TTF_OpenFont(devanagari_font_file_.c_str(), px));
            // Without it the letters show as boxes, but everything else still reads.
            if (!f && first_of_script)
                log_->warning("cannot open the Devanagari font '" + devanagari_font_file_.string() +
                              "': " + TTF_GetError());
        }
        if (!f) f.reset(TTF_OpenFont(font_file_.c_str(), px));
        // One message for the font file, not one per size.
        if (!f && first_of_script)
            log_->error("cannot open font '" + font_file_.string() + "': " + TTF_GetError());
        if (f) {
            // Shaped by HarfBuzz: joined Arabic letters, Devanagari vowel signs in place.
            switch (script) {
                case TextScript::Arabic:
                    TTF_SetFontScriptName(f.get(), "Arab");
                    break;
                case TextScript::Devanagari:
                    TTF_SetFontScriptName(f.get(), "Deva");
                    break;
                case TextScript::Latin:
                    break;
            }
            TTF_SetFontDirection(f.get(), right_to_left ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        }
    }
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

TTF_Font* SdlPainter::run_font(std::string_view run, bool right_to_left, int px) {
    // Spaces and punctuation inside Arabic take the Arabic run's direction and shaping.
    const TextScript script = right_to_left ? TextScript::Arabic : detect_script(run);
    return font(px, script, right_to_left);
}

int SdlPainter::text_px(float size_px) const {
    float scale = box_.scale > 0 ? box_.scale : 1.0f;
    return std::max(1, static_cast<int>(std::lround(size_px * scale)));
}

// The caller owns the returned surface and must free it. `ascent` is written only when there is
// something to measure from, so on a null result it may be unchanged.
SDL_Surface* SdlPainter::render_line(std::string_view utf8, int px, int& ascent) {
    text_scratch_.assign(utf8);
    const std::vector<TextRun>& runs = bidi_.split(text_scratch_);
    constexpr SDL_Color white{255, 255, 255, 255};
    // One run, the common case, needs no joining and no second surface.
    if (runs.size() == 1) {
        TTF_Font* f = run_font(text_scratch_, runs[0].right_to_left, px);
        if (!f) return nullptr;
        ascent = TTF_FontAscent(f);
        return TTF_RenderUTF8_Blended(f, text_scratch_.c_str(), white);
    }
    // Each run shaped on its own, then laid side by side from left to right on the tallest ascent.
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    pieces.reserve(runs.size());
    int width = 0, above = 0, below = 0;
    std::string run_text;
    for (const TextRun& run : runs) {
        // Runs are offsets into text_scratch_, so that string has to stay unchanged until the loop
        // ends. A run that cannot be rendered is left out and the others close up.
        run_text.assign(text_scratch_, run.begin, run.end - run.begin);
        TTF_Font* f = run_font(run_text, run.right_to_left, px);
        SDL_Surface* piece = f ? TTF_RenderUTF8_Blended(f, run_text.c_str(), white) : nullptr;
        if (!piece) continue;
        const int piece_ascent = TTF_FontAscent(f);
        pieces.push_back({piece, piece_ascent});
        width += piece->w;
        above = std::max(above, piece_ascent);
        below = std::max(below, piece->h - piece_ascent);
    }
    SDL_Surface* line = pieces.empty() ? nullptr
                                       : SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), above + below,
                                                                        32, SDL_PIXELFORMAT_ARGB8888);
    if (line) {
        SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
        int x = 0;
        for (const Piece& p : pieces) {
            // Copies the glyph pixels with their alpha as they are; blending them onto the
            // transparent line would not keep the piece's own values.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, above - p.ascent, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, line, &at);
            x += p.surface->w;
        }
        ascent = above;
    }
    // The pieces are freed even when the joined surface could not be made.
    for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
    return line;
}

// The cache is searched by text and pixel size, without colour. text_clock_ rises by one per call,
// so the entry with the smallest last_used is the one unused for longest and is replaced once 128
// are held. The pointer returned is good until the next call, which may reuse its slot.
SdlPainter::TextEntry* SdlPainter::text(std::string_view utf8, int px) {
    ++text_clock_;
    for (auto& e : texts_) {
        if (e.px == px && e.text == utf8) {
            e.last_used = text_clock_;
            return e.texture ? &e : nullptr;
        }
    }
    TextEntry* slot = nullptr;
    if (texts_.size() < text_cache_size) {
        slot = &texts_.emplace_back();
    } else {
        slot = &*std::min_element(texts_.begin(), texts_.end(), [](const TextEntry& a, const TextEntry& b) {
            return a.last_used < b.last_used;
        });
    }
    // The slot is filled in and emptied of its old texture before rendering. If that fails, the
    // entry stands as a known failure, and the same text returns null without another attempt
    // until it is evicted.
    slot->text.assign(utf8);
    slot->px = px;
    slot->last_used = text_clock_;
    slot->texture.reset();
    slot->width = slot->height = 0;
    slot->ascent = 0;
    SDL_Surface* surface = render_line(utf8, px, slot->ascent);
    if (!surface) return nullptr;
    slot->texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    slot->width = surface->w;
    slot->height = surface->h;
    SDL_FreeSurface(surface);
    if (!slot->texture) return nullptr;
    SDL_SetTextureBlendMode(slot->texture.get(), SDL_BLENDMODE_BLEND);
    return slot;
}

void SdlPainter::draw_text(std::string_view utf8, Vec2 anchor, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0) return;
    int px = text_px(style.size_px);
    TextEntry* e = text(utf8, px);
    if (!e) return;
    Vec2 base = box_.to_window(anchor);
    float w = static_cast<float>(e->width);
    // The anchor lies on the baseline. For a text 80 px wide at x 200 the left edge is 200, 160 or
    // 120 for left, centre and right.
    float left = style.align == TextAlign::Left     ? base.x
                 : style.align == TextAlign::Center ? base.x - w * 0.5f
                                                    : base.x - w;
    SDL_FRect dst{left, base.y - static_cast<float>(e->ascent), w, static_cast<float>(e->height)};
    SDL_Color c = sdl_color(style.color);
    // Set on every draw, because one cached texture serves the same text in different colours.
    SDL_SetTextureColorMod(e->texture.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture.get(), c.a);
    render([&] { SDL_RenderCopyF(renderer_, e->texture.get(), nullptr, &dst); });
}

// Measures with the fonts and the rounded pixel size that drawing uses, then divides by the scale,
// so the result in game units agrees with what appears on screen.
Vec2 SdlPainter::measure_text(std::string_view utf8, float size_px) {
    int px = text_px(size_px);
    float scale = box_.scale > 0 ? box_.scale : 1.0f;
    text_scratch_.assign(utf8);
    float width = 0, height = 0;
    for (const TextRun& run : bidi_.split(text_scratch_)) {
        run_scratch_.assign(text_scratch_, run.begin, run.end - run.begin);
        TTF_Font* f = run_font(run_scratch_, run.right_to_left, px);
        // Without a font the guess is half the size per byte, not per character: 10 bytes at size
        // 20 give 100 by 20.
        if (!f) return {static_cast<float>(utf8.size()) * size_px * 0.5f, size_px};
        int w = 0, h = TTF_FontHeight(f);
        if (TTF_SizeUTF8(f, run_scratch_.c_str(), &w, &h) != 0) w = 0;
        width += static_cast<float>(w);
        height = std::max(height, static_cast<float>(h));
    }
    // No run gave a height, as for an empty text, so the Latin font's line height is used and the
    // line still takes up space.
    if (height == 0) {
        TTF_Font* f = font(px, TextScript::Latin, false);
        height = f ? static_cast<float>(TTF_FontHeight(f)) : size_px * scale;
    }
    return {width / scale, height / scale};
}

}  // namespace engine
