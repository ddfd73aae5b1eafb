#pragma once

#include <vector>

#include "platform/Math.h"

namespace engine {
class RectTransform;
}

/// One of the HUD's bars (the counters along the top, the menu buttons down the left side) moved
/// as a whole by a pivot, as if its elements were one element: at the rest pivot every element
/// stands where the HUD put it, and a pivot one further along hides the whole bar past its
/// screen edge. The tutorial slides the bars out and back in with it.
class SlidingBar {
  public:
    /// The screen edge the bar stands against.
    enum class Edge { Top, Left };

    SlidingBar() = default;
    SlidingBar(Edge edge, std::vector<engine::RectTransform*> parts);

    engine::Vector2 Pivot() const { return pivot_; }
    /// Moves every element by how far the pivot has left its rest value, in bar sizes.
    void SetPivot(engine::Vector2 pivot);

  private:
    /// The elements' places at the rest pivot, and the bar's size from its screen edge.
    void CaptureRest();
    engine::Vector2 RestPivot() const;

    Edge edge_ = Edge::Top;
    std::vector<engine::RectTransform*> parts_;
    std::vector<engine::Vector2> restPositions_;
    engine::Vector2 size_;
    engine::Vector2 pivot_{0, 1};
};
