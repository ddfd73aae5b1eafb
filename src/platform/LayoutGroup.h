#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/RootsCarrying.h"

namespace engine {

class RectTransform;
class Scene;
class SceneObject;

/// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children of its object (those with a RectTransform, in child order) inside
/// its rect. Each child is anchored at the group's top-left corner. Groups lay out every frame;
/// LayoutTree and LayoutScene do it at once, for what changed since.
class LayoutGroup : public Behaviour {
  public:
    RectOffset padding;

    /// Lays the children out now.
    virtual void Layout() = 0;

    /// Lays out every active group under `root`, inner groups before their parents.
    static void LayoutTree(SceneObject& root);
    static void LayoutScene(const Scene& scene);
    /// The same with the trees holding a group kept by the caller, who lays out often.
    static void LayoutScene(const Scene& scene, RootsCarrying<LayoutGroup>& laidOut);

  protected:
    void Update(float /*dt*/) override { Layout(); }
    /// It follows its children, which change by something else.
    Redraw redraw() const override { return Redraw::Still; }

    RectTransform* OwnRect() const;
    std::vector<RectTransform*> LaidOutChildren() const;
    /// Gives `child` this size with its top-left corner `left`, `top` inside the group's rect.
    static void Place(RectTransform& child, float left, float top, float width, float height);
};

}  // namespace engine
