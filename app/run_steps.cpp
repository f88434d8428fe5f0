/*
 * Carries out the steps a run goes through, from choosing the seed to the exit status, with each
 * step reading Options for itself. A step that can fail on user input returns the problem text,
 * and an empty optional means success, so the caller decides when to hand the text to fail. The
 * caller owns the trace stream and the pose sampler; the engine keeps only references to them
 * between attach_trace or start_pose_sampling and the end of the run.
 */
#include "app/run_steps.h"

#include <iostream>
#include <random>
#include <vector>

#include "engine/backend/headless/input_script.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/base/escaped_text.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/trace_pose.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include "app/options.h"
#include "app/trace_hooks.h"
#include "menus/lock_button_controller.h"
#include "minigames/hunt/shape_ui_controller.h"

namespace tapland {

namespace {
constexpr const char* default_scene = "Splash";
// A script is a few lines a person wrote; anything this large is not one.
constexpr std::size_t max_script_bytes = 16 * 1024 * 1024;
}  // namespace

int fail(const std::string& message) {
    // A message may quote a file name or text as given: bytes that are not UTF-8 are escaped.
    std::cerr << "tapland: " << engine::escaped_utf8(message) << "\n";
    return 1;
}

// The option is tested for presence, not for its value, so a given seed of 0 is still used.
std::uint64_t run_seed(const Options& options, RunKind kind) {
    if (options.seed) return *options.seed;
    if (kind == RunKind::Headless) return 1;
    std::random_device entropy;
    // Each draw gives 32 bits: one fills the upper half, the other the lower. The cast comes
    // before the shift because shifting a 32-bit value by 32 is undefined.
    return static_cast<std::uint64_t>(entropy()) << 32 | entropy();
}

std::optional<std::string> load_input_script(const Options& options,
                                             std::vector<engine::ScriptAction>& actions) {
    // Emptied first, so a run without a script, or one that fails to load, never keeps actions the
    // caller had before.
    actions.clear();
    if (options.input_file.empty()) return std::nullopt;
    engine::FileReadResult read = engine::read_file(options.input_file, max_script_bytes);
    if (read.status == engine::FileReadResult::Status::Absent)
        return "cannot read input script '" + options.input_file + "': no such file";
    if (read.status == engine::FileReadResult::Status::Failed)
        return "cannot read input script '" + options.input_file + "': " + read.error;
    try {
        // The assignment happens only once parsing has returned, so a ScriptError leaves the list
        // empty rather than half filled.
        actions = engine::parse_input_script(read.contents, options.input_file);
    } catch (const engine::ScriptError& e) {
        return e.what();
    }
    return std::nullopt;
}

std::optional<std::string> open_trace_file(const Options& options, std::ofstream& out) {
    if (options.trace_file.empty()) return std::nullopt;
    // Truncation happens here, at opening: an earlier trace of the same name is gone even if the
    // run fails later.
    out.open(options.trace_file, std::ios::trunc);
    if (!out) return "cannot write trace file '" + options.trace_file + "'";
    return std::nullopt;
}

// The sink holds the stream by reference, so the stream must outlive the engine's last trace
// record. The hooks are connected without a file too, since other sinks may be listening.
void attach_trace(engine::Engine& engine, std::ofstream& out) {
    if (out.is_open())
        engine.trace().add_sink([&out](const engine::TraceFields& line) { out << line.dump() << '\n'; });
    connect_trace(engine);
}

std::unique_ptr<engine::PoseSampler> start_pose_sampling(engine::Engine& engine, const Options& options) {
    if (options.trace_poses.empty()) return nullptr;
    auto sampler =
        std::make_unique<engine::PoseSampler>(engine, options.trace_poses, options.trace_poses_every);
    sampler->sample();
    // The hook keeps a bare pointer while the caller owns the sampler; finish_run clears the hook
    // before the sampler may go.
    engine.set_frame_end_hook([s = sampler.get()] { s->sample(); });
    return sampler;
}

void start_stats(engine::Engine& engine, const Options& options,
                 engine::FrameStats::AllocationCount allocations) {
    if (options.stats) engine.stats().start(allocations);
}

std::optional<std::string> load_first_scene(engine::Engine& engine, const Options& options) {
    std::string scene = options.scene.empty() ? default_scene : options.scene;
    if (!engine.content().scene(scene)) {
        std::string known;
        // The separator goes before each name but the first, giving "A, B" for two scenes.
        for (auto& n : engine.content().scene_names()) known += (known.empty() ? "" : ", ") + n;
        return "scene '" + scene + "' is not in the content (scenes: " + known + ")";
    }
    // A scene that is known by name can still throw while loading; that becomes problem text like
    // the unknown name above.
    try {
        engine.load_scene(scene);
    } catch (const std::exception& e) {
        return "cannot load scene '" + scene + "': " + e.what();
    }
    return std::nullopt;
}

namespace {

// Every canvas of the loaded scenes, the child lock and the hunt's question, so that the picture shows
// the scene alone.
void hide_controls(engine::Engine& engine) {
    // Objects are gathered first and switched off afterwards, so the walk is over before any of
    // them changes. One object may be listed twice, which only repeats the same switch.
    std::vector<engine::SceneObject*> controls;
    engine.for_each_object([&](engine::SceneObject& o) {
        if (!o.active_self()) return;
        if (o.get_component<engine::Canvas>() || o.get_component<ShapeUiController>()) controls.push_back(&o);
        if (o.get_component<LockButtonController>()) {
            // Climbs from the lock button to its topmost parent, so the whole tree the button sits
            // in is hidden, not the button alone.
            engine::Transform* root = &o.transform();
            while (root->parent()) root = root->parent();
            controls.push_back(&root->object());
        }
    });
    for (engine::SceneObject* o : controls) o->set_active(false);
}

}  // namespace

int finish_run(engine::Engine& engine, const Options& options, std::ofstream& trace,
               const engine::PoseSampler* poses) {
    // Comes first because the hook may point at the sampler, which the caller can destroy before
    // the engine.
    engine.set_frame_end_hook(nullptr);
    if (poses)
        for (const std::string& name : poses->never_found())
            engine.log().warning("--trace-poses: no object named '" + name + "' during the run");
    if (options.stats) engine.stats().write_report(std::cout);
    if (!options.screenshot_file.empty()) {
        // This changes the live scene and nothing is switched back on, so it belongs at the end of
        // a run, after the statistics are written.
        if (options.screenshot_without_ui) hide_controls(engine);
        engine::Result<void> shot =
            engine::render_screenshot(engine, engine.screen_size(), options.screenshot_file);
        if (!shot) return fail("screenshot: " + shot.error());
    }
    // Lines may still sit in the stream's buffer; flushing makes a full disk show before the state
    // is tested. Stream errors stick, so a line that failed earlier is caught too.
    trace.flush();
    if (trace.is_open() && !trace) return fail("writing the trace file failed");
    return 0;
}

}  // namespace tapland
