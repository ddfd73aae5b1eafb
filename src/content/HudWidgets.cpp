/*
 * Creates HUD elements as children of a given scene object and returns a reference to what was
 * built, so the caller can go on adjusting it. A Box from At, Centre or Fill says where the
 * element goes; Node turns it into a child with a RectTransform, and the panel, icon, label and
 * button helpers add their component to that child. Frame and PanelOf share a rule about child
 * order, so the order of creation matters there. Pictures come from one table, filled on first use
 * and handed out by pointer.
 */
#include "content/HudWidgets.h"

#include <map>
#include <utility>

#include "core/Enums.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace HudWidgets {

// Both anchors coincide, so `size` is the element's real size rather than a difference from the
// parent's.
Box At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

Box Centre(Vector2 position, Vector2 size) {
    return At({0.5f, 0.5f}, position, size);
}

// With the anchors stretched, the size is added to the parent's: an inset of 10 gives -20, so a
// parent 400 wide holds a child 380 wide, 10 clear on both sides.
Box Fill(float inset) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

engine::SceneObject& Node(engine::SceneObject& parent, std::string name, const Box& box) {
    engine::SceneObject& node = parent.scene().CreateObject(std::move(name), &parent);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = box.anchorMin;
    rect.anchorMax = box.anchorMax;
    rect.pivot = box.pivot;
    rect.anchoredPosition = box.position;
    rect.sizeDelta = box.size;
    return node;
}

engine::Image& Panel(engine::SceneObject& parent, std::string name, const Box& box, Color32 colour,
                     bool takesTaps) {
    auto& image = Node(parent, std::move(name), box).AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = takesTaps;
    return image;
}

engine::Image& Icon(engine::SceneObject& parent, std::string name, const Box& box,
                    const engine::Sprite* sprite) {
    auto& image = Node(parent, std::move(name), box).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, const Box& box, std::string text,
                    float fontSize, Color32 colour, bool bold, engine::Text::Alignment alignment) {
    auto& label = Node(parent, std::move(name), box).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    label.bold = bold;
    label.alignment = alignment;
    return label;
}

engine::Button& MakeButton(engine::SceneObject& parent, std::string name, const Box& box,
                           Color32 colour) {
    // The face keeps Panel's default of taking taps, and the Button goes on the same object as
    // that image.
    engine::Image& face = Panel(parent, std::move(name), box, colour);
    return face.sceneObject().AddComponent<engine::Button>();
}

engine::Button& IconButton(engine::SceneObject& parent, std::string name, const Box& box,
                           Color32 colour, const engine::Sprite* icon) {
    engine::Button& button = MakeButton(parent, std::move(name), box, colour);
    // The inset comes from the width alone, so the box needs a real size, not stretched anchors: a
    // width of 90 gives 14.4 a side and leaves 61.2 for the icon.
    Icon(button.sceneObject(), "Icon", Fill(box.size.x * 0.16f), icon);
    return button;
}

engine::Image& Backdrop(engine::SceneObject& parent) {
    return Panel(parent, "Backdrop", Fill(), kBackdrop);
}

namespace {
// The same tint as kBackdrop, with alpha 170 instead of 0.
constexpr Color32 kShownBackdrop{30, 40, 36, 170};
}  // namespace

engine::SceneObject& Frame(engine::SceneObject& root, const std::string& name, Vector2 panelSize,
                           bool backdropShown) {
    engine::SceneObject& frame = Node(root, name, Fill());
    // Made before the panel so that it becomes child 0 and lies beneath it; swapping the two lines
    // would make PanelOf return the backdrop.
    Backdrop(frame).color = backdropShown ? kShownBackdrop : kBackdrop;
    Panel(frame, "Panel", Centre({0, 0}, panelSize), kPanel);
    frame.SetActive(false);
    return frame;
}

engine::SceneObject& PanelOf(engine::SceneObject& frame) {
    // Nothing is checked here: `frame` must come from Frame, with its first two children still in
    // place.
    return *frame.child(1);
}

engine::Button& CloseButton(engine::SceneObject& panel) {
    engine::Button& close = IconButton(panel, "CloseButton", At({1, 1}, {-20, -20}, {90, 90}),
                                       kPanelShade, Sprite("Close"));
    close.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 1};
    return close;
}

// The close button ends 20 + 90 = 110 below the panel's top. Taking 130 off the height and moving
// the centre down by 65 keeps the bottom edge where it was and starts the area 20 below the
// button.
Box BelowCloseButton() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -65}, {0, -130}};
}

engine::Text& Title(engine::SceneObject& panel, std::string text) {
    return Label(panel, "Title", At({0.5f, 1}, {0, -30}, {600, 90}), std::move(text), 56, kInk,
                 true);
}

namespace {

// The pictures the HUD shows besides the catalogue icons.
constexpr std::string_view kHudIcons[] = {
    "Coins",   "Diamonds",    "Water",     "Co2",           "Experience",   "Land",
    "Shed",    "ShedMenu",    "SeedsMenu", "ToolsMenu",     "MachinesMenu", "WorkshopsMenu",
    "Close",   "Confirm",     "Locked",    "Info",          "Gift",         "Trophy",
    "Upgrade", "Mossa",       "Trash",     "Turtle",        "Distiller",    "Windmill",
    "Tasks",   "Marketplace", "TopTrump",  "RecyclingGame", "Slots",        "NoElectricityFridgeL2",
};

// A product shares its picture's name with a plant's unless the file says "Product_".
std::string ProductFile(Enums::Product product) {
    const std::string name = Enums::Name(product);
    // Counts on the growables' values running from 0 without gaps.
    for (int g = 0; g < Enums::Count<Enums::GrowableName>(); ++g) {
        if (name == Enums::Name(static_cast<Enums::GrowableName>(g))) {
            return "Product_" + name;
        }
    }
    return name;
}

const std::map<std::string, engine::Sprite, std::less<>>& Sprites() {
    // Built once, on the first call. A map's entries stay at their addresses, so the pointers
    // given out by Sprite remain good.
    static const auto sprites = [] {
        std::map<std::string, engine::Sprite, std::less<>> made;
        for (std::string_view name : kHudIcons) {
            made.emplace(std::string(name), engine::Sprite{std::string(name)});
        }
        for (int p = 0; p < Enums::Count<Enums::Product>(); ++p) {
            std::string file = ProductFile(static_cast<Enums::Product>(p));
            // A name already in the map keeps its first entry, so a product that shares a file
            // name with a HUD icon shares its sprite too.
            made.emplace(file, engine::Sprite{file});
        }
        return made;
    }();
    return sprites;
}

}  // namespace

const engine::Sprite* Sprite(std::string_view name) {
    const auto& sprites = Sprites();
    // The map's transparent comparison lets a string_view be looked up without making a string.
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

const engine::Sprite* ProductSprite(int product) {
    return Sprite(ProductFile(static_cast<Enums::Product>(product)));
}

}  // namespace HudWidgets
