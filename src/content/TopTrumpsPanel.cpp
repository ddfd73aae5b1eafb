// The energy card game's table: the player's card on the left, the computer's on the right,
// the scores and round above them, the arrow under the card whose owner chooses, the deal
// button along the bottom and the game-over popup over all of it.
#include <array>
#include <string>

#include "content/HudWidgets.h"
#include "content/MiniGamePanels.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "hud/CardTurn.h"
#include "hud/HUDManager.h"
#include "minigames/TopTrumpProperties.h"
#include "minigames/TopTrumps.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

using namespace HudWidgets;

namespace {

using Enums::TopTrumpCardType;

constexpr Color32 kCardFace{46, 98, 72, 255};
constexpr Color32 kCardRow{36, 56, 62, 255};
constexpr Color32 kCardBack{62, 110, 170, 255};
constexpr Color32 kCardBackInner{92, 146, 206, 255};
constexpr Color32 kCardText = Constants::COLOR_TOPTRUMP_NEUTRAL;
constexpr Vector2 kCardSize{420, 760};

const engine::Sprite kTurnArrow{"PointerUp"};
const engine::Sprite kInfo{"Info"};
const engine::Sprite kCardsIcon{"TopTrump"};

// The row labels, in category order.
constexpr std::array<const char*, 5> kCategoryLabels = {"Cost", "Reliability", "Life span",
                                                        "Friendliness", "Danger"};

/// The picture of each card, made once for the whole run.
const std::array<engine::Sprite, TopTrumpProperties::Length>& CardSprites() {
    static const auto sprites = [] {
        std::array<engine::Sprite, TopTrumpProperties::Length> made;
        for (size_t i = 0; i < made.size(); ++i) {
            made[i].name = std::string("Card_") + Enums::Name(static_cast<TopTrumpCardType>(i));
        }
        return made;
    }();
    return sprites;
}

/// One card in the child layout TopTrumpCard reads: picture, title, category rows, about
/// button, back.
engine::SceneObject& Card(engine::SceneObject& table, const std::string& name, float x) {
    engine::SceneObject& card =
        Panel(table, name, Centre({x, -30}, kCardSize), kCardFace).sceneObject();
    Icon(card, "Display", At({0.5f, 1}, {0, -24}, {210, 210}), nullptr);
    engine::SceneObject& title = Node(card, "TitleBar", At({0.5f, 1}, {0, -240}, {400, 60}));
    Label(title, "Title", Fill(), "", 40, kCardText, true);
    engine::SceneObject& rows = Node(card, "Categories", At({0.5f, 0}, {0, 16}, {390, 450}));
    for (size_t k = 0; k < kCategoryLabels.size(); ++k) {
        const auto category = static_cast<Enums::TopTrumpCardCategory>(k);
        engine::Button& row =
            MakeButton(rows, Enums::Name(category),
                       At({0.5f, 1}, {0, -static_cast<float>(k) * 90}, {390, 80}), kCardRow);
        row.sceneObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
        Label(row.sceneObject(), "Label", At({0, 0.5f}, {16, 0}, {170, 70}), kCategoryLabels[k], 30,
              kCardText, false, engine::Text::Alignment::Left);
        Label(row.sceneObject(), "Value", At({1, 0.5f}, {-16, 0}, {220, 70}), "", 30, kCardText,
              true, engine::Text::Alignment::Right);
    }
    IconButton(card, "AboutButton", At({1, 1}, {-12, -12}, {76, 76}), kCardRow, &kInfo)
        .sceneObject()
        .GetComponent<engine::RectTransform>()
        ->pivot = {1, 1};
    // The back covers the whole card and takes its taps while it lies face down.
    engine::Image& back = Panel(card, "Back", Fill(), kCardBack);
    Panel(back.sceneObject(), "Inner", Fill(24), kCardBackInner, false);
    Icon(back.sceneObject(), "Emblem", Centre({0, 0}, {220, 220}), &kCardsIcon);
    card.AddComponent<CardTurn>().Back = &back.sceneObject();
    return card;
}

engine::Text& Score(engine::SceneObject& bar, const std::string& name, float x,
                    const std::string& who) {
    engine::SceneObject& box =
        Panel(bar, name + "Box", Centre({x, 0}, {250, 110}), kPanelShade, false).sceneObject();
    Label(box, "Who", At({0.5f, 1}, {0, -8}, {240, 40}), who, 30, kInkSoft);
    return Label(box, name, At({0.5f, 0}, {0, 6}, {240, 60}), "0", 48, kInk, true);
}

}  // namespace

void BuildTopTrumpsPanel(engine::SceneObject& frame, HUDManager& hud) {
    // The shared references are not registered yet while the scene is being built.
    if (auto* references = frame.scene().FindObjectOfType<SharedReferences>()) {
        const auto& sprites = CardSprites();
        for (size_t i = 0; i < sprites.size(); ++i) {
            references->TopTrumpSprites[i] = &sprites[i];
        }
    }
    engine::SceneObject& panel = PanelOf(frame);
    auto& game = frame.AddComponent<TopTrumps>();

    engine::SceneObject& bar = Node(panel, "Scores", At({0.5f, 1}, {0, -250}, {880, 120}));
    game.UserScoreText = &Score(bar, "UserScore", -300, "You");
    engine::SceneObject& round =
        Panel(bar, "RoundBox", Centre({0, 0}, {250, 110}), kGold, false).sceneObject();
    Label(round, "Who", At({0.5f, 1}, {0, -8}, {240, 40}), "Round", 30, kWhite);
    game.RoundNumberText =
        &Label(round, "RoundNumber", At({0.5f, 0}, {0, 6}, {240, 60}), "1/21", 48, kWhite, true);
    game.PCScoreText = &Score(bar, "PCScore", 300, "Computer");

    engine::SceneObject& table = Node(panel, "Table", Centre({0, 0}, {900, 880}));
    game.PlayerCardTransform = &Card(table, "PlayerCard", -225);
    game.PCCardTransform = &Card(table, "PCCard", 225);
    // The arrow runs along a track drawn at half size, so its ±480 lands under each card.
    engine::SceneObject& track = Node(panel, "ArrowTrack", At({0.5f, 0}, {0, 240}, {0, 0}));
    track.transform().SetLocalScale({0.47f, 0.47f, 1});
    game.Arrow = Icon(track, "Arrow", Centre({-TopTrumps::ARROW_X, 0}, {190, 190}), &kTurnArrow)
                     .sceneObject()
                     .GetComponent<engine::RectTransform>();
    game.ArrowCurrentPosition = {-TopTrumps::ARROW_X, 0};

    engine::Button& deal =
        MakeButton(panel, "DealButton", At({0.5f, 0}, {0, 50}, {560, 120}), kGreen);
    game.DealButton = &deal;
    game.DealButtonText = &Label(deal.sceneObject(), "Caption", Fill(10),
                                 std::string(TopTrumps::DEAL), 42, kWhite, true);
    deal.onClick.Add([&game] { game.Deal(); });

    // The result over the whole table, which it keeps from being played on.
    engine::SceneObject& over =
        Panel(panel, "GameOverPopup", BelowCloseButton(), {30, 40, 36, 150}).sceneObject();
    engine::SceneObject& box = Panel(over, "Box", Centre({0, 0}, {700, 520}), kPanel).sceneObject();
    Icon(box, "Trophy", At({0.5f, 1}, {0, -30}, {150, 150}), Sprite("Trophy"));
    game.GameOverText =
        &Label(box, "GameOverText", Centre({0, 30}, {640, 100}), "", 64, kInk, true);
    engine::Button& again =
        MakeButton(box, "PlayAgainButton", At({0.5f, 0}, {-150, 40}, {280, 110}), kGreen);
    Label(again.sceneObject(), "Caption", Fill(10), "Play again", 38, kWhite, true);
    again.onClick.Add([&game] { game.NewGame(); });
    engine::Button& leave =
        MakeButton(box, "CloseGameButton", At({0.5f, 0}, {150, 40}, {280, 110}), kBlue);
    Label(leave.sceneObject(), "Caption", Fill(10), "Close", 38, kWhite, true);
    leave.onClick.Add([&hud] { hud.HideTopTrumps(); });
    over.SetActive(false);
    game.GameOverPopup = &over;
}
