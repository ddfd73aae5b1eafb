#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PointerEvents.h"

namespace engine {

class SceneObject;

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

/// A picture by name; the drawing code loads the pixels for a name when it first draws it.
struct Sprite {
    std::string name;
};

/// An axis-aligned rectangle in canvas units: (x, y) is the bottom-left corner, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    bool operator==(const Rect&) const = default;
};

/// Places a UI element inside the rect of its nearest ancestor with a RectTransform. The anchors
/// mark fractions of that parent rect (equal anchors: a point; apart: a stretched area),
/// sizeDelta is what the element adds to the anchored area, and anchoredPosition is the pivot's
/// offset from the anchor reference point (the anchored area, sampled at the pivot). An element
/// with no such ancestor is a root: its parent counts as a point at the canvas origin, so its size
/// is sizeDelta and its pivot sits at anchoredPosition. The Transform plays no part in the layout.
class RectTransform : public Behaviour {
  public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector2 Size() const;
    /// This element's rect in canvas coordinates, through the whole chain of parent rects.
    Rect WorldRect() const;
    /// The same, laid out in its parent rect's WorldRect (an empty rect for a root): a walk down
    /// the tree works out each rect once.
    Rect RectWithin(const Rect& parentWorld) const;
    /// The rect as it is drawn and tapped: WorldRect scaled by the x and y of each localScale on
    /// the element and its ancestors, each around its own pivot (an animated pulse).
    Rect ShownRect() const;

    /// One element's scale, around its pivot, as ShownRect applies it.
    struct Scaling {
        Vector2 pivotAt;
        Vector3 scale;
        Rect Apply(const Rect& rect) const;
    };
    /// Whether the element's localScale changes its rect on x or y.
    bool Scaled() const;
    /// This element's scaling, given its WorldRect.
    Scaling ScalingAt(const Rect& world) const;
    /// A rect that a mirroring scale turned over, with its corner at the bottom-left again.
    static Rect Upright(Rect rect);

    /// Changes sizeDelta so that Size() along `axis` becomes `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetWidth(float width) { SetSizeWithCurrentAnchors(Axis::Horizontal, width); }
    void SetHeight(float height) { SetSizeWithCurrentAnchors(Axis::Vertical, height); }

    /// The RectTransform this one is laid out in, or nullptr for a root.
    const RectTransform* ParentRect() const;

  private:
    Vector2 ParentSize() const;

    /// ParentRect as last looked up, valid while the scene's hierarchy stamp stays the same: a
    /// UI tap asks for it at every level of every element it walks.
    struct ParentCache {
        uint64_t stamp = 0;
        const RectTransform* rect = nullptr;
    };
    mutable ParentCache parentCache_;
};

class Image : public Behaviour {
  public:
    enum class Type { Simple, Filled };

    const Sprite* sprite = nullptr;
    Color32 color{255, 255, 255, 255};
    bool raycastTarget = true;
    Type type = Type::Simple;
    bool preserveAspect = false;

    /// How much of a Filled image shows, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Clamps to 0..1 (a NaN counts as 0), so progress bars can be fed raw ratios.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

class Text : public Behaviour {
  public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color32 color{0, 0, 0, 255};
    float fontSize = 40;
    Alignment alignment = Alignment::Center;
    bool bold = false;
};

class Button : public Behaviour, public PointerClickHandler {
  public:
    SimpleEvent onClick;
    bool interactable = true;

    /// Interactable itself, and not inside a non-interactable CanvasGroup.
    bool IsInteractable() const;
    /// Fires onClick, but only for an interactable button that is active and enabled: a greyed or
    /// hidden button must not act even when something calls it directly.
    void Click();
    /// A tap from the event system acts as Click.
    void OnPointerClick(const PointerEventData& /*event*/) override { Click(); }
};

/// Fades and locks a whole UI subtree at once.
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// False when an enabled CanvasGroup on the object or any ancestor is not interactable.
bool IsInteractableInHierarchy(const SceneObject& object);
/// The product of the alphas of the enabled CanvasGroups on the object and its ancestors.
float EffectiveAlpha(const SceneObject& object);

}  // namespace engine
