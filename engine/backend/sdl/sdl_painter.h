#pragma once
// The window backend's painter over an SDL_Renderer: pictures rasterized at the size they are drawn
// and cached, triangles through SDL_RenderGeometry, text through SDL2_ttf (HarfBuzz shaping) with the
// directions of mixed Arabic and Latin lines from FriBidi.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backend/sdl/bidi_runs.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/picture_worker.h"
#include "engine/backend/sdl/text_script.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/sprite_asset.h"

namespace engine {

class Log;

// The pixel width at which a vector picture that must cover `needed_px` is rasterized: the smallest
// step of 32, 48, 64, 96, ... 2048 at or above it (the largest step above that), so a picture drawn
// at slowly changing sizes reuses one texture.
int svg_raster_size(float needed_px);

std::filesystem::path default_font_file();
// DejaVu Sans has no Devanagari letters; Hindi labels use this one.
std::filesystem::path devanagari_font_file();

class SdlPainter final : public Painter {
public:
    // `renderer` and `log` must outlive the painter. The letterbox starts as the whole output.
    SdlPainter(SDL_Renderer* renderer, Log& log, std::filesystem::path font_file = default_font_file());
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Where the game's picture lies on the render target (output pixels); set it before each frame.
    void set_letterbox(const Letterbox& box);
    const Letterbox& letterbox() const { return box_; }

    void clear(Color background) override;
    void draw_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners, Color tint) override;
    // Rasterizes the picture at the size draw_sprite would want for these corners.
    void prepare_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners) override;
    void draw_triangles(const SpriteAsset* texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) override;
    // Keeps one streaming texture per image and uploads only the rect that changed since the last frame.
    void draw_image(const PixelImage& image, const std::array<Vec2, 4>& corners) override;
    void draw_text(std::string_view utf8, Vec2 anchor, const TextStyle& style) override;
    Vec2 measure_text(std::string_view utf8, float size_px) override;

    // A picture drawn for the first time, or at a size not rasterized yet, goes to a worker thread:
    // until it is ready the frame draws the nearest size it has, or nothing. Off by default (a
    // screenshot wants every picture in its one frame); the window turns it on. Pictures readied
    // through prepare_sprite are made at once either way.
    void rasterize_on_worker(bool on);
    // Waits for the worker's pictures and takes them up (tests).
    void finish_rasterizing();

    std::size_t cached_pictures() const { return pictures_.size(); }
    // Pictures rasterized on the drawing thread while drawing (not readied ahead): each a stall.
    std::size_t pictures_made_while_drawing() const { return made_while_drawing_; }
    // Pictures the worker has made and the painter has taken up.
    std::size_t pictures_from_worker() const { return from_worker_; }
    // Pictures drawn at a size not rasterized yet, waiting for their turn at the start of a frame.
    std::size_t waiting_pictures() const { return waiting_.size(); }
    std::size_t cached_texts() const { return texts_.size(); }
    // Off by default: the CPU time this thread has spent in SDL's drawing calls since it was turned on,
    // so a benchmark can tell the renderer's own cost from the frame's.
    void time_renderer(bool on) { time_renderer_ = on; }
    std::uint64_t renderer_nanoseconds() const { return renderer_ns_; }
    std::size_t cached_images() const { return images_.size(); }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

    // A picture file at one raster width (0 for PNG files, which load at their own size).
    struct PictureKey {
        std::string file;
        int width = 0;
    };
    struct PictureKeyView {
        std::string_view file;
        int width = 0;
    };
    struct PictureKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            int c = std::string_view(a.file).compare(std::string_view(b.file));
            return c != 0 ? c < 0 : a.width < b.width;
        }
    };
    // A rendered line of text in white; its colour comes from the colour mod when drawn.
    struct TextEntry {
        std::string text;
        int px = 0;
        TexturePtr texture;
        int width = 0;
        int height = 0;
        int ascent = 0;  // of the font it was rendered with, so drawing needs no font lookup
        std::uint64_t last_used = 0;
    };

    // The raster width draw_sprite wants for a picture over these corners.
    float needed_width(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners) const;
    // Null when the picture cannot be loaded (logged once) or is a shape. A picture already rasterized
    // at another width stands in for a new width, which is queued instead of made in the middle of
    // the frame; only a picture with no texture at all is rasterized on the spot.
    // `waiting` (when given) tells whether a null result is a picture still being made.
    SDL_Texture* picture(const SpriteAsset& sprite, float needed_width_px, bool* waiting = nullptr);
    // Textures of up to `most` of the pictures the worker has finished; the rest wait for the next call.
    void take_rasterized(std::size_t most = static_cast<std::size_t>(-1));
    static constexpr std::size_t pictures_taken_per_frame = 2;
    SDL_Texture* rasterized(const SpriteAsset& sprite, int width);
    // The cached texture of the file nearest in width (the smallest one above it, else the largest).
    SDL_Texture* stand_in(const std::string& file, int width) const;
    // Rasterizes queued pictures until the frame's share of time for it is used.
    void rasterize_waiting();
    TexturePtr load_picture(const SpriteAsset& sprite, int width);
    // The font for runs of `script` at `px`, with its shaping script and direction set.
    TTF_Font* font(int px, TextScript script, bool right_to_left);
    // The font of one run of a line.
    TTF_Font* run_font(std::string_view run, bool right_to_left, int px);
    TextEntry* text(std::string_view utf8, int px);
    // The line drawn in white: its runs side by side on one baseline; null when nothing can be drawn.
    SDL_Surface* render_line(std::string_view utf8, int px, int& ascent);
    int text_px(float size_px) const;
    SDL_Vertex to_sdl(const Vertex& v) const;
    void draw_geometry(SDL_Texture* texture, std::span<const int> indices);
    // Cuts triangles too large for SDL's software rasterizer into pieces first.
    void draw_in_pieces(SDL_Texture* texture, std::span<const int> indices, float max_area);

    // Runs one of SDL's drawing calls, timed when asked to.
    template <class F>
    void render(F&& call);

    SDL_Renderer* renderer_;
    Log* log_;
    bool time_renderer_ = false;
    std::uint64_t renderer_ns_ = 0;
    std::filesystem::path font_file_;
    Letterbox box_;
    std::map<PictureKey, TexturePtr, PictureKeyLess> pictures_;  // null entries: failed loads
    // A copy of what loading needs: the catalogue entry may change or go before the next frame.
    struct Waiting {
        SpriteAsset sprite;
        int width;
    };
    std::vector<Waiting> waiting_;
    std::unique_ptr<PictureWorker> worker_;
    std::set<PictureKey, PictureKeyLess> requested_;  // with the worker, not back yet
    std::vector<PictureWorker::Done> finished_;
    std::size_t made_while_drawing_ = 0;
    std::size_t from_worker_ = 0;
    std::filesystem::path devanagari_font_file_;
    struct FontKey {
        int px = 0;
        TextScript script = TextScript::Latin;
        bool right_to_left = false;
        // NOLINTNEXTLINE(modernize-use-nullptr): the defaulted <=> compares with a literal 0
        auto operator<=>(const FontKey&) const = default;
    };
    std::map<FontKey, FontPtr> fonts_;  // null entries: failed loads
    BidiRuns bidi_;
    std::vector<TextEntry> texts_;
    std::uint64_t text_clock_ = 0;
    struct ImageEntry {
        TexturePtr texture;
        std::uint64_t generation = 0;
        std::weak_ptr<const void> alive;
    };
    std::map<std::uint64_t, ImageEntry> images_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> split_vertices_;
    std::vector<int> split_indices_;
    bool refused_large_geometry_ = false;
    bool software_ = false;  // the renderer rasterizes on the CPU
    std::string text_scratch_;
    std::string run_scratch_;
    bool ttf_started_ = false;
};

}  // namespace engine
