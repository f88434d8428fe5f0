/*
 * Makes ViewEdgeAnchor available to content under its own name, with the edge written as a
 * lower-case word and the two distances as plain fields; what it remembers of the last view stays
 * unregistered.
 */
#include "kit/layout/layout_registration.h"

#include "engine/content/component_registry.h"

#include "kit/layout/view_edge_anchor.h"

namespace tapland {

void register_layout_components(engine::ComponentRegistry& registry) {
    registry.add<ViewEdgeAnchor>("ViewEdgeAnchor")
        .field("edge", &ViewEdgeAnchor::edge,
               {{"left", ViewEdge::Left},
                {"right", ViewEdge::Right},
                {"top", ViewEdge::Top},
                {"bottom", ViewEdge::Bottom}})
        .field("inset", &ViewEdgeAnchor::inset)
        .field("minRoom", &ViewEdgeAnchor::minRoom);
}

}  // namespace tapland
