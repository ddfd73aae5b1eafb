#include "content/TutorialLayer.h"

#include <initializer_list>
#include <vector>

#include "content/HudWidgets.h"
#include "core/Enums.h"
#include "hud/BuildMenus.h"
#include "hud/HUDManager.h"
#include "hud/ProductionMenu.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "trash/RecycleBin.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScripts.h"

namespace {

using namespace HudWidgets;
using engine::SceneObject;

constexpr Color32 kDim{30, 40, 36, 110};
constexpr Color32 kHighlight{255, 255, 255, 60};
constexpr Color32 kEyeWhite{255, 255, 255, 255};
constexpr Color32 kPupil{40, 44, 40, 255};

const engine::Sprite kMossaSprite{"Mossa"};
const engine::Sprite kPointerSprite{"Pointer"};

engine::RectTransform* RectOf(SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

/// The item of enumeration value `index` in a build menu's content.
engine::RectTransform* Item(SceneObject* content, int index) {
    return content ? RectOf(content->child(static_cast<size_t>(index))) : nullptr;
}

/// The element standing directly on the HUD's canvas that holds `inside`.
engine::RectTransform* OnCanvas(const SceneObject* inside, const SceneObject& hudRoot) {
    const SceneObject* object = inside;
    while (object != nullptr && object->parent() != &hudRoot) {
        object = object->parent();
    }
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

std::vector<engine::RectTransform*> Parts(const SceneObject& hudRoot,
                                          std::initializer_list<const SceneObject*> insides) {
    std::vector<engine::RectTransform*> parts;
    for (const SceneObject* inside : insides) {
        engine::RectTransform* part = OnCanvas(inside, hudRoot);
        if (part != nullptr && std::find(parts.begin(), parts.end(), part) == parts.end()) {
            parts.push_back(part);
        }
    }
    return parts;
}

const SceneObject* ObjectOf(const engine::Behaviour* behaviour) {
    return behaviour ? &behaviour->sceneObject() : nullptr;
}

void WireTargets(TutorialManager& director, HUDManager& hud) {
    using Enums::GrowableName;
    using Enums::MachineName;
    using Enums::ToolName;
    const BuildMenus& menus = *hud.Menus;
    director.SeedsMenu = RectOf(menus.SeedsButton);
    director.ToolsMenu = RectOf(menus.ToolsButton);
    director.MachinesMenu = RectOf(menus.MachinesButton);
    director.MarketplaceButton = RectOf(hud.MarketButton);
    director.AloeVera = Item(menus.SeedsContent, static_cast<int>(GrowableName::AloeVera));
    director.CucumberTransform = Item(menus.SeedsContent, static_cast<int>(GrowableName::Cucumber));
    director.TrashBin = Item(menus.ToolsContent, static_cast<int>(ToolName::RecycleBin));
    director.PloughTransform = Item(menus.ToolsContent, static_cast<int>(ToolName::Plough));
    director.Distiller = Item(menus.MachinesContent, static_cast<int>(MachineName::Distiller));
    director.SeedsContent = RectOf(menus.SeedsContent);
    // A bar's fill grows inside its track, which is what Mossa points at.
    director.CO2 = hud.Co2ProgressBar
                       ? const_cast<engine::RectTransform*>(hud.Co2ProgressBar->ParentRect())
                       : nullptr;
    // The CO2 counter is also the button of the land's information.
    director.CO2i = RectOf(hud.sceneObject().FindChild("Co2Counter"));
    // The production menu's parts.
    if (const ProductionMenu* menu = hud.ProductionPanel) {
        director.QueueNumber = RectOf(menu->BuilderProductScrollView);
        director.ProductName = menu->BuilderMenuProductNameText
                                   ? RectOf(&menu->BuilderMenuProductNameText->sceneObject())
                                   : nullptr;
        director.IngredientList = RectOf(menu->Ingredients);
        director.CreateButton =
            menu->BuilderMenu ? RectOf(menu->BuilderMenu->Find("Panel/CreateButton")) : nullptr;
    }
    director.WaterBar = hud.WaterProgressBar
                            ? const_cast<engine::RectTransform*>(hud.WaterProgressBar->ParentRect())
                            : nullptr;

    const SceneObject& root = hud.sceneObject();
    director.TopBar =
        SlidingBar(SlidingBar::Edge::Top,
                   Parts(root, {ObjectOf(hud.ExperienceText), ObjectOf(hud.Co2Text),
                                ObjectOf(hud.WaterText), ObjectOf(hud.MoneyText),
                                ObjectOf(hud.DiamondText), ObjectOf(hud.LevelNumberText)}));
    director.LeftBar = SlidingBar(SlidingBar::Edge::Left,
                                  Parts(root, {menus.SeedsButton, menus.ToolsButton,
                                               menus.MachinesButton, menus.WorkshopsButton}));
}

/// Transparent strips over the HUD's controls along the top and both sides: while they are up
/// no control takes a tap, and the island between them still does.
SceneObject& BuildUiBlocker(SceneObject& layer) {
    SceneObject& blocker = Node(layer, "UIBlockingOverlay", Fill());
    Panel(blocker, "Top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 270}}, kClear);
    Panel(blocker, "Left", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {210, 0}}, kClear);
    Panel(blocker, "Right", {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {210, 0}}, kClear);
    blocker.SetActive(false);
    return blocker;
}

/// Mossa at the bottom-right edge, hidden past it until her pivot slides to 1, with the eyes
/// she opens beside the HUD's popups.
void BuildMossa(TutorialManager& director, SceneObject& layer) {
    SceneObject& mossa = Node(layer, "Mossa", {{1, 0}, {1, 0}, {0, 0}, {-10, 250}, {300, 300}});
    Icon(mossa, "Picture", Fill(), &kMossaSprite);
    SceneObject& eyes = Node(mossa, "MossaEyes", At({0.5f, 1}, {0, -52}, {170, 70}));
    for (float side : {-1.0f, 1.0f}) {
        engine::Image& white = Panel(eyes, side < 0 ? "LeftEye" : "RightEye",
                                     Centre({side * 44, 0}, {62, 62}), kEyeWhite, false);
        Panel(white.sceneObject(), "Pupil", Centre({-side * 4, -6}, {30, 30}), kPupil, false);
    }
    auto& blink = eyes.AddComponent<engine::Animator>();
    blink.Define("blink", engine::Animator::Motion::Pulse(0.15f, 0.18f));
    eyes.SetActive(false);
    mossa.SetActive(false);
    director.Mossa = &mossa;
    director.MossaEyes = &eyes;
    director.BlinkAnimator = &blink;
}

/// The speech bubble beside Mossa, its text large enough to read on a phone; it keeps to her side
/// of a wide window.
void BuildBubble(TutorialManager& director, SceneObject& layer) {
    engine::Image& bubble =
        Panel(layer, "Bubble", {{1, 0}, {1, 0}, {0, 0}, {-1050, 250}, {740, 340}}, kPanel, false);
    // A little round tail toward Mossa.
    Panel(bubble.sceneObject(), "Tail", At({1, 0.5f}, {30, -40}, {44, 44}), kPanel, false);
    engine::Text& speech = Label(bubble.sceneObject(), "Speech", Fill(34), "", 44, kInk, true);
    director.Bubble = &bubble.sceneObject();
    director.Speech = &speech;
}

}  // namespace

TutorialManager& BuildTutorialLayer(engine::Scene& scene, HUDManager& hud,
                                    SceneObject* cameraTarget) {
    engine::Canvas& canvas = engine::Canvas::CreateRoot(scene, "Tutorial");
    SceneObject& root = canvas.sceneObject();
    TutorialManager& director = root.AddComponent<TutorialManager>();

    SceneObject& layer = Node(root, "TutorialPopup", Fill());
    director.TutorialPopup = &layer;
    director.UIBlockingOverlay = &BuildUiBlocker(layer);

    // The full-screen overlay is also the button of a tap anywhere.
    engine::Image& overlay = Panel(layer, "BlockingOverlay", Fill(), kDim);
    overlay.SetEnabled(false);
    director.BlockingOverlay = &overlay;
    director.BlockingOverlayButton = &overlay.sceneObject().AddComponent<engine::Button>();

    engine::Image& focused =
        Panel(layer, "FocusedBlockingButton", At({0, 0}, {0, 0}, {100, 100}), kHighlight);
    director.FocusedBlockingButton = &focused.sceneObject().AddComponent<engine::Button>();
    focused.sceneObject().SetActive(false);

    SceneObject& arrow = Node(layer, "Arrow", At({0, 0}, {0, 0}, {150, 150}));
    Icon(arrow, "Picture", Fill(), &kPointerSprite);
    arrow.SetActive(false);
    director.Arrow = arrow.GetComponent<engine::RectTransform>();

    BuildMossa(director, layer);
    BuildBubble(director, layer);
    layer.SetActive(false);

    // In the world: the arrow over a spot, and the shore spot the camera shows at start.
    SceneObject& arrow3D = scene.CreateObject("Arrow3D");
    auto& picture = arrow3D.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(&kPointerSprite);
    picture.SetSize({1.2f, 1.2f});
    arrow3D.SetActive(false);
    director.Arrow3D = &arrow3D;
    SceneObject& turtle = scene.CreateObject("TurtlePosition");
    turtle.transform().SetLocalPosition({-3, 0, -4.5f});
    director.TurtlePosition = &turtle;
    director.TargetCamera = cameraTarget;

    WireTargets(director, hud);
    RegisterTutorialScripts(director);
    // The placed recycle bin, over which the arrow invites the player to the recycling game.
    director.FindRecycleBin = [&scene]() -> const SceneObject* {
        const RecycleBin* bin = scene.FindObjectOfType<RecycleBin>();
        return bin ? &bin->BuildingObject() : nullptr;
    };
    return director;
}
