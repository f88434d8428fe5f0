#pragma once
// Rasterizes picture files on a thread of its own, so a picture first drawn in the middle of play (or at
// a new size) costs the frame nothing: the frame asks, draws what it has, and takes the pixels up once
// they are ready. Textures stay with the renderer's thread; this makes only surfaces.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

enum class SpriteSource;

class PictureWorker {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    // One finished request; a null surface comes with the reason.
    struct Done {
        std::string file;
        int width = 0;
        SurfacePtr surface;
        std::string error;
    };

    PictureWorker();
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Queues `file` at raster `width` (0: a PNG file at its own size). Requests run in order.
    void request(std::string file, SpriteSource source, int width);
    // Moves what has finished since the last call into `out` (appended). Never waits.
    void take_done(std::vector<Done>& out);
    // Waits until every request so far has finished (tests and screenshots).
    void wait_idle();

    // Loads one picture on the calling thread.
    static Done load(const std::string& file, SpriteSource source, int width);

private:
    struct Job {
        std::string file;
        SpriteSource source;
        int width;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
