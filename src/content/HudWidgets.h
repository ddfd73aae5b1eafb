#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Ui.h"

namespace engine {
class SceneObject;
}

/// The small building blocks of the HUD's content: placed rectangles, rounded panels (an image
/// with no sprite is drawn as a rounded rectangle of its colour), icons, labels and buttons, and
/// the HUD's palette.
namespace HudWidgets {

using engine::Color32;
using engine::Vector2;

// A soft palette: cream panels, warm brown text, leafy greens.
inline constexpr Color32 kPanel{255, 249, 236, 245};
inline constexpr Color32 kPanelShade{240, 228, 204, 255};
inline constexpr Color32 kPill{255, 252, 244, 230};
inline constexpr Color32 kInk{84, 60, 38, 255};
inline constexpr Color32 kInkSoft{132, 108, 84, 255};
inline constexpr Color32 kGreen{92, 166, 88, 255};
inline constexpr Color32 kGreenDark{84, 150, 82, 255};
inline constexpr Color32 kBlue{104, 172, 226, 255};
inline constexpr Color32 kGold{248, 196, 74, 255};
inline constexpr Color32 kTrack{222, 212, 192, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kClear{0, 0, 0, 0};
/// A backdrop starts clear and is faded in when its panel opens.
inline constexpr Color32 kBackdrop{30, 40, 36, 0};

/// Where an element sits in its parent: anchors, pivot, offset from the anchor and size.
struct Box {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
};

/// Anchored at a point of the parent (0..1 on each axis), with the pivot at that same point.
Box At(Vector2 anchor, Vector2 position, Vector2 size);
/// Centred in the parent.
Box Centre(Vector2 position, Vector2 size);
/// Filling the parent, less `inset` on every side.
Box Fill(float inset = 0);

engine::SceneObject& Node(engine::SceneObject& parent, std::string name, const Box& box);
/// A rounded panel of one colour; it takes taps unless told not to.
engine::Image& Panel(engine::SceneObject& parent, std::string name, const Box& box, Color32 colour,
                     bool takesTaps = true);
/// A picture; it lets taps through to what is beneath.
engine::Image& Icon(engine::SceneObject& parent, std::string name, const Box& box,
                    const engine::Sprite* sprite);
engine::Text& Label(engine::SceneObject& parent, std::string name, const Box& box, std::string text,
                    float fontSize, Color32 colour = kInk, bool bold = false,
                    engine::Text::Alignment alignment = engine::Text::Alignment::Center);
/// A rounded button of one colour.
engine::Button& MakeButton(engine::SceneObject& parent, std::string name, const Box& box,
                           Color32 colour);
/// A round button with an icon (child 0).
engine::Button& IconButton(engine::SceneObject& parent, std::string name, const Box& box,
                           Color32 colour, const engine::Sprite* icon);
/// A full-screen backdrop (child 0 of a panel) that swallows taps on what is beneath.
engine::Image& Backdrop(engine::SceneObject& parent);

/// A full-screen frame, hidden, with its backdrop (child 0) and a centred panel (child 1). A
/// backdrop that is not shown at once is faded in when its panel opens.
engine::SceneObject& Frame(engine::SceneObject& root, const std::string& name, Vector2 panelSize,
                           bool backdropShown);
/// The panel of a frame: its child 1.
engine::SceneObject& PanelOf(engine::SceneObject& frame);
/// The round close button in the panel's top right corner.
engine::Button& CloseButton(engine::SceneObject& panel);
/// Filling a panel below its close button, for a popup inside the panel that leaves the
/// panel's close button reachable.
Box BelowCloseButton();
/// The panel's heading, along its top.
engine::Text& Title(engine::SceneObject& panel, std::string text);

/// The sprite of a picture in assets/icons by file name ("Coins", "Product_Tomato"). The handles
/// are made once for the whole run and never change; a name outside the HUD's list gives
/// nullptr.
const engine::Sprite* Sprite(std::string_view name);
/// The picture of a product.
const engine::Sprite* ProductSprite(int product);

}  // namespace HudWidgets
