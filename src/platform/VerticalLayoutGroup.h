#pragma once

#include "platform/LayoutGroup.h"

namespace engine {

/// Stacks the children from the top down, `spacing` apart, each keeping its own height.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    /// Children take the group's inner width; otherwise each keeps its width and is centred.
    bool stretchWidth = true;
    /// The group's height becomes what its children need (a scroll view's content).
    bool fitHeight = false;

    void Layout() override;
};

}  // namespace engine
