// The production menu: on the left the building's products in a list that snaps one item to
// the centre, on the right the selected product's yield and recipe, the create button and the
// upgrade button.
#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "hud/HUDManager.h"
#include "hud/ProductionMenu.h"
#include "hud/ScrollFocus.h"
#include "hud/ScrollSnapper.h"
#include "platform/Animator.h"
#include "platform/GridLayoutGroup.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/ScrollRect.h"

using namespace HudWidgets;

namespace {

// Both items and grid cells take their size from here and from the constant below, so an item's
// own rectangle and its cell stay equal when the value changes.
constexpr Vector2 kProductItem{260, 260};
constexpr Vector2 kIngredientItem{560, 110};
constexpr Color32 kProgress{92, 166, 88, 110};

/// One product: its icon at child 0 / child 0, the progress overlay as child 1 with the queue
/// count as its child 0.
void ProductItem(engine::SceneObject& item) {
    // The object arrives bare, so its rectangle has to be added before the children that are
    // placed against it. The order of the two Panel calls below gives the child indices, so new
    // children belong after them.
    auto& rect = item.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kProductItem;
    engine::Image& frame = Panel(item, "Frame", Fill(), kWhite, false);
    Icon(frame.sceneObject(), "Icon", Fill(30), nullptr);
    engine::Image& progress = Panel(item, "Progress", Fill(), kProgress, false);
    // As a Filled image the overlay draws only the share set by its fill amount, and at 0 it draws
    // nothing even once it is active.
    progress.type = engine::Image::Type::Filled;
    progress.SetFillAmount(0);
    engine::Text& count = Label(progress.sceneObject(), "Queued", At({1, 1}, {-14, -10}, {90, 80}),
                                "", 48, kInk, true);
    // With the pivot in the label's own top right corner, the offset of (-14, -10) is a plain
    // inset: the whole label stays inside the corner.
    count.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 1};
    count.sceneObject().AddComponent<engine::Animator>().Define(
        "start", engine::Animator::Motion::Pulse(1.3f, 0.3f));
    // The queue count is a child of the overlay, so this hides both, and the count can't be shown
    // while the overlay is inactive.
    progress.sceneObject().SetActive(false);
}

/// One ingredient: its icon as child 0, its name at child 1 / child 0 and the amount needed as
/// child 2.
void IngredientItem(engine::SceneObject& item) {
    auto& rect = item.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kIngredientItem;
    Icon(item, "Icon", At({0, 0.5f}, {10, 0}, {90, 90}), nullptr);
    // The extra frame keeps the name's place in the row apart from the text, which carries the
    // shake. Removing it would change the path to the name from child 1 / child 0.
    engine::SceneObject& name = Node(item, "NameFrame", At({0, 0.5f}, {120, 0}, {320, 90}));
    Label(name, "Name", Fill(), "", 36, kInk, true, engine::Text::Alignment::Left)
        .sceneObject()
        .AddComponent<engine::Animator>()
        .Define("start", engine::Animator::Motion::Shake(12, 0.4f));
    Label(item, "Amount", At({1, 0.5f}, {-10, 0}, {100, 90}), "", 40, kInk, true);
}

}  // namespace

void BuildProductionMenu(engine::SceneObject& root, HUDManager& hud) {
    // The component sits on the canvas root, not on the frame, so it stays active while the frame
    // is switched off.
    auto& menu = root.AddComponent<ProductionMenu>();
    hud.ProductionPanel = &menu;
    engine::SceneObject& frame = Node(root, "BuilderMenu", Fill());
    Backdrop(frame).color = {30, 40, 36, 170};
    engine::SceneObject& panel =
        Panel(frame, "Panel", Centre({0, 0}, {940, 1300}), kPanel).sceneObject();
    Label(panel, "Title", At({0.5f, 1}, {0, -30}, {600, 90}), "Production", 56, kInk, true);
    engine::Button& close = IconButton(panel, "CloseButton", At({1, 1}, {-20, -20}, {90, 90}),
                                       kPanelShade, Sprite("Close"));
    close.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 1};
    close.onClick.Add([&hud] { hud.HideBuilderMenu(); });

    // The list: the scroll view, its viewport (child 0) and the content (child 0 / child 0),
    // centred in the view, so the snapper's positions bring each item to the middle.
    engine::SceneObject& view =
        Node(panel, "BuilderProductScrollView", At({0, 0.5f}, {30, -40}, {300, 1040}));
    engine::SceneObject& viewport = Node(view, "Viewport", Fill());
    view.AddComponent<engine::RectMask>();
    // The content starts with no height; fitToContent below sizes it from its rows, at 290 units
    // from one item to the next (260 plus the spacing of 30).
    engine::SceneObject& content = Node(viewport, "Content", Centre({0, 0}, {300, 0}));
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kProductItem;
    grid.spacing = {0, 30};
    // The 20 units on the left centre the column: 20 + 260 leaves another 20 of the content's
    // width of 300.
    grid.padding.left = 20;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.fitToContent = true;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = content.GetComponent<engine::RectTransform>();
    scroll.viewport = viewport.GetComponent<engine::RectTransform>();
    view.AddComponent<ScrollSnapper>();
    view.AddComponent<ScrollFocus>();
    // The prefab is the building function itself, so further items get the same child layout as
    // the one placed on the next line. That first item is blank but already in the list, and code
    // that fills the list must reckon with it.
    menu.PrefabBuilderProductItem = ProductItem;
    ProductItem(root.scene().CreateObject("Product", &content));
    menu.BuilderProductScrollView = &view;

    // The recipe of the selected product.
    menu.BuilderMenuProductNameText =
        &Label(panel, "ProductName", At({1, 1}, {-30, -170}, {580, 90}), "", 48, kInk, true);
    menu.BuilderMenuProductNameText->sceneObject().GetComponent<engine::RectTransform>()->pivot = {
        1, 1};
    engine::SceneObject& ingredients =
        Node(panel, "Ingredients", At({1, 1}, {-30, -290}, {580, 620}));
    ingredients.GetComponent<engine::RectTransform>()->pivot = {1, 1};
    // Nothing here scrolls or clips the recipe, so its length is bounded by the area: four rows
    // take 4 * 110 + 3 * 20 = 500 of the 620 units, while five would need 630.
    auto& list = ingredients.AddComponent<engine::GridLayoutGroup>();
    list.cellSize = kIngredientItem;
    list.spacing = {0, 20};
    list.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    list.constraintCount = 1;
    menu.PrefabIngredientItem = IngredientItem;
    IngredientItem(root.scene().CreateObject("Ingredient", &ingredients));
    menu.Ingredients = &ingredients;

    engine::Button& create =
        MakeButton(panel, "CreateButton", At({1, 0}, {-170, 60}, {400, 130}), kGreen);
    // Both bottom buttons are measured from their right edges: this one covers 170 to 570 units
    // from the panel's right side and the upgrade button 30 to 140, which leaves a gap of 30.
    create.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 0};
    Label(create.sceneObject(), "Caption", Fill(), "Create", 48, kWhite, true);
    create.onClick.Add([&hud] { hud.Produce(); });
    engine::Button& upgrade =
        IconButton(panel, "BuilderMenuUpgradeButton", At({1, 0}, {-30, 70}, {110, 110}), kGold,
                   Sprite("Upgrade"));
    upgrade.sceneObject().GetComponent<engine::RectTransform>()->pivot = {1, 0};
    // The button starts hidden and is given no click action here; the menu reaches it through the
    // pointer below.
    upgrade.sceneObject().SetActive(false);
    menu.BuilderMenuUpgradeButton = &upgrade;

    frame.SetActive(false);
    menu.BuilderMenu = &frame;
}
