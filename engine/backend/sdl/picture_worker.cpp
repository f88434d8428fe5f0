/*
 * Loads pictures into SDL surfaces on a background thread. request() queues a job and wakes run(),
 * which takes the oldest one, calls load() with the mutex released, and stores the result for
 * take_done() to hand over. One mutex guards the queue, the results and both flags.
 */
#include "engine/backend/sdl/picture_worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/graphics/sprite_asset.h"

namespace engine {

void PictureWorker::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// thread_ is declared last in the class, so the mutex, queues and flags exist before run() touches
// them.
PictureWorker::PictureWorker() : thread_([this] { run(); }) {}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Queued jobs are dropped; a load already under way still finishes before join() returns.
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PictureWorker::request(std::string file, SpriteSource source, int width) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(file), source, width});
    }
    wake_.notify_one();
}

void PictureWorker::take_done(std::vector<Done>& out) {
    std::lock_guard lock(mutex_);
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void PictureWorker::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

PictureWorker::Done PictureWorker::load(const std::string& file, SpriteSource source, int width) {
    Done done{file, width, nullptr, {}};
    SDL_Surface* surface = nullptr;
    if (source == SpriteSource::Png) {
        surface = IMG_Load(file.c_str());
    } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        surface = IMG_LoadSizedSVG_RW(rw, width, 0);
        SDL_RWclose(rw);
    }
    done.surface.reset(surface);
    // Read here because SDL's error text belongs to the thread that failed.
    if (!surface) done.error = IMG_GetError();
    return done;
}

void PictureWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) {
            // SDL keeps an error message per thread; a thread it did not start must hand it back.
            lock.unlock();
            SDL_TLSCleanup();
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking: with the last job taken off, wait_idle() would otherwise see an
        // empty queue while that picture is still loading.
        busy_ = true;
        lock.unlock();
        Done done = load(job.file, job.source, job.width);
        lock.lock();
        done_.push_back(std::move(done));
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
