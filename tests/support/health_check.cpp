#include "support/health_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/backend/headless/scripted_input.h"
#include "engine/base/ref.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/chicks/small_chick_controller.h"
#include "creatures/sea/sea_nemo_controller.h"
#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"
#include "scenery/vehicles/vehicle_controller.h"

#include "support/simulation.h"

#include "kit/entity_base.h"

namespace tapland::testing {

namespace {

// What may leave the screen: by the registered names of the components that make something a leaver
// (on the object or any parent). New leavers are one more name here.
const std::set<std::string, std::less<>> leaver_types = {
    "VehicleController",
    "FlyingObjectController",
    "BaloonWithBasketController",
    "KiteController",
    "RocketController",
    "BeeController",
    "RandomMovement",
    "SmallChickController",
    "FallingFruitController",
    "FallingFruitControllerLocal",
    "FallingDownPhisics",
    "FallingDownPhisicsLocal",
    "BalloonController",
    "BaloonController",
    "CloudController",
    "CloudRainController",
    "CloudWithSnowController",
    "SunController",
    "MoonController",
    "WormController",
    "SnailController",
    "BackgroundWalker",
    "BackgroundObjectController",
    "BatController",
    "OstrichController",
    "SpiderController",
    "ShapeBigController",
    "ShapeSmallController",
    "ShapeSelectableController",
    // The hunt's presentation slides in over the world and away below it.
    "ShapeUiController",
    "JellyCloudController",
    "SoftBody",
    // Wanderers (butterflies) turn back once their centre is past the view's edge.
    "RandomMovement",
};

// Props that hang or stand where they are placed and move only when a tap moves them.
const std::set<std::string, std::less<>> standing_types = {
    "FallingFruitController", "FallingFruitControllerLocal", "PhotoFrameController", "BallController",
    "MillController",
};

// Not world things: the grown-ups' lock in its corner, the finger hint that answers every touch, and the
// hunt's presentation, which slides in over the world and away again (up when play comes back to it).
const std::set<std::string, std::less<>> overlay_types = {"LockButtonController", "FingerController",
                                                          "ShapeUiController"};

// Things a Part lets answer a tap while drawn nowhere (the fruit copy waiting to appear on its tree).
const std::set<std::string, std::less<>> hidden_touchable_types = {
    "FallingFruitController",
    "FallingFruitControllerLocal",
    "FallingDownPhisics",
    "FallingDownPhisicsLocal",
};

constexpr double check_every = 1.0;
constexpr float drift_limit = 0.05f;
// A touch within this of an object's collider counts as touching it.
constexpr float touch_margin = 0.4f;
// After a touch, a prop is left alone this long, then measured from where it came to rest.
constexpr double settle_seconds = 12;
// A leaver gone from view this long, and still there, has not come back.
constexpr double away_limit = 60;
constexpr int leak_allowance = 10;

// The path with its running numbers taken out: what kind of thing it is.
std::string kind_of(std::string path) {
    std::erase_if(path, [](char c) { return c >= '0' && c <= '9'; });
    return path;
}

bool has_type(const engine::SceneObject& o, const std::set<std::string, std::less<>>& types) {
    for (const auto& c : o.components())
        if (!c->destroyed() && types.contains(c->type_name())) return true;
    return false;
}

bool self_or_parent_has(const engine::SceneObject& o, const std::set<std::string, std::less<>>& types) {
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (has_type(*at, types)) return true;
    return false;
}

// A background walker is its animator's controller, not a component: one that walked in while the world
// settled (a finger lifted on the yard as the world loaded) is there at the start and leaves like the rest.
bool is_leaver(const engine::SceneObject& o) {
    if (self_or_parent_has(o, leaver_types)) return true;
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (const auto* animator = at->get_component<engine::Animator>();
            animator && animator->controller().name == "BackgroundWalker")
            return true;
    return false;
}

std::optional<engine::Bounds2> collider_box(const engine::SceneObject& o) {
    std::optional<engine::Bounds2> box;
    for (const auto& c : o.components()) {
        auto* collider = dynamic_cast<const engine::Collider*>(c.get());
        if (!collider || c->destroyed() || !collider->enabled()) continue;
        engine::Bounds2 b = collider->world_bounds();
        if (!box) {
            box = b;
        } else {
            box->min = {std::min(box->min.x, b.min.x), std::min(box->min.y, b.min.y)};
            box->max = {std::max(box->max.x, b.max.x), std::max(box->max.y, b.max.y)};
        }
    }
    return box;
}

bool overlaps(const engine::Bounds2& a, const engine::Bounds2& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

engine::Bounds2 grown(engine::Bounds2 b, float by) {
    return {{b.min.x - by, b.min.y - by}, {b.max.x + by, b.max.y + by}};
}

// Drawn somewhere on screen: an enabled renderer of the object or its children overlaps the view.
// Null: it draws nothing at all (a sound player, a dispatcher), so it cannot be unseen.
std::optional<bool> drawn_on_screen(engine::SceneObject& o, const engine::Bounds2& view) {
    bool draws = false;
    bool seen = false;
    o.walk([&](engine::SceneObject& part) {
        for (const auto& c : part.components()) {
            auto* r = dynamic_cast<engine::Renderer*>(c.get());
            if (!r || c->destroyed()) continue;
            draws = true;
            if (r->is_active_and_enabled() && !part.hidden() && overlaps(r->world_bounds(), view))
                seen = true;
        }
    });
    if (!draws) return std::nullopt;
    return seen;
}

struct Touch {
    double time;
    engine::Vec2 world;
};

struct Tracked {
    engine::Ref<engine::SceneObject> object;
    std::string path;
    bool leaver = false;
    bool standing = false;
    engine::Vec2 home{};
    double last_touch = -1e9;
    double away_since = -1;
    double rebaseline_at = -1;
    bool homed = false;
};

// A tap aimed at a free creature, waiting for its answer.
struct JudgedTap {
    engine::Ref<engine::SceneObject> creature;
    std::string path;
    double time;
    std::int64_t until_frame;
    engine::Vec3 position{};
    // Its own turn (a spin answers: the lifebuoy's click is silent within a second of the last).
    engine::Quat turn{};
    // Where the finger came down, in the world and on the screen.
    engine::Vec2 world{};
    engine::Vec2 screen{};
    // Another object that answers for it.
    const char* answered_by = nullptr;
    // Its own click sound: played through a throw-away "sound" object at the root, so known by the clip.
    std::string own_clip{};
    // About when the finger lifts.
    std::int64_t lift_frame = 0;
    // What lay under the finger as it lifted, and in which frame.
    std::vector<std::string> lift_hits{};
    std::int64_t lift_seen = -1;
    bool answered = false;
};

struct ChickWatch {
    std::deque<float> speeds;  // |vx| of the last samples
};

class Toddler {
public:
    Toddler(engine::Engine& engine, engine::ScriptedInput& input, std::uint64_t seed, int fps)
        : engine_(&engine), input_(&input), random_(seed * 7919 + 17), fps_(fps) {}

    // Plays this frame's share; `now` is the start of the frame about to run.
    void step(engine::Micros now, std::vector<engine::Vec2>& aimed_points,
              std::vector<std::pair<engine::Micros, engine::Vec2>>& lifts);
    const std::string& script() const { return script_; }
    int gestures() const { return gestures_; }
    // The world points touched since the last call.
    std::vector<Touch> take_touches() { return std::exchange(touches_, {}); }
    // A creature picked for an aimed single tap this frame, with its point.
    engine::SceneObject* aimed_creature() const { return aimed_.get(); }
    engine::Vec2 aimed_point() const { return aimed_point_; }
    engine::Micros aimed_lift() const { return aimed_lift_; }
    void clear_aim() { aimed_ = nullptr; }
    // Every finger still down lifts now, and the rest of the played gestures are dropped.
    void release_all(engine::Micros now);
    bool fingers_free(engine::Micros now) const {
        return std::ranges::all_of(free_at_, [&](engine::Micros t) { return t <= now; });
    }

private:
    float chance() { return std::uniform_real_distribution<float>(0, 1)(random_); }
    engine::Vec2 open_point() {
        const engine::Vec2 size = engine_->screen_size();
        return {std::uniform_real_distribution<float>(0, size.x)(random_),
                std::uniform_real_distribution<float>(0, size.y)(random_)};
    }
    std::optional<std::pair<engine::SceneObject*, engine::Vec2>> object_point();
    void add(engine::ScriptVerb verb, engine::Micros at, int finger, engine::Vec2 p);
    void tap(int finger, engine::Micros at, engine::Vec2 p, engine::Micros hold);
    int free_finger(engine::Micros now);

    engine::Engine* engine_;
    engine::ScriptedInput* input_;
    std::mt19937_64 random_;
    int fps_;
    std::array<engine::Micros, 10> free_at_{};
    std::string script_;
    std::vector<Touch> touches_;
    int gestures_ = 0;
    engine::Ref<engine::SceneObject> aimed_;
    engine::Vec2 aimed_point_{};
    engine::Micros aimed_lift_ = 0;
};

void Toddler::add(engine::ScriptVerb verb, engine::Micros at, int finger, engine::Vec2 p) {
    engine::ScriptAction a;
    a.verb = verb;
    a.time = at;
    a.finger = finger;
    a.from = p;
    input_->add(a);
    char line[96];
    if (verb == engine::ScriptVerb::Cancel) {
        std::snprintf(line, sizeof line, "%.6f cancel %d\n", static_cast<double>(at) / 1e6, finger);
        script_ += line;
        return;
    }
    const char* word = verb == engine::ScriptVerb::Down   ? "down"
                       : verb == engine::ScriptVerb::Move ? "move"
                                                          : "up";
    std::snprintf(line, sizeof line, "%.6f %s %d %.1f %.1f\n", static_cast<double>(at) / 1e6, word, finger,
                  static_cast<double>(p.x), static_cast<double>(p.y));
    script_ += line;
    if (engine::Camera* camera = engine_->main_camera()) {
        const engine::Vec3 w = camera->screen_to_world({p.x, p.y, 0});
        touches_.push_back({static_cast<double>(at) / 1e6, {w.x, w.y}});
    }
}

void Toddler::tap(int finger, engine::Micros at, engine::Vec2 p, engine::Micros hold) {
    add(engine::ScriptVerb::Down, at, finger, p);
    add(engine::ScriptVerb::Up, at + hold, finger, p);
}

void Toddler::release_all(engine::Micros now) {
    for (int f = 0; f < 10; ++f) {
        if (free_at_[static_cast<std::size_t>(f)] <= now) continue;
        add(engine::ScriptVerb::Cancel, now, f, {});
        free_at_[static_cast<std::size_t>(f)] = now;
    }
}

int Toddler::free_finger(engine::Micros now) {
    for (int f = 0; f < 10; ++f)
        if (free_at_[static_cast<std::size_t>(f)] <= now) return f;
    return -1;
}

std::optional<std::pair<engine::SceneObject*, engine::Vec2>> Toddler::object_point() {
    // The scene's own tappable things: whatever is active with a collider whose centre is on screen.
    std::vector<engine::SceneObject*> candidates;
    const engine::Vec2 size = engine_->screen_size();
    engine_->for_each_object([&](engine::SceneObject& o) {
        if (!o.active_in_hierarchy() || !o.get_component<engine::Collider>()) return;
        candidates.push_back(&o);
    });
    std::shuffle(candidates.begin(), candidates.end(), random_);
    for (engine::SceneObject* o : candidates) {
        auto point = engine::screen_point_of_object(*engine_, o->path());
        if (!point || point->x < 0 || point->y < 0 || point->x > size.x || point->y > size.y) continue;
        return std::make_pair(o, *point);
    }
    return std::nullopt;
}

void Toddler::step(engine::Micros now, std::vector<engine::Vec2>& /*aimed_points*/,
                   std::vector<std::pair<engine::Micros, engine::Vec2>>& /*lifts*/) {
    // About one and a half gestures a second, whatever the frame rate.
    if (chance() >= 1.5f / static_cast<float>(fps_)) return;
    const int finger = free_finger(now);
    if (finger < 0) return;
    const float pick = chance();
    const bool on_object = chance() < 0.75f;
    engine::Vec2 p = open_point();
    engine::SceneObject* target = nullptr;
    if (on_object) {
        if (auto hit = object_point()) {
            target = hit->first;
            p = hit->second;
        }
    }
    auto ms = [](int v) { return engine::millis(v); };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); };
    engine::Micros busy_until = now;
    ++gestures_;
    if (pick < 0.45f) {
        const engine::Micros hold = ms(between(40, 160));
        tap(finger, now, p, hold);
        busy_until = now + hold + ms(50);
        // Judged only well after every lift: a finger down again within a swipe's break allowance
        // (250 ms) rightly continues that swipe.
        if (target && fingers_free(now - ms(300))) {
            aimed_ = engine::Ref<engine::SceneObject>(target);
            aimed_point_ = p;
            aimed_lift_ = now + hold;
        }
    } else if (pick < 0.65f) {
        tap(finger, now, p, ms(between(40, 90)));
        tap(finger, now + ms(between(150, 220)), p, ms(between(40, 90)));
        busy_until = now + ms(400);
    } else if (pick < 0.78f) {
        const engine::Micros hold = ms(between(400, 2500));
        add(engine::ScriptVerb::Down, now, finger, p);
        std::normal_distribution<float> jitter(0, 4);
        for (engine::Micros t = ms(200); t < hold; t += ms(200))
            add(engine::ScriptVerb::Move, now + t, finger, {p.x + jitter(random_), p.y + jitter(random_)});
        add(engine::ScriptVerb::Up, now + hold, finger, p);
        busy_until = now + hold + ms(50);
    } else if (pick < 0.93f) {
        const engine::Vec2 to = chance() < 0.5f ? open_point()
                                                : engine::Vec2{p.x + static_cast<float>(between(-600, 600)),
                                                               p.y + static_cast<float>(between(-500, 500))};
        const int steps = between(4, 30);
        const engine::Micros frame = engine::seconds_to_micros(1.0 / fps_);
        add(engine::ScriptVerb::Down, now, finger, p);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            add(engine::ScriptVerb::Move, now + frame * i, finger,
                {p.x + (to.x - p.x) * k, p.y + (to.y - p.y) * k});
        }
        add(engine::ScriptVerb::Up, now + frame * (steps + 1), finger, to);
        busy_until = now + frame * (steps + 2);
    } else {
        // Both hands on the glass: every free finger near one spot, lifted at slightly different times.
        const engine::Vec2 size = engine_->screen_size();
        for (int f = 0; f < 10; ++f) {
            if (free_at_[static_cast<std::size_t>(f)] > now) continue;
            const engine::Vec2 q{std::clamp(p.x + static_cast<float>(between(-350, 350)), 0.0f, size.x),
                                 std::clamp(p.y + static_cast<float>(between(-250, 250)), 0.0f, size.y)};
            const engine::Micros hold = ms(between(60, 400));
            tap(f, now, q, hold);
            free_at_[static_cast<std::size_t>(f)] = now + hold + ms(50);
        }
        return;
    }
    free_at_[static_cast<std::size_t>(finger)] = busy_until;
}

// Busy in its own way, beyond the base's flag: then a tap may rightly go unanswered.
bool busy(engine::SceneObject& o, EntityBase& creature) {
    if (creature.IsRunning && creature.OnlyOneOnimationAtOnce) return true;
    // Swiped, not tapped.
    if (has_type(o, {"SunController", "MoonController"})) return true;
    if (auto* fish = o.get_component<SeaNemoController>(); fish && fish->IsReturning()) return true;
    return false;
}

// A touch beside where a swipe just lifted is that finger coming back: it goes on with the swipe.
bool continues_a_swipe(engine::Engine& e, engine::Vec3 screen) {
    bool continues = false;
    e.for_each_object([&](engine::SceneObject& o) {
        if (auto* inspector = o.get_component<TouchInspector>();
            inspector && inspector->is_active_and_enabled())
            continues = continues || inspector->ContinuesHeldBackSwipe(screen);
    });
    return continues;
}

class Checker {
public:
    Checker(const HealthCheckOptions& options, Simulation& sim) : options_(options), sim_(&sim) {}

    void start();
    void after_frame();
    void every_second(double t);
    void judge_tap(engine::SceneObject& creature, engine::Vec2 screen, engine::Micros lift);
    void note_touches(std::vector<Touch> touches) {
        for (Touch& t : touches) recent_touches_.push_back(t);
    }
    HealthReport& report() { return report_; }

private:
    void found(double t, const std::string& object, const std::string& invariant, const std::string& detail);
    engine::Bounds2 view() const {
        engine::Camera* camera = sim_->engine().main_camera();
        return camera ? camera->world_view() : engine::Bounds2{{-1e9f, -1e9f}, {1e9f, 1e9f}};
    }
    int count_objects(std::map<std::string, int>* kinds = nullptr) const {
        int n = 0;
        sim_->engine().for_each_object([&](engine::SceneObject& o) {
            ++n;
            if (kinds) ++(*kinds)[kind_of(o.path())];
        });
        return n;
    }
    // The kinds that grew most since the reference count.
    std::string growth() const {
        std::map<std::string, int> now;
        count_objects(&now);
        std::vector<std::pair<int, std::string>> grew;
        for (const auto& [kind, n] : now) {
            auto it = kinds_at_reference_.find(kind);
            const int before = it == kinds_at_reference_.end() ? 0 : it->second;
            if (n > before) grew.push_back({n - before, kind});
        }
        std::ranges::sort(grew, std::greater<>());
        std::string s;
        for (std::size_t i = 0; i < grew.size() && i < 4; ++i)
            s += (i ? ", " : "") + grew[i].second + " +" + std::to_string(grew[i].first);
        return s;
    }
    void check_tracked(double t, const engine::Bounds2& view);
    void check_new_leavers(double t, const engine::Bounds2& view);
    void check_chicks(double t);
    void check_vehicles(double t);
    void scan_trace();
    void note_bumps();
    void refresh_movers();

    HealthCheckOptions options_;
    Simulation* sim_;
    HealthReport report_;
    std::vector<Tracked> tracked_;
    std::set<const engine::SceneObject*> initial_;
    std::map<std::string, double> away_;  // copies gone from view: since when
    std::set<std::pair<std::string, std::string>> reported_;
    std::vector<Touch> recent_touches_;
    std::vector<engine::Ref<engine::Collider>> movers_;
    std::vector<JudgedTap> judged_;
    std::map<const engine::SceneObject*, ChickWatch> chicks_;
    std::map<const engine::SceneObject*, std::pair<engine::Vec2, double>> vehicles_;
    // Where fingers lifted (world points), by frame: what answers a lift must lie under one.
    std::map<std::int64_t, std::vector<engine::Vec2>> lifts_;
    std::size_t trace_read_ = 0;
    double last_presentation_ = -1e9;
    std::map<std::string, int> kinds_at_reference_;
    int reference_count_ = -1;
    // When each copy was first seen, for telling lasting copies from passing ones.
    std::map<const engine::SceneObject*, std::pair<engine::Ref<engine::SceneObject>, double>> born_;
    double reference_time_ = 60;
};

void Checker::found(double t, const std::string& object, const std::string& invariant,
                    const std::string& detail) {
    if (!reported_.insert({object, invariant}).second) return;
    report_.findings.push_back({t, object, invariant, detail});
}

void Checker::start() {
    tracked_.clear();
    initial_.clear();
    away_.clear();
    judged_.clear();
    chicks_.clear();
    vehicles_.clear();
    recent_touches_.clear();
    trace_read_ = sim_->trace().size();
    reference_count_ = -1;
    born_.clear();
    const double now = static_cast<double>(sim_->engine().clock().now()) / 1e6;
    // The count of a world a minute into play is the yardstick; shorter runs keep no count.
    reference_time_ = now + 60;
    const engine::Bounds2 v = view();
    // What play made while the world settled (a walker that a stray lift on the way back in called) is
    // a copy, judged as copies are, not a placed thing.
    const auto& lines = sim_->trace();
    std::size_t loaded = lines.size();
    while (loaded > 0 &&
           !(lines[loaded - 1]["kind"] == "scene" && lines[loaded - 1]["phase"] == "load-start"))
        --loaded;
    std::set<std::string> made;
    for (std::size_t i = loaded; i < lines.size(); ++i)
        if (lines[i]["kind"] == "object" && (lines[i]["op"] == "create" || lines[i]["op"] == "rename"))
            made.insert(lines[i]["path"].get<std::string>());
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        if (made.contains(o.path())) return;
        initial_.insert(&o);
        if (!o.active_in_hierarchy() || o.layer() != 0 || self_or_parent_has(o, overlay_types)) return;
        auto box = collider_box(o);
        if (!box || !v.contains(box->center())) return;
        Tracked t;
        t.object = engine::Ref<engine::SceneObject>(&o);
        t.path = o.path();
        t.leaver = is_leaver(o);
        t.standing = has_type(o, standing_types);
        const engine::Vec3 p = o.transform().position();
        t.home = {p.x, p.y};
        tracked_.push_back(std::move(t));
    });
    refresh_movers();
}

void Checker::judge_tap(engine::SceneObject& creature, engine::Vec2 screen, engine::Micros lift) {
    // Judged only where the touch inspector itself would pick this creature, while it is free.
    auto* entity = creature.get_component<EntityBase>();
    if (!entity || !entity->is_active_and_enabled() || busy(creature, *entity)) return;
    // While the hunt's presentation is up over the world, it takes the taps.
    bool presenting = false;
    const engine::Bounds2 v = view();
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        if (presenting || !o.active_in_hierarchy() || !has_type(o, {"ShapeUiController"})) return;
        if (auto box = collider_box(o); box && overlaps(*box, v)) presenting = true;
    });
    if (presenting) return;
    const std::vector<int> hits = TouchInspector::GetHitsNamesTaggable({screen.x, screen.y, 0}, true);
    if (!TouchInspectorHelper::IsTouchTarget(hits, creature.transform().instance_id())) return;
    if (continues_a_swipe(sim_->engine(), {screen.x, screen.y, 0})) return;
    const auto frame = sim_->engine().clock().frame();
    const std::int64_t lift_frames = (lift - sim_->next_frame_time()) * options_.fps / 1000000 + 2;
    judged_.push_back({engine::Ref<engine::SceneObject>(&creature), creature.path(),
                       static_cast<double>(sim_->next_frame_time()) / 1e6,
                       frame + lift_frames + options_.fps * 2, creature.transform().position()});
    judged_.back().screen = screen;
    if (engine::Camera* camera = sim_->engine().main_camera()) {
        const engine::Vec3 w = camera->screen_to_world({screen.x, screen.y, 0});
        judged_.back().world = {w.x, w.y};
    }
    judged_.back().own_clip = entity->OnClickSound.name;
    judged_.back().turn = creature.transform().local_rotation();
    judged_.back().lift_frame = frame + lift_frames - 2;
    // A small shape answers through the presentation, and is rightly ignored while one shows.
    if (has_type(creature, {"ShapeSmallController"})) {
        if (static_cast<double>(sim_->next_frame_time()) / 1e6 - last_presentation_ < 12) {
            judged_.pop_back();
            return;
        }
        judged_.back().answered_by = "ShapeUI";
    }
    ++report_.judged_taps;
}

void Checker::scan_trace() {
    const auto& lines = sim_->trace();
    const engine::Bounds2 v = view();
    for (; trace_read_ < lines.size(); ++trace_read_) {
        const auto& line = lines[trace_read_];
        const std::string kind = line["kind"].get<std::string>();
        // Making something is an answer: the presentation's stamps and rewards, a bed's new flowers.
        if (kind == "object" && line["op"] == "create") {
            const std::string made = line["path"].get<std::string>();
            const engine::SceneObject* thing = sim_->engine().find(made);
            for (JudgedTap& j : judged_) {
                if (j.path == "ShapeUI" || made.starts_with(j.path + "/")) j.answered = true;
                // Or made where the finger was (a flower grown at the tap).
                if (thing) {
                    const engine::Vec3 at = thing->transform().position();
                    if (std::hypot(at.x - j.world.x, at.y - j.world.y) < 1.5f) j.answered = true;
                }
            }
        }
        // The finger's lift, seen by the touch inspector: what lay under it then.
        if (kind == "touch" && line["phase"] == "Ended") {
            const std::int64_t at = line["frame"].get<std::int64_t>();
            for (JudgedTap& j : judged_) {
                if (!j.creature || at < j.lift_frame - 1 || at > j.lift_frame + 3 ||
                    std::count(line["start"].begin(), line["start"].end(), j.creature->path()) == 0)
                    continue;
                // Something else came under the finger by the lift (a hunt balloon rising past a cloud):
                // the inspector weighs the new hits, so the tap is no longer the creature's to judge.
                if (line["start"] != line["end"]) j.answered = true;
                j.lift_hits.clear();
                for (const auto& hit : line["end"]) j.lift_hits.push_back(hit.get<std::string>());
                j.lift_seen = at;
            }
        }
        // A finger that came down on the creature and lifted on something else (a bubble that popped up
        // under it, a balloon floating in) was not the creature's tap after all.
        if (kind == "touch" && line["phase"] == "Ended" && line["callback"] == "OnTouch") {
            auto holds = [&](const char* list, const std::string& path) {
                for (const auto& hit : line[list])
                    if (hit == path) return true;
                return false;
            };
            for (JudgedTap& j : judged_)
                if (holds("start", j.path) && !holds("end", j.path)) j.answered = true;
            continue;
        }
        const bool sound = kind == "sound";
        // A state back to rest is no answer; any other state, a sound, a burst or a part shown is.
        const bool act = kind == "anim" && line["state"] != "Empty";
        const bool shown = (kind == "particles" && line["op"] == "play") ||
                           (kind == "active" && line["active"] == true) || kind == "render";
        if (!sound && !act && !shown) continue;
        const std::string path = line[sound ? "source" : "path"].get<std::string>();
        if (path == "ShapeUI" || path.starts_with("ShapeUI/")) {
            last_presentation_ = line["t"].get<double>();
            // The presentation comes up over the world (another finger found a shape): it takes the lifts
            // of the taps still waiting, which is no fault of their creatures.
            for (JudgedTap& j : judged_) j.answered = true;
        }
        // Another thing under the finger answered it in the lift's frame (a walking crab's bubble over the
        // fish): the tap was not lost, it went to what the inspector put first.
        for (JudgedTap& j : judged_)
            if (!j.answered && !sound && line["frame"].get<std::int64_t>() == j.lift_seen &&
                std::ranges::find(j.lift_hits, path) != j.lift_hits.end())
                j.answered = true;
        for (JudgedTap& j : judged_)
            if (!j.answered &&
                (path == j.path || path.starts_with(j.path + "/") ||
                 (sound && path == "sound" && !j.own_clip.empty() && line["clip"] == j.own_clip) ||
                 (j.answered_by &&
                  (path == j.answered_by || path.starts_with(std::string(j.answered_by) + "/")))))
                j.answered = true;
        if (shown) continue;
        // What plays in a frame where a finger lifted answers that finger: it must be seen.
        auto lifted = lifts_.find(line["frame"].get<std::int64_t>());
        if (lifted == lifts_.end()) continue;
        engine::SceneObject* o = sim_->engine().find(path);
        if (!o || self_or_parent_has(*o, hidden_touchable_types) || self_or_parent_has(*o, overlay_types))
            continue;
        // Only what the finger lifted on answers it; the rest acts on its own timers.
        auto box = collider_box(*o);
        if (!box || std::ranges::none_of(lifted->second,
                                         [&](engine::Vec2 p) { return grown(*box, 0.2f).contains(p); }))
            continue;
        // Judge the whole creature the sound or state belongs to: its top object below the scene root.
        engine::SceneObject* whole = o;
        while (whole->parent() && whole->parent()->parent()) whole = whole->parent();
        auto seen = drawn_on_screen(*whole, v);
        if (seen && !*seen)
            found(line["t"].get<double>(), path, "unseen answer",
                  kind +
                      (kind == "sound" ? " " + line["clip"].get<std::string>()
                                       : " " + line["state"].get<std::string>()) +
                      " from something drawn nowhere on screen");
    }
}

void Checker::note_bumps() {
    // A prop under a finger this frame, or hit by something that moves (a fallen fruit, a kicked
    // ball), was moved by play, not drift; judged where it is now, before it flies off.
    engine::Engine& e = sim_->engine();
    const double now = static_cast<double>(e.clock().now()) / 1e6;
    engine::Camera* camera = e.main_camera();
    for (Tracked& tr : tracked_) {
        engine::SceneObject* o = tr.object.get();
        if (!tr.standing || !o) continue;
        auto box = collider_box(*o);
        if (!box) continue;
        if (camera)
            for (const engine::TouchPoint& touch : e.input().raw_touches()) {
                const engine::Vec3 w = camera->screen_to_world({touch.position.x, touch.position.y, 0});
                if (grown(*box, touch_margin).contains({w.x, w.y})) tr.last_touch = now;
            }
        if (!o->get_component<engine::Body2D>()) continue;
        const engine::Bounds2 near = grown(*box, 0.1f);
        for (const engine::Ref<engine::Collider>& ref : movers_) {
            engine::Collider* c = ref.get();
            if (!c || &c->object() == o || !c->enabled() || c->is_trigger()) continue;
            if (overlaps(c->world_bounds(), near)) {
                tr.last_touch = now;
                break;
            }
        }
    }
}

void Checker::refresh_movers() {
    movers_.clear();
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        if (!o.active_in_hierarchy()) return;
        for (const auto& c : o.components()) {
            auto* collider = dynamic_cast<engine::Collider*>(c.get());
            if (!collider || collider->is_trigger()) continue;
            const engine::Body2D* body = collider->attached_body();
            if (body && body->type() != engine::BodyType::Static) movers_.emplace_back(collider);
        }
    });
}

void Checker::after_frame() {
    engine::Engine& e = sim_->engine();
    const std::int64_t frame = e.clock().frame();
    note_bumps();
    std::erase_if(lifts_, [&](const auto& entry) { return entry.first < frame - 2; });
    if (engine::Camera* camera = e.main_camera()) {
        const engine::Bounds2 v = view();
        for (const engine::TouchPoint& t : e.input().raw_touches())
            if (t.phase == engine::TouchPhase::Ended) {
                // A finger slid off the screen lifts on nothing the child sees.
                const engine::Vec3 w = camera->screen_to_world({t.position.x, t.position.y, 0});
                if (v.contains({w.x, w.y})) lifts_[frame].push_back({w.x, w.y});
            }
    }
    scan_trace();
    std::erase_if(judged_, [&](const JudgedTap& j) {
        if (j.answered) return true;
        // Moving off (or turning) is an answer too.
        if (engine::SceneObject* c = j.creature.get()) {
            const engine::Vec3 p = c->transform().position();
            if (std::abs(p.x - j.position.x) + std::abs(p.y - j.position.y) > 0.02f) return true;
            const engine::Quat q = c->transform().local_rotation();
            if (std::abs(q.x * j.turn.x + q.y * j.turn.y + q.z * j.turn.z + q.w * j.turn.w) < 0.9999f)
                return true;
        }
        // Something that came up over it by the lift (a talk bubble) rightly takes the tap.
        for (const engine::TouchPoint& t : e.input().raw_touches())
            if (t.phase == engine::TouchPhase::Ended && std::abs(t.position.x - j.screen.x) < 1 &&
                std::abs(t.position.y - j.screen.y) < 1 && j.creature &&
                !TouchInspectorHelper::IsTouchTarget(
                    TouchInspector::GetHitsNamesTaggable({t.position.x, t.position.y, 0}, true),
                    j.creature->transform().instance_id()))
                return true;
        if (frame < j.until_frame) return false;
        // No touch that began on it lifted: the tap ran into a gesture still held on its finger (the
        // script keeps one event a finger a frame), so there was no tap on it to answer.
        if (j.lift_seen < 0) return true;
        if (j.creature) found(j.time, j.path, "no answer", "a tap on it while free got no sound and no act");
        return true;
    });
}

void Checker::check_tracked(double t, const engine::Bounds2& v) {
    for (Tracked& tr : tracked_) {
        engine::SceneObject* o = tr.object.get();
        if (!o || !o->active_in_hierarchy()) continue;
        auto box = collider_box(*o);
        if (!box) continue;
        const bool in_view = v.contains(box->center());
        if (tr.leaver) {
            if (in_view) {
                tr.away_since = -1;
            } else if (tr.away_since < 0) {
                tr.away_since = t;
            } else if (t - tr.away_since > away_limit) {
                found(t, tr.path, "did not come back",
                      "out of view since " + std::to_string(tr.away_since) + " s");
            }
            continue;
        }
        // A prop just kicked may fly out of view for a moment and falls back.
        const bool kicked = tr.standing && t - tr.last_touch < settle_seconds;
        if (!in_view && !kicked) {
            const engine::Vec2 c = box->center();
            found(t, tr.path, "off screen",
                  "collider centre at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        }
        if (!tr.standing) continue;
        const engine::Vec3 p3 = o->transform().position();
        const engine::Vec2 p{p3.x, p3.y};
        if (!tr.homed) {
            // Its place is where it first comes to rest.
            auto* body = o->get_component<engine::Body2D>();
            if (body && std::hypot(body->velocity().x, body->velocity().y) > 0.02f) continue;
            tr.home = p;
            tr.homed = true;
            continue;
        }
        if (t - tr.last_touch < settle_seconds) {
            tr.rebaseline_at = tr.last_touch + settle_seconds;
            continue;
        }
        if (tr.rebaseline_at >= 0) {
            tr.homed = false;
            tr.rebaseline_at = -1;
            continue;
        }
        const float drift = std::hypot(p.x - tr.home.x, p.y - tr.home.y);
        if (drift > drift_limit)
            found(t, tr.path, "drift",
                  "moved " + std::to_string(drift) + " from (" + std::to_string(tr.home.x) + ", " +
                      std::to_string(tr.home.y) + ") untouched");
    }
}

void Checker::check_new_leavers(double t, const engine::Bounds2& v) {
    std::set<std::string> seen;
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        if (initial_.contains(&o) || !o.active_in_hierarchy() || o.layer() != 0) return;
        if (o.parent() && !initial_.contains(o.parent())) return;  // judged by its top copy
        auto box = collider_box(o);
        if (!box) return;
        const std::string path = o.path();
        seen.insert(path);
        if (v.contains(box->center()) || overlaps(*box, v)) {
            away_.erase(path);
            return;
        }
        auto [it, fresh] = away_.try_emplace(path, t);
        if (!fresh && t - it->second > away_limit)
            found(t, path, "did not come back",
                  "a copy out of view since " + std::to_string(it->second) + " s");
    });
    std::erase_if(away_, [&](const auto& entry) { return !seen.contains(entry.first); });
}

void Checker::check_chicks(double t) {
    std::set<const engine::SceneObject*> alive;
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        auto* chick = o.get_component<SmallChickController>();
        auto* body = o.get_component<engine::Body2D>();
        if (!chick || !body || !o.active_in_hierarchy()) return;
        alive.insert(&o);
        const float vx = body->velocity().x;
        auto* picture = o.get_component_in_children<engine::SpriteRenderer>();
        const float facing = picture && picture->flip_x() ? 1.0f : -1.0f;
        if (std::abs(vx) > 0.05f && vx * facing < 0)
            found(t, o.path(), "walks backwards",
                  "velocity x " + std::to_string(vx) + " against the way it faces");
        ChickWatch& w = chicks_[&o];
        w.speeds.push_back(std::abs(vx));
        if (w.speeds.size() > 7) w.speeds.pop_front();
        const float limit = chick->VelocityLeft;
        if (std::abs(vx) > limit * 1.3f)
            found(t, o.path(), "speed",
                  "walks at " + std::to_string(vx) + ", above " + std::to_string(limit));
        if (w.speeds.size() == 7 && *std::ranges::max_element(w.speeds) < limit * 0.7f)
            found(t, o.path(), "speed",
                  "no faster than " + std::to_string(*std::ranges::max_element(w.speeds)) +
                      " for 7 s (walks at " + std::to_string(limit) + ")");
    });
    std::erase_if(chicks_, [&](const auto& e) { return !alive.contains(e.first); });
}

void Checker::check_vehicles(double t) {
    std::set<const engine::SceneObject*> alive;
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        auto* vehicle = o.get_component<VehicleController>();
        if (!vehicle || !o.active_in_hierarchy()) return;
        alive.insert(&o);
        const engine::Vec3 p = o.transform().position();
        auto [it, fresh] = vehicles_.try_emplace(&o, engine::Vec2{p.x, p.y}, t);
        if (fresh || vehicle->Stopped() || vehicle->CurrentSpeed() == 0) {
            it->second = {{p.x, p.y}, t};
            return;
        }
        if (std::abs(p.x - it->second.first.x) > 0.5f) {
            it->second = {{p.x, p.y}, t};
            return;
        }
        if (t - it->second.second > 8)
            found(t, o.path(), "stuck",
                  "drives but has moved less than 0.5 in 8 s at x " + std::to_string(p.x));
    });
    std::erase_if(vehicles_, [&](const auto& e) { return !alive.contains(e.first); });
}

void Checker::every_second(double t) {
    const engine::Bounds2 v = view();
    refresh_movers();
    check_tracked(t, v);
    check_new_leavers(t, v);
    check_chicks(t);
    check_vehicles(t);
    recent_touches_.clear();
    // Copies come and go in bursts (sounds, rewards, flyers, fallen fruit); a leak is what stays: the
    // copies older than a minute may not grow past their number in the second minute by more than 10.
    const int count = count_objects();
    int lasting = 0;
    sim_->engine().for_each_object([&](engine::SceneObject& o) {
        if (initial_.contains(&o)) return;
        auto [it, fresh] = born_.try_emplace(&o, engine::Ref<engine::SceneObject>(&o), t);
        if (!fresh && !it->second.first) it->second = {engine::Ref<engine::SceneObject>(&o), t};
        if (t - it->second.second >= 60) ++lasting;
    });
    std::erase_if(born_, [](const auto& entry) { return !entry.second.first; });
    if (reference_count_ < 0 && t >= reference_time_ + 60) {
        reference_count_ = lasting;
        kinds_at_reference_.clear();
        count_objects(&kinds_at_reference_);
        report_.objects_at_reference = count;
    } else if (reference_count_ >= 0 && lasting > reference_count_ + leak_allowance) {
        found(t, "scene", "object count",
              std::to_string(lasting) + " copies older than a minute, " + std::to_string(reference_count_) +
                  " in the second minute; grew most: " + growth());
    }
    report_.objects_at_end = count;
}

}  // namespace

HealthReport run_health_check(const HealthCheckOptions& options) {
    Simulation sim(
        {.fps = options.fps, .screen = options.screen, .seed = options.seed, .load_content = true});
    sim.load_scene(options.scene);
    // Settle: the first frames place and wake everything.
    sim.advance_frames(options.fps * 2);
    Checker checker(options, sim);
    checker.start();
    HealthReport report;
    Toddler toddler(sim.engine(), sim.input(), options.seed, options.fps);
    const engine::Micros end = engine::seconds_to_micros(options.seconds);
    double next_check = static_cast<double>(sim.engine().clock().now()) / 1e6 + check_every;
    std::vector<engine::Vec2> unused_points;
    std::vector<std::pair<engine::Micros, engine::Vec2>> unused_lifts;
    while (sim.engine().clock().now() < end) {
        // A tap on the way out (the home button) leaves the world: come straight back and look afresh.
        if (sim.engine().active_scene().name() != options.scene) {
            toddler.release_all(sim.next_frame_time());
            sim.advance_frames(2);
            sim.load_scene(options.scene);
            sim.advance_frames(options.fps * 2);
            checker.start();
            ++report.reentries;
            continue;
        }
        toddler.step(sim.next_frame_time(), unused_points, unused_lifts);
        if (engine::SceneObject* aimed = toddler.aimed_creature()) {
            checker.judge_tap(*aimed, toddler.aimed_point(), toddler.aimed_lift());
            toddler.clear_aim();
        }
        sim.advance_frames(1);
        checker.after_frame();
        checker.note_touches(toddler.take_touches());
        const double now = static_cast<double>(sim.engine().clock().now()) / 1e6;
        if (now >= next_check) {
            checker.every_second(now);
            next_check += check_every;
        }
    }
    const int reentries = report.reentries;
    report = std::move(checker.report());
    report.reentries = reentries;
    report.script = toddler.script();
    report.gestures = toddler.gestures();
    return report;
}

std::string describe(const HealthCheckOptions& options, const HealthFinding& f) {
    std::ostringstream out;
    out << options.scene << " at " << options.screen.x << "x" << options.screen.y << ", seed " << options.seed
        << ", t " << f.time << " s: " << f.object << ": " << f.invariant << ": " << f.detail;
    return out.str();
}

double health_seconds(double fallback_seconds) {
    const char* text = std::getenv("TAPLAND_HEALTH_SECONDS");
    if (!text || !*text) return fallback_seconds;
    const double s = std::atof(text);
    return s > 0 ? s : fallback_seconds;
}

std::vector<std::uint64_t> health_seeds(std::uint64_t fallback_seed) {
    const char* text = std::getenv("TAPLAND_HEALTH_SEEDS");
    if (!text || !*text) return {fallback_seed};
    std::vector<std::uint64_t> seeds;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string part(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const std::size_t dash = part.find('-');
        const std::uint64_t first = std::strtoull(part.c_str(), nullptr, 10);
        const std::uint64_t last =
            dash == std::string::npos ? first : std::strtoull(part.c_str() + dash + 1, nullptr, 10);
        for (std::uint64_t s = first; s <= last && s - first < 1000; ++s) seeds.push_back(s);
    }
    if (seeds.empty()) seeds.push_back(fallback_seed);
    return seeds;
}

}  // namespace tapland::testing
