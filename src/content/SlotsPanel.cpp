// The slot machine: three reels of six symbols behind their windows, the spin button under
// them, the prize that fades in after a spin, and the popup that offers another spin.
#include <array>
#include <string>

#include "content/HudWidgets.h"
#include "content/MiniGamePanels.h"
#include "minigames/SlotsGame.h"
#include "platform/Animator.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/VerticalLayoutGroup.h"

using namespace HudWidgets;

namespace {

constexpr Color32 kCabinet{196, 72, 72, 255};
constexpr Color32 kCabinetRim{150, 48, 52, 255};
constexpr Color32 kWindow{72, 40, 50, 255};
constexpr Color32 kSymbolFace{255, 255, 255, 255};
constexpr int kReels = 3;
/// The reels are laid out at their full step height and drawn at this scale.
constexpr float kReelScale = 0.5f;
/// How much of the symbols above and below the middle one the window shows.
constexpr float kWindowHeight = SlotsGame::STEP_HEIGHT * 1.3f;
constexpr float kReelWidth = 440;

// The symbols of every reel, top to bottom. The window shows the third; after a spin from the
// start it shows the symbol of position P at index (2 - P) mod 6, so three salts are the lowest
// sum (Salt) and three diamonds the highest (a diamond).
constexpr std::array<const char*, SlotsGame::SYMBOLS> kSymbols = {
    "Apple", "Tea", "Salt", "Diamonds", "Compost", "RecycledGlass"};

/// One reel: a window that clips, and in it the strip of symbols, the third centred.
void Reel(engine::SceneObject& reels, int index) {
    const float x = (static_cast<float>(index) - 1) * (kReelWidth + 40);
    engine::SceneObject& window = Panel(reels, "Window" + std::to_string(index),
                                        Centre({x, 0}, {kReelWidth, kWindowHeight}), kWindow, false)
                                      .sceneObject();
    window.AddComponent<engine::RectMask>();
    // The strip hangs from the window's top, two symbols and a bit above it.
    const float above = 2 * SlotsGame::STEP_HEIGHT - (kWindowHeight - SlotsGame::STEP_HEIGHT) / 2;
    engine::SceneObject& strip =
        Node(window, "Reel" + std::to_string(index),
             At({0.5f, 1}, {0, above}, {kReelWidth, SlotsGame::SYMBOLS * SlotsGame::STEP_HEIGHT}));
    strip.AddComponent<engine::VerticalLayoutGroup>();
    for (const char* symbol : kSymbols) {
        engine::SceneObject& cell =
            Node(strip, symbol, At({0.5f, 1}, {0, 0}, {kReelWidth, SlotsGame::STEP_HEIGHT}));
        Panel(cell, "Face", Fill(30), kSymbolFace, false);
        Icon(cell, "Symbol", Fill(90), Sprite(symbol));
    }
}

engine::Text& Caption(engine::Button& button, std::string text) {
    return Label(button.sceneObject(), "Caption", Fill(10), std::move(text), 40, kWhite, true);
}

}  // namespace

void BuildSlotsPanel(engine::SceneObject& frame) {
    engine::SceneObject& panel = PanelOf(frame);
    auto& game = frame.AddComponent<SlotsGame>();

    engine::SceneObject& cabinet =
        Panel(panel, "Cabinet", Centre({0, 120}, {860, 560}), kCabinetRim, false).sceneObject();
    Panel(cabinet, "Front", Fill(14), kCabinet, false);
    // The reels are the children of one node, as the game counts them, each a window with its
    // strip of symbols; they are laid out at full step height and drawn at half size.
    engine::SceneObject& reels = Node(cabinet, "Slots", Centre({0, 0}, {0, 0}));
    reels.transform().SetLocalScale({kReelScale, kReelScale, 1});
    for (int r = 0; r < kReels; ++r) {
        Reel(reels, r);
    }
    game.Reels = &reels;

    engine::Button& play =
        MakeButton(panel, "PlayButton", At({0.5f, 0}, {0, 330}, {560, 130}), kGreen);
    Caption(play, "Spin!");
    play.onClick.Add([&game] { game.Play(); });
    game.PlayButton = &play.sceneObject();

    engine::SceneObject& prize =
        Panel(panel, "Prize", At({0.5f, 0}, {0, 100}, {560, 200}), kPanelShade, false)
            .sceneObject();
    Label(prize, "YouWon", At({0, 0.5f}, {30, 0}, {300, 100}), "You won:", 44, kInk, true,
          engine::Text::Alignment::Left);
    game.WinImage = &Icon(prize, "WinImage", At({1, 0.5f}, {-40, 0}, {150, 150}), nullptr);
    game.WinAnimator = &prize.AddComponent<engine::Animator>();
    prize.AddComponent<engine::CanvasGroup>().alpha = 0;

    engine::SceneObject& ads =
        Panel(panel, "AdsPopup", BelowCloseButton(), {30, 40, 36, 150}).sceneObject();
    engine::SceneObject& box = Panel(ads, "Box", Centre({0, 0}, {760, 700}), kPanel).sceneObject();
    Icon(box, "Slots", At({0.5f, 1}, {0, -30}, {150, 150}), Sprite("Slots"));
    Label(box, "Message", Centre({0, 90}, {680, 160}),
          "You have used today's free spin. Spin again for a diamond, or watch an advert.", 40,
          kInk);
    engine::Button& diamond =
        MakeButton(box, "SpendDiamondButton", At({0.5f, 0}, {0, 190}, {560, 120}), kBlue);
    Label(diamond.sceneObject(), "Caption", At({0, 0.5f}, {60, 0}, {340, 100}), "Spin for 1", 40,
          kWhite, true, engine::Text::Alignment::Right);
    Icon(diamond.sceneObject(), "Diamonds", At({1, 0.5f}, {-120, 0}, {80, 80}), Sprite("Diamonds"));
    diamond.onClick.Add([&game] { game.SpendDiamond(); });
    engine::Button& advert =
        MakeButton(box, "WatchAdButton", At({0.5f, 0}, {0, 40}, {560, 120}), kGreen);
    Caption(advert, "Watch an advert");
    advert.onClick.Add([&game] { game.WatchAd(); });
    CloseButton(box).onClick.Add([&ads] { ads.SetActive(false); });
    ads.SetActive(false);
    game.AdsPopup = &ads;
}
