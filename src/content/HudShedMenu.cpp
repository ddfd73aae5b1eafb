// The shed menu, whose tabs page through the product stock, and the fridge menu with the
// fridge's stock against its capacity and the offer of a bigger fridge.
#include <array>
#include <string>
#include <vector>

#include "building/Icons.h"
#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "hud/FridgePanel.h"
#include "hud/HUDManager.h"
#include "hud/ShedPanel.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ScrollRect.h"
#include "platform/VerticalLayoutGroup.h"
#include "production/ProductProperties.h"
#include "production/Shed.h"

using namespace HudWidgets;

namespace {

using Enums::Product;

/// The shed menu's pages, in the order of their tabs.
enum class Page { Harvest, Materials, Goods, Fridge };
// The position of a name is the value of its Page, the index of its tab and the index of its list.
// A page added to the enum without a name here gets no list, and the lookup for its products would
// then throw.
constexpr std::array<const char*, 4> kPageNames = {"Harvest", "Materials", "Goods", "Fridge"};

/// What the stock is made of before anything is produced from it.
constexpr std::array kMaterials = {
    Product::Salt,       Product::RecycledGlass, Product::RecycledPlastic, Product::RecycledCloth,
    Product::CleanGlass, Product::CleanPlastic,  Product::Compost};

// The order of the tests decides where a product lands. Anything the fridge holds goes to Fridge
// even if it has a recipe, a listed material stays in Materials whatever its recipe, and only the
// rest is split by recipe: an empty one means Harvest, otherwise Goods.
Page PageOf(Product product) {
    const ProductProperties::Entry& entry = ProductProperties::Get(product);
    if (entry.holder == Enums::FoodHolder::Fridge) {
        return Page::Fridge;
    }
    for (Product material : kMaterials) {
        if (material == product) {
            return Page::Materials;
        }
    }
    return entry.recipe.empty() ? Page::Harvest : Page::Goods;
}

/// A stock row: the icon at child 0 / child 0, the name at child 1, the amount at child 2 /
/// child 0.
engine::SceneObject& ProductRow(engine::SceneObject& list, Product product) {
    // The object is named after the enum value, while the player reads the name from
    // ProductProperties. The position is left empty because both callers put the row in a vertical
    // layout group.
    engine::Image& row =
        Panel(list, Enums::Name(product), At({0, 1}, {}, {800, 100}), kWhite, false);
    engine::SceneObject& frame =
        Node(row.sceneObject(), "IconFrame", At({0, 0.5f}, {20, 0}, {84, 84}));
    Icon(frame, "Icon", Fill(), ProductSprite(static_cast<int>(product)));
    Label(row.sceneObject(), "Name", At({0, 0.5f}, {130, 0}, {480, 90}),
          std::string(ProductProperties::GetName(product)), 36, kInk, false,
          engine::Text::Alignment::Left);
    engine::Image& amount = Panel(row.sceneObject(), "AmountFrame",
                                  At({1, 0.5f}, {-20, 0}, {150, 70}), kPanelShade, false);
    Label(amount.sceneObject(), "Amount", Fill(), "0", 38, kInk, true);
    return row.sceneObject();
}

/// A page: a scrolling list of rows that fills the page area.
engine::SceneObject& PageList(engine::SceneObject& page) {
    engine::SceneObject& view = Node(page, "ProductList", Fill());
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // The list is stretched across the view's width and pinned to its top with no height of its
    // own. fitHeight then makes it grow downwards: ten rows of 100 with 14 between them need 1126
    // units.
    engine::SceneObject& list = Node(view, "Products", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 14;
    layout.fitHeight = true;
    scroll.content = list.GetComponent<engine::RectTransform>();
    return list;
}

}  // namespace

void BuildShedMenu(engine::SceneObject& root, HUDManager& hud, SharedReferences& references) {
    // BuildFridgeMenu writes through this pointer as well, so it has to be set before that
    // function runs.
    hud.ShedMenus = &root.AddComponent<ShedPanel>();
    engine::SceneObject& frame = Frame(root, "ShedMenu", {880, 1460}, false);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, "Shed");
    CloseButton(panel).onClick.Add([&hud] { hud.HideShedMenu(); });
    // The scene may hold no Shed. The menu and its rows are then still built, but the tabs do
    // nothing when tapped.
    Shed* shed = root.scene().FindObjectOfType<Shed>(true);

    // The tabs along the top, the pages under them; each tab and its page share a name. The
    // pages leave room above for the tabs and below for the hint.
    engine::SceneObject& tabs = Node(panel, "Tabs", At({0.5f, 1}, {0, -150}, {820, 96}));
    engine::SceneObject& pages =
        Node(panel, "Pages", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-40, -400}});
    std::vector<engine::SceneObject*> lists;
    for (size_t i = 0; i < kPageNames.size(); ++i) {
        // The four centres fall at -307.5, -102.5, 102.5 and 307.5, symmetric about the middle.
        // With tabs 195 wide that leaves gaps of 10.
        const float x = -307.5f + static_cast<float>(i) * 205;
        engine::Button& tab = MakeButton(tabs, kPageNames[i], Centre({x, 0}, {195, 96}),
                                         Constants::COLOR_TAB_UNSELECTED);
        Label(tab.sceneObject(), "Caption", Fill(6), kPageNames[i], 36, kInk, true);
        // The index is captured by value, so each tab keeps its own page number after the loop has
        // moved on.
        tab.onClick.Add([shed, i] {
            if (shed != nullptr) {
                shed->ToggleTab(static_cast<int>(i));
            }
        });
        engine::SceneObject& page = Node(pages, kPageNames[i], Fill());
        lists.push_back(&PageList(page));
        if (shed != nullptr) {
            // The page and its tab image are appended together so that they share an index. That
            // index matches the one given to ToggleTab only if both lists were empty before the
            // loop.
            shed->Tabs.push_back(&page);
            shed->TabImages.push_back(tab.sceneObject().GetComponent<engine::Image>());
        }
    }
    Label(panel, "Hint", At({0.5f, 0}, {0, 60}, {780, 70}), "More products join as you level up.",
          32, kInkSoft);

    // Rows are appended in enum order whatever page they land on, so Products[p] is the row of the
    // product with value p. Clearing first keeps that true if the list already had entries.
    references.Products.clear();
    for (int p = 0; p < Enums::Count<Product>(); ++p) {
        const auto product = static_cast<Product>(p);
        engine::SceneObject& list = *lists.at(static_cast<size_t>(PageOf(product)));
        references.Products.push_back(&ProductRow(list, product));
    }
    hud.ShedMenus->ShedMenu = &frame;
}

void BuildFridgeMenu(engine::SceneObject& root, HUDManager& hud, SharedReferences& references) {
    engine::SceneObject& frame = Frame(root, "FridgeMenu", {880, 1110}, false);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, "Fridge");
    CloseButton(panel).onClick.Add([&hud] { hud.HideFridgeMenu(); });
    auto& fridge = frame.AddComponent<FridgePanel>();
    // The basic model must be set before the icon is made below, which takes it as its first
    // picture.
    fridge.BasicModel = Icons::Named(Enums::MachineName::NoElectricityFridge);
    fridge.BiggerModel = Sprite("NoElectricityFridgeL2");

    // The fridge and how full it is.
    engine::Image& model =
        Panel(panel, "ModelFrame", At({0, 1}, {50, -150}, {220, 220}), kPanelShade, false);
    model.sceneObject().GetComponent<engine::RectTransform>()->pivot = {0, 1};
    fridge.Model = &Icon(model.sceneObject(), "Model", Fill(24), fridge.BasicModel);
    engine::SceneObject& fill = Node(panel, "Fill", At({1, 1}, {-50, -150}, {520, 220}));
    fill.GetComponent<engine::RectTransform>()->pivot = {1, 1};
    Label(fill, "Caption", At({0.5f, 1}, {0, -10}, {520, 70}), "Food stored", 40, kInk, true);
    engine::Image& track = Panel(fill, "Track", At({0.5f, 0}, {0, 40}, {500, 70}), kTrack, false);
    engine::Image& bar =
        Panel(track.sceneObject(), "FillBar", At({0, 0.5f}, {0, 0}, {500, 70}), kBlue, false);
    // The extent has a fixed size, so it still gives the full 500 units when the bar around it is
    // made narrower; a fridge at 3 of 10 would correspond to a width of 150.
    Node(bar.sceneObject(), "Extent", At({0, 0.5f}, {0, 0}, {500, 70}));
    fridge.FillBar = bar.sceneObject().GetComponent<engine::RectTransform>();
    // Being added to the track after the bar, the text is drawn over the fill.
    fridge.FillText = &Label(track.sceneObject(), "Amount", Fill(), "0/10", 40, kInk, true);

    // One row per fridge product.
    engine::SceneObject& list = Node(panel, "Products", At({0.5f, 1}, {0, -410}, {800, 470}));
    list.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    list.AddComponent<engine::VerticalLayoutGroup>().spacing = 14;
    for (size_t i = 0; i < FridgePanel::Products.size(); ++i) {
        // These rows are separate from those in SharedReferences::Products, so their amounts are
        // reached through the panel, with Amounts[i] belonging to Products[i].
        engine::SceneObject& row = ProductRow(list, FridgePanel::Products[i]);
        // The path relies on the child order in ProductRow: child 2 is the amount's frame and its
        // child 0 the text. A child inserted before the frame there would break this lookup.
        fridge.Amounts[i] = row.child(2)->child(0)->GetComponent<engine::Text>();
    }

    // The offer of the bigger fridge; the fridge shows it and gives it its action.
    engine::Button& upgrade =
        MakeButton(panel, "UpgradeButton", At({0.5f, 0}, {0, 50}, {560, 120}), kGold);
    Icon(upgrade.sceneObject(), "Icon", At({0, 0.5f}, {24, 0}, {84, 84}), Sprite("Upgrade"));
    Label(upgrade.sceneObject(), "Caption", At({1, 0.5f}, {-30, 0}, {420, 100}), "Bigger fridge",
          42, kInk, true);
    upgrade.sceneObject().SetActive(false);
    // The button is shared as a scene object, so it can be shown and hidden as a whole with its
    // icon and caption.
    references.UpgradeButton = &upgrade.sceneObject();
    hud.ShedMenus->FridgeMenu = &frame;
}
