// The task list and the reward of a finished task, the advert offer, the thank-you popup of a
// cleaned animal, and the frames of the marketplace and the three mini-games. Each is a
// full-screen frame with its backdrop as child 0 and its panel as child 1.
#include <functional>
#include <string>
#include <utility>

#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "content/MiniGamePanels.h"
#include "core/SharedReferences.h"
#include "economy/ScoreManager.h"
#include "hud/GameFrames.h"
#include "hud/HUDManager.h"
#include "hud/MarketPanel.h"
#include "hud/TaskPanel.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/ScrollRect.h"
#include "platform/VerticalLayoutGroup.h"

using namespace HudWidgets;

namespace {

/// A short line under the title that says what the panel is for.
void Subtitle(engine::SceneObject& panel, std::string text) {
    Label(panel, "Subtitle", At({0.5f, 1}, {0, -125}, {780, 60}), std::move(text), 36, kInkSoft);
}

/// A vertical list under the title that its subsystem fills, scrolling when it grows long.
engine::SceneObject& ScrollingList(engine::SceneObject& panel, const std::string& name) {
    engine::SceneObject& view =
        Node(panel, name + "View", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-60, -260}});
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    engine::SceneObject& list = Node(view, name, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 14;
    layout.fitHeight = true;
    scroll.content = list.GetComponent<engine::RectTransform>();
    return list;
}

/// A wide button with a caption; returns the caption.
engine::Text& CaptionButton(engine::SceneObject& panel, const std::string& name, float y,
                            std::string caption, Color32 colour, std::function<void()> action) {
    engine::Button& button = MakeButton(panel, name, At({0.5f, 0}, {0, y}, {560, 120}), colour);
    button.onClick.Add(std::move(action));
    return Label(button.sceneObject(), "Caption", Fill(10), std::move(caption), 42, kWhite, true);
}

/// A mini-game's or the marketplace's frame: the title, what it is for, and the close button.
engine::SceneObject& GameFrame(engine::SceneObject& root, const std::string& name,
                               std::string title, std::string subtitle,
                               std::function<void()> close) {
    engine::SceneObject& frame = Frame(root, name, {940, 1500}, true);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, std::move(title));
    Subtitle(panel, std::move(subtitle));
    CloseButton(panel).onClick.Add(std::move(close));
    return frame;
}

/// One task in the list. Its children, as the tasks fill them: 0 the task's text, with the
/// "new" marker as its child 0; 1 the reward, with the progress track as child 0 (its fill at
/// child 0 / child 0, measured against the fill's own child 0) and the reward text as child 1;
/// 2 the count against the required count; 3 the picture of the reward.
void TaskRow(engine::SceneObject& row) {
    constexpr float kWidth = 800;
    constexpr float kTrackWidth = 470;
    constexpr float kTrackHeight = 40;
    constexpr Color32 kAlert{226, 84, 72, 255};
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {kWidth, 190};
    auto& face = row.AddComponent<engine::Image>();
    face.color = kPanelShade;
    face.raycastTarget = false;

    engine::Text& description = Label(row, "Description", At({0, 1}, {80, -20}, {kWidth - 110, 70}),
                                      "", 42, kInk, true, engine::Text::Alignment::Left);
    engine::Image& mark =
        Panel(description.sceneObject(), "New", At({0, 0.5f}, {-60, 0}, {54, 54}), kAlert, false);
    Label(mark.sceneObject(), "Mark", Fill(), "!", 40, kWhite, true);

    engine::SceneObject& reward = Node(row, "Reward", At({0, 0}, {40, 20}, {kWidth - 80, 90}));
    engine::Image& track =
        Panel(reward, "Track", At({0, 1}, {0, 0}, {kTrackWidth, kTrackHeight}), kTrack, false);
    engine::Image& fill = Panel(track.sceneObject(), "Fill",
                                At({0, 0.5f}, {0, 0}, {kTrackWidth, kTrackHeight}), kGreen, false);
    Node(fill.sceneObject(), "Extent", At({0, 0.5f}, {0, 0}, {kTrackWidth, kTrackHeight}));
    Label(reward, "Prize", At({0, 0}, {0, 0}, {kWidth - 80, 46}), "", 34, kInkSoft, false,
          engine::Text::Alignment::Left);

    Label(row, "Progress", At({1, 0}, {-30, 30}, {200, 50}), "", 38, kInk, true,
          engine::Text::Alignment::Right);
    Icon(row, "Prize", At({1, 1}, {-40, -14}, {96, 96}), nullptr);
}

}  // namespace

void BuildTaskPanels(engine::SceneObject& root, HUDManager& hud, SharedReferences& references) {
    auto& panel = root.AddComponent<TaskPanel>();
    engine::SceneObject& list = Frame(root, "TaskPopup", {900, 1400}, true);
    engine::SceneObject& listPanel = PanelOf(list);
    Title(listPanel, "Tasks");
    Subtitle(listPanel, "Finish tasks to earn rewards");
    panel.TaskList = &ScrollingList(listPanel, "TaskList");
    CloseButton(listPanel).onClick.Add([&hud] { hud.HideTaskPopup(); });
    panel.TaskPopup = &list;
    references.PrefabTaskRow = TaskRow;

    engine::SceneObject& done = Frame(root, "TaskCompletePopup", {880, 900}, true);
    engine::SceneObject& donePanel = PanelOf(done);
    Title(donePanel, "Task complete!");
    panel.TaskPopupDescriptionText =
        &Label(donePanel, "Description", At({0.5f, 1}, {0, -150}, {780, 160}), "", 42, kInk);
    engine::Image& reward =
        Panel(donePanel, "RewardFrame", Centre({0, -20}, {220, 220}), kPanelShade, false);
    panel.TaskCompletedRewardImage = &Icon(reward.sceneObject(), "Reward", Fill(30), nullptr);
    panel.TaskCompleteButtonText = &CaptionButton(donePanel, "CollectButton", 60, "", kGreen,
                                                  [&hud] { hud.HideTaskComplete(); });
    panel.TaskCompletePopup = &done;
    panel.TaskExclaimation = root.Find("TaskButton/TaskExclaimation");
    hud.TaskListPanel = &panel;
}

void BuildAdOptionMenu(engine::SceneObject& root, HUDManager& hud) {
    engine::SceneObject& frame = Frame(root, "AdOptionMenu", {880, 900}, true);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, "Free diamonds");
    Icon(panel, "Gift", At({0.5f, 1}, {0, -140}, {180, 180}), Sprite("Gift"));
    Label(panel, "Message", Centre({0, 30}, {760, 160}),
          "Watch a short advert for " + std::to_string(ScoreManager::REWARD_AD_DIAMONDS) +
              " diamonds, or try one of the offers.",
          40, kInk);
    // What is on offer is asked of the economy, which tells the player when there is nothing.
    CaptionButton(panel, "WatchAdButton", 200, "Watch an advert", kGreen, [] {
        if (ScoreManager* score = ScoreManager::Instance) {
            score->ShowRewardAd();
        }
    });
    CaptionButton(panel, "OfferButton", 50, "See the offers", kBlue, [] {
        if (ScoreManager* score = ScoreManager::Instance) {
            score->GetDiamondFromOffer();
        }
    });
    CloseButton(panel).onClick.Add([&hud] { hud.HideAdOptionMenu(); });
    hud.Frames->AdOptionMenu = &frame;
}

void BuildAnimalPopups(engine::SceneObject& root, HUDManager& hud, SharedReferences& references) {
    engine::SceneObject& frame = Frame(root, "PopupTurtle", {880, 1000}, true);
    engine::SceneObject& panel = PanelOf(frame);
    Title(panel, "Thank you!");
    Icon(panel, "Turtle", At({0.5f, 1}, {0, -130}, {200, 200}), Sprite("Turtle"));
    Label(panel, "Message", Centre({0, 40}, {760, 140}),
          "You cleaned the turtle and set it free. It brought you a present:", 40, kInk);
    engine::Image& prize =
        Panel(panel, "PrizeFrame", Centre({0, -150}, {180, 180}), kPanelShade, false);
    references.PrizeTurtle =
        &Icon(prize.sceneObject(), "PrizeTurtle", Fill(24), nullptr).sceneObject();
    CaptionButton(panel, "CollectButton", 60, "Collect", kGreen,
                  [&hud] { hud.HideAnimalCleaned(); });
    references.PopupTurtle = &frame;
}

void BuildGameFrames(engine::SceneObject& root, HUDManager& hud) {
    auto& frames = root.AddComponent<GameFrames>();
    hud.Frames = &frames;
    engine::SceneObject& market =
        GameFrame(root, "MarketMenu", "Marketplace", "Sell your products to the traders",
                  [&hud] { hud.HideMarketMenu(); });
    BuildMarketOffers(market, PanelOf(market));
    hud.Market = market.GetComponent<MarketPanel>();
    frames.TopTrumpsGame = &GameFrame(root, "TopTrumpsGame", "Energy cards",
                                      "Pick the stronger energy source to win the round",
                                      [&hud] { hud.HideTopTrumps(); });
    BuildTopTrumpsPanel(*frames.TopTrumpsGame, hud);
    frames.SlotsGame = &GameFrame(root, "SlotsGame", "Slots machine",
                                  "Spin the reels for a prize; the first spin of the day is free",
                                  [&hud] { hud.HideSlotsGame(); });
    BuildSlotsPanel(*frames.SlotsGame);
    frames.RecyclingGame = &GameFrame(root, "RecyclingGame", "Recycling game",
                                      "Put each piece of trash into the bin it belongs in",
                                      [&hud] { hud.HideRecyclingGame(); });
    BuildRecyclingPanel(*frames.RecyclingGame, hud);
}
