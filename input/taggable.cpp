/*
 * Registers tags at creation; later edits to Tags change HasTag but not TagSystem lookups.
 */
#include "input/taggable.h"

#include <algorithm>

#include "input/tag_system.h"

namespace tapland {

bool Taggable::HasTag(std::string_view tagToCheck) const {
    return std::ranges::find(Tags, tagToCheck) != Tags.end();
}

void Taggable::on_created() { TagSystem::AddObjectTags(*this); }

}  // namespace tapland
