#pragma once
// Base of everything that draws: enabled switch (the component's), sorting layer and order, bounds.

#include <string>
#include <string_view>
#include <utility>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer : public Component {
public:
    const std::string& sorting_layer() const { return sorting_layer_; }
    void set_sorting_layer(std::string layer) { sorting_layer_ = std::move(layer); }
    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }
    // World-space box around what it draws; a point at the object's position by default.
    virtual Bounds2 world_bounds() const;

protected:
    // Sets what it draws with; a listening trace hears only of a real change (animators set
    // colours every frame).
    template <class T>
    void change(T& field, T value, std::string_view what) {
        if (field == value) return;
        field = std::move(value);
        note_change(what);
    }

private:
    std::string sorting_layer_ = "Default";
    int sorting_order_ = 0;
};

}  // namespace engine
