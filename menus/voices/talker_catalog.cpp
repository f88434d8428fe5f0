/*
 * Lists a talker for each word found in the named scenes, with a picture and an object path.
 * FindTalkers makes one Walker per scene, which goes down the object tree and appends to that
 * scene's list. At each object it takes the object's own word first, then the template's children,
 * then part overrides, then the object's own children. A word on a bubble is credited to the
 * object above it. Nothing merges duplicates, so a word met in two places gives two talkers.
 */
#include "menus/voices/talker_catalog.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/sprite_catalog.h"

namespace tapland {

namespace {

// How content writes a word: "cow" or {"AudioFileName": "cow"}.
std::optional<std::string> WordOf(const nlohmann::json& fields) {
    // On JSON that is not an object find gives end(), so such fields simply hold no word.
    auto it = fields.find("Talks");
    if (it == fields.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_object()) {
        auto name = it->find("AudioFileName");
        if (name != it->end() && name->is_string()) return name->get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

namespace {

// It keeps references only, so the content, the sprites and the output list must outlive it.
struct Walker {
    const engine::ContentLibrary& content;
    const engine::SpriteCatalog& sprites;
    std::vector<Talker>& out;

    // The object's own word, looking through its template and its overrides.
    std::optional<std::string> OwnWord(const engine::ObjectData& o) const {
        std::optional<std::string> word;
        for (const engine::ComponentData& c : o.components)
            if (auto w = WordOf(c.fields)) word = w;
        // Each later find replaces the earlier one: own components, then the template's, then the
        // overrides. An instance's override therefore beats its template's word. Only the direct
        // template is looked at, not a template of that template.
        if (!o.template_name.empty())
            if (const engine::ObjectData* t = content.find_template(o.template_name))
                for (const engine::ComponentData& c : t->components)
                    if (auto w = WordOf(c.fields)) word = w;
        for (const engine::ComponentOverride& c : o.component_overrides)
            if (auto w = WordOf(c.fields)) word = w;
        return word;
    }

    static bool Bubble(const engine::ObjectData& o) {
        if (o.name == "talkBubble" || o.template_name == "TalkBubble") return true;
        for (const engine::ComponentData& c : o.components)
            if (c.type == "TalkBubbleController") return true;
        return false;
    }

    // The first sprite drawn in the object or below it, bubbles left out.
    std::string FirstSprite(const engine::ObjectData& o, int guard = 0) const {
        // Templates may lead back to themselves; the depth limit ends such a loop with no sprite.
        if (guard > 32) return {};
        auto from = [](const nlohmann::json& fields) -> std::string {
            auto it = fields.find("sprite");
            return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // An empty sprite name does not end the search. It goes on from the overrides to the
        // object's own components, its children and last its template, so what the instance sets
        // comes before what it inherits.
        for (const engine::ComponentOverride& c : o.component_overrides)
            if (c.type == "SpriteRenderer")
                if (std::string s = from(c.fields); !s.empty()) return s;
        for (const engine::ComponentData& c : o.components)
            if (c.type == "SpriteRenderer")
                if (std::string s = from(c.fields); !s.empty()) return s;
        for (const engine::ObjectData& child : o.children)
            if (!Bubble(child))
                if (std::string s = FirstSprite(child, guard + 1); !s.empty()) return s;
        if (!o.template_name.empty())
            if (const engine::ObjectData* t = content.find_template(o.template_name); t && !Bubble(*t))
                return FirstSprite(*t, guard + 1);
        return {};
    }

    // The bubble's own picture of its word, when it shows one.
    std::string BubblePicture(const engine::ObjectData* bubble) const {
        if (!bubble) return {};
        for (const engine::ObjectData& child : bubble->children)
            if (child.name == "Picture")
                if (std::string s = FirstSprite(child); !s.empty()) return s;
        return {};
    }

    std::string Picture(const std::string& word, const engine::ObjectData& talker,
                        const engine::ObjectData* bubble) const {
        // For the word "cow", a sprite named "cow" wins; without one the bubble's picture is
        // tried, then the talker's own sprites. The result may still be empty.
        if (sprites.find(word)) return word;
        if (std::string s = BubblePicture(bubble); !s.empty()) return s;
        return FirstSprite(talker);
    }

    void Add(const std::string& word, const engine::ObjectData& talker, const std::string& path,
             const engine::ObjectData* bubble = nullptr) {
        out.push_back({word, Picture(word, talker, bubble), path});
    }

    void Walk(const engine::ObjectData& o, const std::string& path, int guard = 0) {
        if (guard > 32) return;
        // An object "cow" below "farm" gets the path "farm/cow"; a root object's path is its name
        // alone.
        const std::string here = path.empty() ? o.name : path + "/" + o.name;
        // A bubble at the scene's root has no creature to credit, so its word is left out, though
        // its children are still walked.
        if (!Bubble(o))
            if (auto word = OwnWord(o)) Add(*word, o, here);
        auto bubble_below = [&](const engine::ObjectData& child) {
            if (!Bubble(child)) return;
            if (auto word = OwnWord(child)) Add(*word, o, here, &child);
        };
        // A template's own bubble and creatures, then the instance's changes and additions.
        if (!o.template_name.empty())
            if (const engine::ObjectData* t = content.find_template(o.template_name))
                for (const engine::ObjectData& child : t->children) {
                    bubble_below(child);
                    if (!Bubble(child)) Walk(child, here, guard + 1);
                }
        // Only a change to the part directly named "talkBubble" is read here, not one on a longer
        // part path. No bubble object is at hand, so the picture comes from the word or the
        // talker's sprites.
        for (const engine::PartOverride& part : o.parts)
            if (auto word = OwnWord(part.changes);
                word && part.names.size() == 1 && part.names[0] == "talkBubble")
                Add(*word, o, here);
        for (const engine::ObjectData& child : o.children) {
            bubble_below(child);
            if (!Bubble(child)) Walk(child, here, guard + 1);
        }
    }
};

}  // namespace

std::vector<TalkerWorld> FindTalkers(const engine::ContentLibrary& content,
                                     const engine::SpriteCatalog& sprites,
                                     std::span<const std::string> scenes) {
    std::vector<TalkerWorld> worlds;
    for (const std::string& name : scenes) {
        TalkerWorld world{name, {}};
        // A missing scene still gets its entry, which keeps the result's indices in step with the
        // given names.
        if (const engine::SceneData* scene = content.scene(name)) {
            // The walker writes straight into world.talkers, so world may be moved only once the
            // walk is over.
            Walker walker{content, sprites, world.talkers};
            for (const engine::ObjectData& o : scene->objects) walker.Walk(o, "");
        }
        worlds.push_back(std::move(world));
    }
    return worlds;
}

}  // namespace tapland
