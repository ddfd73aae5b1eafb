#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "hud/GuidePort.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "tutorial/SlidingBar.h"

namespace engine {
class Animator;
class Button;
class Image;
struct Rect;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

/// Mossa's tutorials: when each may start, the queue of those waiting, which have been shown
/// (kept across restarts), and the small step routines (primitives) the scripts are built from.
///
/// A primitive is a routine whose last parameter is the routine to run after it (`next`, none
/// when empty): it does its own work, then runs `next` to its end. A script step is such a chain,
/// put together whole when the step starts; each primitive acts only when the chain reaches it.
///
/// A tutorial starts only from its script in the registry: one with no script is neither marked
/// running nor shown, and stays queued until its script is in the game. The HUD borrows Mossa
/// through GuidePort; while a tutorial runs, Mossa, her bubble and the overlays stay with it.
///
/// The director lives on the tutorial layer's canvas and starts after the HUD, so the HUD state
/// it reads at start is the idle one. Its work split: TutorialManager.cpp (start-up, store,
/// triggers, queue), TutorialPrimitives.cpp (the primitives), TutorialSequences.cpp (the
/// compound steps and Mossa's texts), TutorialCamera.cpp (the camera move and the blink).
class TutorialManager : public engine::Singleton<TutorialManager>, public GuidePort {
  public:
    using Callback = std::function<void()>;
    /// A tutorial's script: builds the routine of its first step, which the director runs.
    using Script = std::function<engine::Routine(TutorialManager&)>;

    static constexpr std::string_view KEY_CURRENT_TUTORIAL_SEQUENCE = "CURRENT_TUTORIAL_SEQUENCE";
    /// A JSON array of booleans, one per tutorial in enumeration order.
    static constexpr std::string_view KEY_TUTORIAL_SHOWN = "TutorialShown";
    static constexpr std::string_view TEXT_WELCOME =
        "Welcome to the Verdania! I'm Mossa. Let me walk you through the game.";
    static constexpr std::string_view TEXT_TOP_BAR = "You can see your stats on the top.";
    static constexpr std::string_view TEXT_LEFT_BAR =
        "You can use these menus to sow seeds and build various things.";
    static constexpr std::string_view TEXT_GOOD_JOB = "Good Job!";
    /// The camera move ends when its point is this many pixels inside every screen edge.
    static constexpr float kCameraMargin = 5;
    /// ... or after this many seconds, wherever the point is.
    static constexpr float kCameraMoveLimit = 3;
    /// How far Mossa and her bubble rise, in canvas units, from the bottom of the screen to just
    /// under the counters, when low they would hide what Mossa points at.
    static constexpr float kBubbleRise = 1040;
    /// The seeds list's scroll that brings the cucumber's row to the middle of the menu.
    static constexpr engine::Vector2 kCucumberInView{0, 195};

    // Mossa's texts read one tap at a time (TutorialScripts.cpp).
    static const std::vector<std::string> RECYCLING_GAME;
    static const std::vector<std::string> APPLE_TREE;
    static const std::vector<std::string> TOP_TRUMPS;
    static const std::vector<std::string> MARKETPLACE;
    static const std::vector<std::string> OCEAN_BED_CLEANER;
    static const std::vector<std::string> OILY_ANIMAL;

    // --- Scripts ------------------------------------------------------------------------------
    /// Puts a tutorial's script into the game (replacing one already there).
    void RegisterScript(Enums::Tutorials tutorial, Script script);
    bool HasScript(Enums::Tutorials tutorial) const;

    // --- The director -------------------------------------------------------------------------
    /// Starts CurrentTutorialSequence now if the HUD is in ExpectedState and no tutorial runs,
    /// else queues it (once).
    void CommenceTutorial();
    /// A script's last step: the tutorial is over, and a queued one may start.
    void OnTutorialEnded();
    bool Shown(Enums::Tutorials tutorial) const;
    /// The waiting tutorials, the next to start last.
    const std::vector<Enums::Tutorials>& QueuedTutorials() const { return queuedTutorials_; }
    /// The tutorial running, meaningful while TutorialRunning.
    Enums::Tutorials RunningTutorial() const { return running_; }
    /// Which step of the running tutorial the player is on, from 1; each tap or awaited deed
    /// that carries a step on counts one.
    int Step() const { return step_; }
    /// The bubble's angle about its horizontal axis: 0 facing the player, 90 edge-on (gone).
    float BubbleAngle() const { return bubbleAngle_; }
    /// Mossa and her bubble stand high, clear of what she points at low on the screen.
    bool BubbleRaised() const { return bubbleRaised_; }

    Enums::Tutorials CurrentTutorialSequence = Enums::Tutorials::Land;
    Enums::HUDState ExpectedState = Enums::HUDState::Initialized;
    bool TutorialRunning = false;
    std::array<bool, Enums::Count<Enums::Tutorials>()> TutorialShown{};
    /// Half the UI's width in canvas units: a target right of it is pointed at from its left.
    int ScreenHalfW = 0;
    /// One-shot relays: each fires once for the listeners added since, then drops them.
    engine::SimpleEvent OnBuild;
    engine::SimpleEvent OnTrashCollected;
    /// Where a placed recycle bin stands (its building's root), or nullptr when none is placed;
    /// set by the recycle bin's Part.
    std::function<const engine::SceneObject*()> FindRecycleBin;

    // --- Scene references, set by the content -------------------------------------------------
    engine::Animator* BlinkAnimator = nullptr;
    /// The whole layer; switching it off removes Mossa, the bubble, the overlays and the arrow.
    engine::SceneObject* TutorialPopup = nullptr;
    /// Slides in from the right edge as its horizontal pivot goes from 0 to 1.
    engine::SceneObject* Mossa = nullptr;
    engine::SceneObject* Bubble = nullptr;
    engine::SceneObject* MossaEyes = nullptr;
    // What the scripts point at.
    engine::RectTransform* SeedsMenu = nullptr;
    engine::RectTransform* ToolsMenu = nullptr;
    engine::RectTransform* AloeVera = nullptr;
    engine::RectTransform* TrashBin = nullptr;
    engine::RectTransform* CO2 = nullptr;
    engine::RectTransform* CO2i = nullptr;
    engine::RectTransform* PloughTransform = nullptr;
    engine::RectTransform* CucumberTransform = nullptr;
    engine::RectTransform* ProductName = nullptr;
    engine::RectTransform* CreateButton = nullptr;
    engine::RectTransform* IngredientList = nullptr;
    engine::RectTransform* QueueNumber = nullptr;
    engine::RectTransform* WaterBar = nullptr;
    engine::RectTransform* Distiller = nullptr;
    engine::RectTransform* MachinesMenu = nullptr;
    engine::RectTransform* MarketplaceButton = nullptr;
    /// The shore spot the camera brings into view at start.
    engine::SceneObject* TurtlePosition = nullptr;
    engine::RectTransform* SeedsContent = nullptr;
    engine::SceneObject* Arrow3D = nullptr;
    engine::Vector3 TrashPosition{3.739f, 1.078f, 0.836f};
    engine::Vector3 BinPosition{0, 2.1f, 0};
    /// Laid exactly over one target: the only tappable spot of a tap-here step.
    engine::Button* FocusedBlockingButton = nullptr;
    engine::Text* Speech = nullptr;
    /// The camera rig the camera move pans.
    engine::SceneObject* TargetCamera = nullptr;
    SlidingBar TopBar;
    SlidingBar LeftBar;
    /// Full screen: while enabled it swallows every tap, UI and island. It is also the
    /// BlockingOverlayButton, so a tap anywhere on it can carry the tutorial on.
    engine::Image* BlockingOverlay = nullptr;
    /// Over the HUD's controls only: while active the island stays tappable.
    engine::SceneObject* UIBlockingOverlay = nullptr;
    engine::Button* BlockingOverlayButton = nullptr;
    /// Child 0 is the pointing picture, which shows the direction pointed in.
    engine::RectTransform* Arrow = nullptr;

    // --- GuidePort: Mossa beside the HUD's popups and for its help texts ---------------------
    engine::Routine MossaSee() override { return MossaSee(engine::Routine{}); }
    engine::Routine MossaDontSee() override { return MossaDontSee(Callback{}); }
    engine::Routine TextTutorial(std::vector<std::string> messages) override;

    // --- Primitives (TutorialPrimitives.cpp) --------------------------------------------------
    engine::Routine PrepareMossa(engine::Routine next);
    engine::Routine SlideInMossa(engine::Routine next);
    engine::Routine MossaOut(engine::Routine next);
    engine::Routine FlipBubbleIn(engine::Routine next);
    engine::Routine FlipBubbleOut(engine::Routine next);
    engine::Routine UpdateText(std::string text, engine::Routine next);
    engine::Routine BlockEverything(engine::Routine next);
    engine::Routine UnblockEverything(engine::Routine next);
    engine::Routine BlockUI(engine::Routine next);
    engine::Routine UnblockUI(engine::Routine next);
    /// Makes the button interactable, enabled and shown, with `action` its only tap listener.
    engine::Routine HookButton(engine::Button* button, Callback action, engine::Routine next);
    engine::Routine UnhookButton(engine::Button* button, engine::Routine next);
    engine::Routine HideArrow(engine::Routine next);
    engine::Routine Show3DArrow(engine::Vector3 position, engine::Routine next);
    engine::Routine Hide3DArrow(engine::Routine next);
    engine::Routine SlideOutTopBar(engine::Routine next);
    engine::Routine SlideInTopBar(engine::Routine next);
    engine::Routine SlideOutLeftBar(engine::Routine next);
    engine::Routine SlideInLeftBar(engine::Routine next);
    engine::Routine SlideHorizontal(SlidingBar* bar, float target, float step,
                                    engine::Routine next);
    engine::Routine SlideVertical(SlidingBar* bar, float target, float step, engine::Routine next);

    // --- Compound steps (TutorialSequences.cpp) -----------------------------------------------
    engine::Routine InitSequence(engine::Routine next);
    engine::Routine ConcludeSequence(Callback callback);
    engine::Routine MossaHello(engine::Routine next);
    engine::Routine TopBarIntro(engine::Routine next);
    engine::Routine LeftBarIntro(engine::Routine next);
    /// The arrow at the target's edge given by `pointTo`, pointing at it; then the text.
    engine::Routine PointHere(engine::RectTransform* target, std::string message,
                              Enums::Direction pointTo, engine::Routine next);
    /// The focused button over the target and the arrow on its screen-centre side.
    engine::Routine ClickHere(engine::RectTransform* target, std::string message,
                              engine::Routine next);
    engine::Routine Encourage(Callback onClick, engine::Routine next);
    /// The messages one tap anywhere at a time; the tap after the last closes and calls back.
    engine::Routine TextTutorial(std::vector<std::string> messages, Callback callback);
    /// The same pointing at `pointTo` from the second message on.
    engine::Routine TextTutorial(std::vector<std::string> messages, Callback callback,
                                 engine::RectTransform* pointTo, Enums::Direction direction);
    /// Mossa beside a HUD popup, nothing blocked and no bubble.
    engine::Routine MossaSee(engine::Routine next);
    engine::Routine MossaDontSee(Callback callback);
    /// Pans the camera rig until TurtlePosition is on the screen (TutorialCamera.cpp).
    engine::Routine MoveCameraTo(engine::Routine next);

    /// Runs a routine on the director: a hooked button's way to start the next step.
    Callback Then(std::function<engine::Routine()> step);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Load();
    void Save();
    /// Makes `tutorial` current and commences it.
    void Begin(Enums::Tutorials tutorial);
    /// Marks shown, saves, and runs the script's first step.
    void Dispatch(Enums::Tutorials tutorial);
    /// Shows the 3-D arrow over a placed recycle bin while the recycling game is still unseen.
    void PointAtRecycleBin();
    void Enqueue(Enums::Tutorials tutorial);
    // Triggers.
    void OnLevelUp();
    void OnLandAvailable();
    void OnAnimalAppeared();
    void OnStateChanged();
    void HookTriggers();
    void UnhookTriggers();
    void AddDumpSection();

    void SetMossaPivot(float pivot);
    float MossaPivot() const;
    void SetBubbleAngle(float angle);
    /// Puts Mossa and her bubble low, or high when low they would cover more of these rects
    /// (canvas units) than high.
    void KeepBubbleClearOf(std::initializer_list<engine::Rect> shown);
    void RaiseBubble(bool raised);
    void SetBlockingButtonsInteractable(bool interactable);
    engine::Routine Blink();

    std::map<Enums::Tutorials, Script> scripts_;
    std::vector<Enums::Tutorials> queuedTutorials_;
    Enums::Tutorials running_ = Enums::Tutorials::Menus;
    int step_ = 0;
    float bubbleAngle_ = 90;
    bool bubbleRaised_ = false;
    /// Mossa came in beside an info popup (not for a tutorial) and has not left yet.
    bool besidePopup_ = false;
    /// Mossa is saying one of the HUD's help texts.
    bool helpSpeaking_ = false;
    /// The latest motion of Mossa and of the bubble; an older one stops where it is.
    int mossaMotion_ = 0;
    int bubbleMotion_ = 0;
    std::vector<std::function<void()>> unhooks_;
};
