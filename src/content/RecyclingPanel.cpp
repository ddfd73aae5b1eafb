// The recycling game: the piece of trash on its ground, ringed by the frame that flashes green
// or red, the three bins along the bottom that the piece flies into, and the end panel.
#include <array>
#include <string>

#include "content/HudWidgets.h"
#include "content/MiniGamePanels.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "hud/HUDManager.h"
#include "hud/PieceFlight.h"
#include "minigames/RecyclingGame.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

using namespace HudWidgets;

namespace {

using Enums::Product;

constexpr Vector2 kPieceAt{0, 200};
constexpr float kBinsY = -420;

struct Bin {
    const char* name;
    const char* label;
    Product material;
    Color32 colour;
    void (RecyclingGame::*click)();
};
constexpr std::array<Bin, 3> kBins = {
    Bin{"GlassBin",
        "Glass",
        Product::RecycledGlass,
        {72, 160, 140, 255},
        &RecyclingGame::OnGlassClick},
    Bin{"PlasticBin",
        "Plastic",
        Product::RecycledPlastic,
        {236, 178, 52, 255},
        &RecyclingGame::OnPlasticClick},
    Bin{"FabricBin",
        "Fabric",
        Product::RecycledCloth,
        {160, 112, 196, 255},
        &RecyclingGame::OnFabricClick},
};

/// The pictures each kind of trash piece is drawn with.
void FillPieceSprites(SharedReferences& references) {
    references.SpriteResourceGlass = {Sprite("RecycledGlass"), Sprite("CleanGlass")};
    references.SpriteResourcePlastic = {Sprite("RecycledPlastic"), Sprite("CleanPlastic")};
    references.SpriteResourceFabric = {Sprite("RecycledCloth"), Sprite("TShirt")};
}

}  // namespace

void BuildRecyclingPanel(engine::SceneObject& frame, HUDManager& hud) {
    // The shared references are not registered yet while the scene is being built.
    if (auto* references = frame.scene().FindObjectOfType<SharedReferences>()) {
        FillPieceSprites(*references);
    }
    engine::SceneObject& panel = PanelOf(frame);
    auto& game = frame.AddComponent<RecyclingGame>();

    engine::Image& glow = Panel(panel, "Frame", Centre(kPieceAt, {560, 560}),
                                Constants::COLOR_RECYCLE_GAME_NEUTRAL, false);
    game.Frame = &glow;
    Panel(panel, "PieceGround", Centre(kPieceAt, {520, 520}), kPanelShade, false);
    engine::Image& piece = Icon(panel, "TargetImage", Centre(kPieceAt, {340, 340}), nullptr);
    // A new piece fades in as the last one flies off; a wrong answer shakes it ("start").
    piece.sceneObject().AddComponent<engine::Animator>().Define(
        "appear", engine::Animator::Motion::Fade(0.0f, 1.0f, 0.3f));
    game.TargetImage = &piece;
    Label(panel, "Hint", Centre({0, -160}, {800, 70}), "Which bin does it go in?", 42, kInkSoft);
    game.LeftText =
        &Label(panel, "LeftText", At({0.5f, 0}, {0, 60}, {800, 70}), "", 40, kInk, true);

    engine::SceneObject& bins = Node(panel, "Bins", Centre({0, kBinsY}, {0, 0}));
    for (size_t b = 0; b < kBins.size(); ++b) {
        const Bin& bin = kBins[b];
        const float x = (static_cast<float>(b) - 1) * 290;
        engine::Button& button = MakeButton(bins, bin.name, Centre({x, 0}, {260, 320}), bin.colour);
        Panel(button.sceneObject(), "Opening", At({0.5f, 1}, {0, -14}, {220, 40}), {40, 40, 40, 90},
              false);
        Icon(button.sceneObject(), "Icon", Centre({0, 20}, {160, 160}),
             ProductSprite(static_cast<int>(bin.material)));
        Label(button.sceneObject(), "Label", At({0.5f, 0}, {0, 16}, {240, 60}), bin.label, 40,
              kWhite, true);
        button.onClick.Add([&game, click = bin.click] { (game.*click)(); });
        game.BinOpenings[b] = {x, kBinsY + 130};
    }

    // Drawn over the bins: the rightly sorted piece drops into its bin's opening.
    engine::Image& flying = Icon(panel, "FlyingPiece", Centre(kPieceAt, {340, 340}), nullptr);
    flying.color.a = 0;
    auto& flight = flying.sceneObject().AddComponent<PieceFlight>();
    flight.From = kPieceAt;
    game.Flight = &flight;

    engine::SceneObject& over =
        Panel(panel, "GameOver", BelowCloseButton(), {30, 40, 36, 150}).sceneObject();
    engine::SceneObject& box = Panel(over, "Box", Centre({0, 0}, {720, 620}), kPanel).sceneObject();
    Icon(box, "Recycled", At({0.5f, 1}, {0, -30}, {170, 170}), Sprite("RecyclingGame"));
    Label(box, "Title", Centre({0, 40}, {660, 90}), "All sorted!", 60, kInk, true);
    Label(box, "Message", Centre({0, -60}, {660, 110}),
          "Every piece of trash went into its bin and is recycled.", 38, kInkSoft);
    engine::Button& close =
        MakeButton(box, "CloseGameButton", At({0.5f, 0}, {0, 40}, {400, 110}), kGreen);
    Label(close.sceneObject(), "Caption", Fill(10), "Close", 40, kWhite, true);
    close.onClick.Add([&hud] { hud.HideRecyclingGame(); });
    over.SetActive(false);
    game.GameOver = &over;
}
