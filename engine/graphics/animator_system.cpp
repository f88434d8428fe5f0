/*
 * Keeps parsed animator controllers in a map by name and steps the animators that register
 * themselves. Loading a folder passes each controller to add(), which stores it and hands the new
 * version to live animators using that name. An animator remembers its index in live_, so leaving
 * only nulls its slot. compact() closes those slots before and after the walk in advance(), not
 * during it, which keeps indices steady while events add or remove animators.
 */
#include "engine/graphics/animator_system.h"

#include <algorithm>
#include <system_error>

#include "engine/base/log.h"
#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/graphics/animation_parser.h"
#include "engine/graphics/animator.h"
#include "engine/scene/detail/scene_bookkeeping.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

AnimatorSystem::AnimatorSystem(SceneHost& host, ContentLibrary& content) : host_(&host), content_(&content) {}

// The check set by load() captures this, so it must be taken out here; the content library has to
// outlive this system.
AnimatorSystem::~AnimatorSystem() {
    if (checks_content_) content_->set_asset_check(AssetKind::Controller, nullptr);
}

void AnimatorSystem::load(const std::filesystem::path& dir, Log& log) {
    // From now on content naming a controller the catalogue lacks is reported.
    content_->set_asset_check(AssetKind::Controller,
                              [this](std::string_view name) { return find(name) != nullptr; });
    checks_content_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        log.warning("Animation folder not found: " + dir.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    auto it = std::filesystem::recursive_directory_iterator(
        dir, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // An error ends the walk early, but the files gathered so far are still loaded below.
    if (ec)
        log.warning("Animation folder could not be read completely: " + dir.string() + ": " + ec.message());
    // Directory order is the file system's; sorting makes duplicate handling repeatable.
    std::sort(files.begin(), files.end());

    ContentLibrary& content = *content_;
    SpriteCheck sprite_known = [&content](std::string_view name) {
        return content.asset_known(AssetKind::Sprite, name);
    };
    std::vector<std::string> loaded;
    for (const std::filesystem::path& file : files) {
        try {
            AnimatorController controller = read_controller_file(file, sprite_known);
            // Only names read by this call count as duplicates; a controller already in the
            // catalogue is replaced by add().
            if (std::find(loaded.begin(), loaded.end(), controller.name) != loaded.end()) {
                log.warning("Animator controller " + controller.name +
                            " is defined twice; keeping the first, " + "ignoring " + file.string());
                continue;
            }
            loaded.push_back(controller.name);
            add(std::move(controller));
        } catch (const ContentError& e) {
            log.error(e.what());
        }
    }
}

const AnimatorController* AnimatorSystem::find(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const AnimatorController> AnimatorSystem::share(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

void AnimatorSystem::add(AnimatorController controller) {
    // Copied first because the controller, name included, is moved away on the next line.
    std::string name = controller.name;
    auto shared = std::make_shared<const AnimatorController>(std::move(controller));
    controllers_.insert_or_assign(name, shared);
    // Indexed with the size read afresh, so the loop stays valid if rebinding makes animators
    // register or unregister.
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Animator* a = live_[i]; a && a->controller().name == name) a->rebind(shared);
}

std::vector<std::string> AnimatorSystem::names() const {
    std::vector<std::string> out;
    out.reserve(controllers_.size());
    for (const auto& [name, _] : controllers_) out.push_back(name);
    return out;
}

// Negative and NaN scales fail the comparison and become 0, so animators are stepped by no time.
void AnimatorSystem::set_time_scale(float scale) { time_scale_ = scale > 0 ? scale : 0; }

void AnimatorSystem::advance(Micros delta) {
    // The fraction of a microsecond is cut off: 16667 at scale 0.5 becomes 8333. Scale 1 skips the
    // trip through floating point.
    if (time_scale_ != 1) delta = static_cast<Micros>(static_cast<double>(delta) * time_scale_);
    // A switch can activate or deactivate objects, so animators may join or leave during the walk;
    // joiners are appended and start next frame, leavers leave a hole filled afterwards.
    if (has_holes_) compact();
    walking_ = true;
    // Animation events may destroy objects at once; their memory must outlast this walk.
    host_->bookkeeping().enter_hook();
    // Fixed before the walk so that joiners wait a frame; live_[i] is read by index because a
    // joiner can reallocate the vector.
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = live_[i];
        if (!a) continue;
        try {
            a->advance(delta);
        } catch (...) {
            host_->log().exception(std::current_exception(), "Animator of " + a->object().path());
        }
    }
    host_->bookkeeping().leave_hook();
    walking_ = false;
    if (has_holes_) compact();
}

void AnimatorSystem::register_animator(Animator& animator) {
    if (animator.live_slot_ >= 0) return;
    animator.live_slot_ = static_cast<int>(live_.size());
    live_.push_back(&animator);
    ++live_count_;
}

void AnimatorSystem::unregister_animator(Animator& animator) {
    if (animator.live_slot_ < 0) return;
    // Nulled rather than erased, so the slots stored in other animators and the index of a walk in
    // progress stay right.
    live_[static_cast<std::size_t>(animator.live_slot_)] = nullptr;
    animator.live_slot_ = -1;
    --live_count_;
    // Filled at the next advance, so taking down a whole scene stays linear.
    has_holes_ = true;
}

// Moves the remaining animators down in order and rewrites their slots: [A, null, B] becomes [A,
// B], and B's slot goes from 2 to 1.
void AnimatorSystem::compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Animator* a = live_[i];
        if (!a) continue;
        a->live_slot_ = static_cast<int>(out);
        live_[out++] = a;
    }
    live_.resize(out);
    has_holes_ = false;
}

}  // namespace engine
