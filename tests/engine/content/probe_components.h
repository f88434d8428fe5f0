/*
 * Gives content tests component types whose fields cover the value kinds content can hold, and
 * binds them to names in a component registry. A test hands its registry to register_probes before
 * it builds content that names "Probe" or "Marker". Plain members are bound by member pointer,
 * while the two private values go through getter and setter pairs. The setters and on_created
 * leave counters and a pointer behind, which tests read to see that the engine called them and
 * when.
 */
#pragma once
// Components of the content tests' own, with a field of every kind the registry binds.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/content/component_registry.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace content_test {

// The numbers skip from 1 to 5, so a value differs from its place in the list: Grumpy is third but
// is stored as 5.
enum class Mood { Calm = 0, Happy = 1, Grumpy = 5 };

class Probe;

// Fields set in the scene sit in a base class, as the game's shared bases do.
struct ProbeBase : engine::Component {
    std::string Label;
};

class Probe : public ProbeBase {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    double Precise = 0;
    engine::Vec2 Size;
    engine::Vec3 Offset;
    engine::Color Tint;
    std::vector<int> Numbers;
    std::vector<bool> Switches;
    std::vector<std::string> Words;
    std::optional<float> Limit;
    std::optional<engine::Vec2> Anchor;
    Mood Feeling = Mood::Calm;
    Mood Coded = Mood::Calm;  // registered without names: an integer in content
    std::vector<Mood> Moods;
    engine::SpriteRef Picture;
    engine::ClipRef Sound;
    engine::ControllerRef Animator;
    engine::TemplateRef Spawn;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<Probe> Partner;
    std::vector<engine::Ref<engine::SceneObject>> Targets;

    // Runtime state: never in content, starts fresh in copies.
    int taps = 0;
    // A component created once reads 1 here; 0 means the hook was skipped and 2 that it ran again.
    int created_calls = 0;

    float radius() const { return radius_; }
    void set_radius(float r) {
        radius_ = r;
        // Counts calls, not changes, so a set to the default of 1 still shows.
        ++radius_sets;
    }
    const engine::Ref<engine::SceneObject>& anchor_object() const { return anchor_object_; }
    void set_anchor_object(const engine::Ref<engine::SceneObject>& o) {
        anchor_object_ = o;
        // Keeps what the reference pointed to during this call, null if it was empty then. It does
        // not keep the object alive, so compare it rather than follow it.
        anchor_seen_when_set = o.get();
    }
    int radius_sets = 0;
    engine::SceneObject* anchor_seen_when_set = nullptr;

protected:
    void on_created() override { ++created_calls; }

private:
    float radius_ = 1;
    engine::Ref<engine::SceneObject> anchor_object_;
};

// A second type, for references that want a particular component.
struct Marker : engine::Component {
    int Id = 0;
};

// Not registered: snapshots leave it out.
struct Unlisted : engine::Component {};

inline void register_probes(engine::ComponentRegistry& registry) {
    // Label's member pointer belongs to ProbeBase, so this chain also covers binding a field
    // inherited from a base.
    registry.add<Probe>("Probe")
        .field("Label", &ProbeBase::Label)
        .field("Flag", &Probe::Flag)
        .field("Count", &Probe::Count)
        .field("Speed", &Probe::Speed)
        .field("Precise", &Probe::Precise)
        .field("Size", &Probe::Size)
        .field("Offset", &Probe::Offset)
        .field("Tint", &Probe::Tint)
        .field("Numbers", &Probe::Numbers)
        .field("Switches", &Probe::Switches)
        .field("Words", &Probe::Words)
        .field("Limit", &Probe::Limit)
        .field("Anchor", &Probe::Anchor)
        .field("Feeling", &Probe::Feeling,
               {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Grumpy", Mood::Grumpy}})
        .field("Coded", &Probe::Coded)
        .field("Moods", &Probe::Moods,
               {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Grumpy", Mood::Grumpy}})
        .field("Picture", &Probe::Picture)
        .field("Sound", &Probe::Sound)
        .field("Animator", &Probe::Animator)
        .field("Spawn", &Probe::Spawn)
        .field("Target", &Probe::Target)
        .field("Partner", &Probe::Partner)
        .field("Targets", &Probe::Targets)
        .property("radius", &Probe::radius, &Probe::set_radius)
        .property("anchorObject", &Probe::anchor_object, &Probe::set_anchor_object);
    registry.add<Marker>("Marker").field("Id", &Marker::Id);
}

}  // namespace content_test
