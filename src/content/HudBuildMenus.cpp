// The four build menu buttons down the left side and their menus: a scrolling grid of items,
// child i of each container being the item of enumeration value i.
#include <string>
#include <string_view>

#include "building/Icons.h"
#include "building/MachineProperties.h"
#include "building/ToolProperties.h"
#include "building/WorkshopProperties.h"
#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "hud/BuildMenus.h"
#include "hud/HUDManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Animator.h"
#include "platform/GridLayoutGroup.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/ScrollRect.h"

using namespace HudWidgets;
using BuildMenu = BuildMenus::Menu;

namespace {

constexpr float kMargin = 30;
constexpr Vector2 kMenuButton{150, 150};
constexpr Vector2 kItem{260, 330};
constexpr float kItemGap = 20;
constexpr int kColumns = 3;
constexpr float kMenuWidth = kColumns * kItem.x + (kColumns + 1) * kItemGap;
constexpr float kMenuTop = -290;    // below the counters
constexpr float kMenuBottom = 250;  // above the shed button
/// A building's picture until its level unlocks it.
constexpr Color32 kLockedTint{150, 150, 150, 255};

struct ItemText {
    std::string name;
    const engine::Sprite* picture = nullptr;
};

/// One item: its button and controller; child 0 holds the price (child 0: the currency tag
/// then the price label), the building's picture at child 1 (seeds: not there) and the
/// "info button"; child 1 holds the name label and, for a seed, its picture at child 1; child 2
/// shows the level that unlocks a locked item.
void BuildItem(engine::SceneObject& content, const std::string& objectName, const ItemText& text,
               bool seed) {
    engine::Button& item = MakeButton(content, objectName, At({0, 1}, {}, kItem), kWhite);
    item.sceneObject().AddComponent<engine::Animator>();
    engine::SceneObject& top = Node(item.sceneObject(), "Top", Fill());
    engine::SceneObject& price = Node(top, "Price", At({0.5f, 0}, {0, 16}, {236, 60}));
    Icon(price, "PriceTag", At({0, 0.5f}, {6, 0}, {52, 52}), Sprite("Coins"));
    Label(price, "PriceLabel", Fill(), "", 36, kInk, true);
    const Box picture = Centre({0, 6}, {150, 150});
    if (!seed) {
        Icon(top, "Picture", picture, text.picture).color = kLockedTint;
    }
    engine::Button& info =
        IconButton(top, "info button", At({1, 1}, {-8, -8}, {64, 64}), kPanelShade, Sprite("Info"));
    info.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 1};
    engine::SceneObject& body = Node(item.sceneObject(), "Body", Fill());
    // The name keeps clear of the info button in the top right corner.
    Label(body, "Name", At({0.5f, 1}, {-36, -10}, {176, 74}), text.name, 28, kInkSoft, true);
    if (seed) {
        Icon(body, "Picture", picture, text.picture);
    }
    // Last: while the item is locked, the level that unlocks it, and a tap that says so (the
    // info button above stays free).
    engine::Button& unlock =
        MakeButton(item.sceneObject(), "UnlockLevel", At({0.5f, 0}, {}, {kItem.x, 250}), kClear);
    engine::Image& plate =
        Panel(unlock.sceneObject(), "Plate", At({0.5f, 0}, {0, 84}, {190, 52}), kGold, false);
    Label(plate.sceneObject(), "LevelLabel", Fill(4), "", 30, kInk, true);
    unlock.sceneObject().SetActive(false);
}

/// The menu: a rounded panel that scrolls its grid of items (the container).
engine::SceneObject& BuildMenuPanel(engine::SceneObject& root, const std::string& menuName,
                                    const std::string& contentName, engine::SceneObject*& content) {
    engine::Image& panel = Panel(root, menuName,
                                 {{0, 0},
                                  {0, 1},
                                  {0, 0.5f},
                                  {kMargin + kMenuButton.x + 20, (kMenuTop + kMenuBottom) / 2},
                                  {kMenuWidth, kMenuTop - kMenuBottom}},
                                 kPanel);
    panel.sceneObject().AddComponent<engine::RectMask>();
    auto& scroll = panel.sceneObject().AddComponent<engine::ScrollRect>();
    engine::SceneObject& grid =
        Node(panel.sceneObject(), contentName, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = kItem;
    layout.spacing = {kItemGap, kItemGap};
    layout.padding = {kItemGap, kItemGap, kItemGap, kItemGap};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = kColumns;
    layout.fitToContent = true;
    scroll.content = grid.GetComponent<engine::RectTransform>();
    content = &grid;
    panel.sceneObject().SetActive(false);
    return panel.sceneObject();
}

/// A menu button: its icon at child 0, and at child 1 the badge of the selection, whose child 0
/// shows the selected item.
engine::SceneObject& BuildMenuButton(engine::SceneObject& root, const std::string& name, int slot,
                                     const char* icon, HUDManager& hud, BuildMenu menu) {
    const float y = 420 - static_cast<float>(slot) * (kMenuButton.y + 30);
    engine::Button& button =
        IconButton(root, name, At({0, 0.5f}, {kMargin, y}, kMenuButton), kPill, Sprite(icon));
    button.sceneObject().AddComponent<engine::Animator>();
    engine::Image& badge =
        Panel(button.sceneObject(), "Badge", At({1, 1}, {18, 18}, {86, 86}), kGold, false);
    badge.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 1};
    Icon(badge.sceneObject(), "Selected", Fill(10), nullptr);
    badge.sceneObject().SetActive(false);
    button.onClick.Add([&hud, menu] { hud.PressMenuButton(menu); });
    return button.sceneObject();
}

template <class Name, class Describe>
void BuildItems(engine::SceneObject& content, bool seed, Describe describe) {
    for (int i = 0; i < Enums::Count<Name>(); ++i) {
        const auto name = static_cast<Name>(i);
        BuildItem(content, Enums::Name(name), {std::string(describe(name)), Utils::GetIcon(name)},
                  seed);
    }
}

}  // namespace

void BuildBuildMenus(engine::SceneObject& root, HUDManager& hud) {
    auto& menus = root.AddComponent<BuildMenus>();
    hud.Menus = &menus;
    menus.SeedsButton =
        &BuildMenuButton(root, "SeedsButton", 0, "SeedsMenu", hud, BuildMenu::Seeds);
    menus.ToolsButton =
        &BuildMenuButton(root, "ToolsButton", 1, "ToolsMenu", hud, BuildMenu::Tools);
    menus.MachinesButton =
        &BuildMenuButton(root, "MachinesButton", 2, "MachinesMenu", hud, BuildMenu::Machines);
    menus.WorkshopsButton =
        &BuildMenuButton(root, "WorkshopsButton", 3, "WorkshopsMenu", hud, BuildMenu::Workshops);

    // The constant tables give the names; the game's own entries are filled at its start.
    ToolProperties tools;
    tools.Initialize();
    MachineProperties machines;
    machines.Initialize();
    WorkshopProperties workshops;
    workshops.Initialize();

    menus.SeedsMenu = &BuildMenuPanel(root, "SeedsMenu", "SeedsContent", menus.SeedsContent);
    BuildItems<Enums::GrowableName>(*menus.SeedsContent, true,
                                    [](auto name) { return GrowableProperties::GetName(name); });
    menus.ToolsMenu = &BuildMenuPanel(root, "ToolsMenu", "ToolsContent", menus.ToolsContent);
    BuildItems<Enums::ToolName>(*menus.ToolsContent, false,
                                [&](auto name) { return tools[name].displayName; });
    menus.MachinesMenu =
        &BuildMenuPanel(root, "MachinesMenu", "MachinesContent", menus.MachinesContent);
    BuildItems<Enums::MachineName>(*menus.MachinesContent, false,
                                   [&](auto name) { return machines[name].displayName; });
    menus.WorkshopsMenu =
        &BuildMenuPanel(root, "WorkshopsMenu", "WorkshopsContent", menus.WorkshopsContent);
    BuildItems<Enums::WorkshopName>(*menus.WorkshopsContent, false,
                                    [&](auto name) { return workshops[name].displayName; });
}
