// The scripts of Mossa's tutorials, each a chain of steps built from the director's primitives.
// A step ends when the player does what it asks (a tap anywhere, a tap on the highlighted
// control, a planting or building on the island, a piece of trash picked up); the next starts.
#include "tutorial/TutorialScripts.h"

#include <functional>
#include <string>
#include <vector>

#include "building/BaseClickHandler.h"
#include "building/Icons.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "tools/Plough.h"
#include "trash/TrashManager.h"
#include "tutorial/TutorialManager.h"

using Enums::Direction;
using Enums::HUDState;
using Enums::Tutorials;

// Each string is one bubble of text. TextTutorial shows the first itself and starts its index at
// 1, so with these six messages taps one to five bring up the rest and the sixth tap sends Mossa
// away and ends the tutorial.
const std::vector<std::string> TutorialManager::RECYCLING_GAME{
    "The recycling game is simple.",
    "Trash is shown at the bottom.",
    "You have to choose which recycle bin the trash goes to.",
    "If you choose correctly, the trash gets recycled and stored in the Shed.",
    "If you choose incorrectly, it goes back in the queue.",
    "Let's recycle and clean the Earth!"};
const std::vector<std::string> TutorialManager::APPLE_TREE{"Now you can plant your first tree!",
                                                           "Trees do not need to be watered.",
                                                           "They can be harvested 5 times!"};
const std::vector<std::string> TutorialManager::TOP_TRUMPS{
    "Energy Game is an easy and exciting game.",
    "In each round, both you and Rilla will have 1 card.",
    "You choose a category to compete in.",
    "The player with higher score in that category wins that round.",
    "If both scores are equal, the one with longer life span wins.",
    "Good luck and win big!"};
// The script for this list also passes the Marketplace button as a target. The arrow is placed at
// the start, hidden while Mossa comes in, and shown again from the second message on.
const std::vector<std::string> TutorialManager::MARKETPLACE{
    "You just unlocked the Marketplace!",
    "You can sell food and products according to the demands of the market.",
    "If you cannot fulfil an order at some time, you can lock it.",
    "Once you can fulfil a locked order, it will be fulfilled automatically.",
    "Earn more to buy the best things!"};
const std::vector<std::string> TutorialManager::OCEAN_BED_CLEANER{
    "You just unlocked the Ocean Bed Cleaner!", "Ocean cleaners have to be built on the ocean.",
    "They collect trash and clean the ocean.", "You can access it in the Machines Menu.",
    "Let's restore sea life's home!"};
// The last two literals have no comma between them, so the compiler joins them and the list holds
// three messages. A comma there would split the sentence over two bubbles.
const std::vector<std::string> TutorialManager::OILY_ANIMAL{
    "An animal washed off the shore and needs your help!",
    "The animal has been affected by the oil in the ocean.",
    "To clean it, you need to make Universal Cleaner from the Bottling Workshop and build a "
    "Cleaning Station."};

namespace {

/// The step to start when the player has done what this one asks.
using Step = std::function<engine::Routine()>;
/// A scripted tap's deed: false when the game refused it (no money for the item).
using Deed = std::function<bool()>;

// The instance is dereferenced unchecked, so a HUDManager must exist by the time a step's deed
// runs.
HUDManager& Hud() {
    return *HUDManager::Instance;
}

// Without a click handler there is no flag to set, and the call does nothing.
void SetWorldBlocked(bool blocked) {
    if (BaseClickHandler* click = BaseClickHandler::Instance) {
        click->Block3DWorld = blocked;
    }
}

// The scene is searched on each call, so patches ploughed earlier in the same tutorial are found
// too. Keeping the list from one step to another would miss them.
std::vector<Plough*> Patches(TutorialManager& t) {
    return t.scene().FindObjectsOfType<Plough>();
}

/// The kinds of step the scripts are made of, on one director.
class Steps {
  public:
    using Callback = TutorialManager::Callback;

    // Only a reference is kept, so a copy is cheap. The scripts capture Steps by value because
    // their lambdas run long after the function that built them has returned; the director itself
    // must outlive them all.
    explicit Steps(TutorialManager& director) : t(director) {}

    /// Mossa and her bubble come in with the text; a tap anywhere goes on.
    engine::Routine Opening(std::string text, Step next) const {
        // The nesting reads from the outside in, as each call is handed the routine to continue
        // with. InitSequence makes the blocking buttons non-interactable before Mossa slides in,
        // so the tap is hooked in the innermost call, after her entrance.
        return t.UpdateText(std::move(text),
                            t.InitSequence(t.UnblockUI(t.BlockEverything(TapAnywhereHook(next)))));
    }

    /// The text, the whole screen blocked, and a tap anywhere goes on.
    engine::Routine TapAnywhere(std::string text, Step next) const {
        // This method is no coroutine, so HideFocus acts the moment the step is built, not when
        // its routine runs. That is why following steps are passed as functions and called on the
        // tap: building one early would change the screen under the current step.
        HideFocus();
        return t.HideArrow(
            t.UpdateText(std::move(text), t.BlockEverything(TapAnywhereHook(std::move(next)))));
    }

    /// The arrow at the target's side, pointing at it, and a tap anywhere goes on.
    engine::Routine Point(engine::RectTransform* target, std::string text, Direction pointTo,
                          Step next) const {
        // The arrow is not hidden here, since PointHere shows and moves it. With a null target
        // PointHere logs a warning and still shows the text, so a tap goes on as usual.
        HideFocus();
        return t.PointHere(target, std::move(text), pointTo,
                           t.BlockEverything(TapAnywhereHook(std::move(next))));
    }

    /// Only the highlighted control takes the tap; it does `deed` and goes on. A deed the game
    /// refuses ends the tutorial, so the player is never left blocked with nothing to do.
    engine::Routine TapHere(engine::RectTransform* target, std::string text, Deed deed,
                            Step next) const {
        // The callback captures the director and not `this`, because the Steps object may be a
        // script's local that is gone when the tap comes.
        TutorialManager& director = t;
        Callback tapped = [&director, deed = std::move(deed), next = std::move(next)] {
            // The highlight is taken down before the deed runs, so it is gone whether the deed
            // succeeds or is refused.
            if (director.FocusedBlockingButton != nullptr) {
                director.FocusedBlockingButton->sceneObject().SetActive(false);
            }
            // Deeds that only open a menu return true. Those that select an item check the HUD's
            // state afterwards, so a seed the player can't pay for leaves the state unchanged,
            // gives false and leads to Abandon.
            if (!deed()) {
                Steps(director).Abandon();
                return;
            }
            // The next step is built only here, after the deed, so it sees the menu or selection
            // that the deed brought about.
            director.StartCoroutine(next());
        };
        // ClickHere copies the target's position and size to the highlight, so it must not measure
        // a menu that is still moving. Settled calls this lambda once the target has come to rest.
        return Settled(target, [&director, target, text = std::move(text), tapped] {
            // ClickHere picks the arrow's side from the target's centre. With ScreenHalfW at 640,
            // a target centred at x = 100 gets WEST, an arrow on its right pointing left; one
            // centred at 900 gets EAST, an arrow on its left pointing right.
            return director.BlockEverything(director.ClickHere(
                target, text,
                director.HookButton(director.FocusedBlockingButton, tapped, engine::Routine{})));
        });
    }

    /// The UI is blocked but the island is not; the next planting, building or ploughing (or the
    /// trash picked up, with `relay` OnTrashCollected) runs `after` and goes on.
    engine::Routine OnIsland(std::string text, engine::SimpleEvent& relay, Callback after,
                             Step next) const {
        HideFocus();
        // The flag goes up as the step is built and comes down in the handler below, or in
        // Abandon. What must take a tap meanwhile needs its own exemption, such as
        // ByPassBaseClickHandler on the trash.
        SetWorldBlocked(true);
        TutorialManager& director = t;
        // The order matters: the world is unblocked, `after` undoes what the script set up for the
        // wait, and only then is the next step built, so it starts from a restored state.
        relay.Add([&director, after = std::move(after), next = std::move(next)] {
            SetWorldBlocked(false);
            // Scripts with nothing to undo pass {}, and calling an empty std::function would
            // throw.
            if (after) {
                after();
            }
            director.StartCoroutine(next());
        });
        // The chain ends in an empty routine because no button is hooked: from here the step rests
        // until the relay fires.
        return t.HideArrow(
            t.UpdateText(std::move(text), t.BlockUI(t.UnblockEverything(engine::Routine{}))));
    }

    /// "Good Job!" and a tap anywhere goes on.
    engine::Routine Encourage(Step next) const {
        // HideFocus is not needed, as the director's Encourage hides the focused button and shows
        // the overlay itself.
        return t.Encourage(t.Then(std::move(next)), engine::Routine{});
    }

    /// Mossa leaves and the tutorial is over.
    engine::Routine End() const {
        TutorialManager& director = t;
        // ConcludeSequence calls back after Mossa has left, and only if the director's scene
        // object is still alive, which is what lets the lambda hold a plain reference.
        return t.ConcludeSequence([&director] { director.OnTutorialEnded(); });
    }

    /// A refused deed: nothing stays blocked, Mossa leaves and the tutorial is over.
    void Abandon() const {
        engine::Log::Info("the game refused the tutorial's selection; the tutorial ends");
        // This and the trash flag below are the blocks and exemptions that OnIsland and MenusTrash
        // set. They are reset whichever step was refused, as clearing a flag that is not set
        // changes nothing.
        SetWorldBlocked(false);
        if (TrashManager* trash = TrashManager::Instance) {
            trash->ByPassBaseClickHandler = false;
        }
        // End sits innermost, so both blocks are lifted and the 3D arrow is hidden before
        // OnTutorialEnded is called.
        t.StartCoroutine(t.UnblockEverything(t.UnblockUI(t.Hide3DArrow(End()))));
    }

  private:
    TutorialManager& t;

    engine::Routine TapAnywhereHook(Step next) const {
        // Then wraps the step in a callback that builds and starts it on the tap; here nothing of
        // `next` runs yet.
        return t.HookButton(t.BlockingOverlayButton, t.Then(std::move(next)), engine::Routine{});
    }

    void HideFocus() const {
        if (t.FocusedBlockingButton != nullptr) {
            t.FocusedBlockingButton->sceneObject().SetActive(false);
        }
    }

    /// Waits until the target stands still (a menu that has just opened is still sliding in),
    /// at most a second, then runs the step built then.
    static engine::Routine Settled(engine::RectTransform* target, Step step) {
        // A null target has nothing to wait for, so the step runs at once, and PointHere reports
        // the missing target.
        if (target != nullptr) {
            engine::Rect last = target->WorldRect();
            for (int frame = 0; frame < 60; ++frame) {
                co_await engine::NextFrame{};
                const engine::Rect now = target->WorldRect();
                // The first frame never counts as still, because a menu just opened may not have
                // begun to move. With x at -200, then -150, -100 and -100 on the next frames, the
                // loop leaves on the third. A target that keeps moving is accepted after 60
                // frames, a second at 60 frames per second.
                if (frame > 0 && now == last) {
                    break;
                }
                last = now;
            }
        }
        // The step is called only after the wait, so whatever it measures is the resting position.
        engine::Routine chain = step();
        co_await std::move(chain);
    }
};

// Read straight after a Select call, this tells whether the HUD accepted the item, so the deeds
// need no result from the call itself.
bool Selected(HUDState state) {
    return Hud().State() == state;
}

// --- The tour of the menus, on the first start -----------------------------------------------

engine::Routine MenusTrash(const Steps& s, TutorialManager& t) {
    // The trash lies in the world, so the island takes the tap although world objects are
    // blocked while the step waits.
    if (TrashManager* trash = TrashManager::Instance) {
        trash->ByPassBaseClickHandler = true;
    }
    // The waiting step is built before the arrow's routine that wraps it, so the world is already
    // blocked and the handler is on the relay when the arrow is asked for.
    engine::Routine wait = s.OnIsland(
        "Now you can tap on the trash to put it in the bin.", t.OnTrashCollected,
        [] {
            // The exemption ends with the first trash collected; left on, trash would go on
            // ignoring the block on world objects.
            if (TrashManager* trash = TrashManager::Instance) {
                trash->ByPassBaseClickHandler = false;
            }
        },
        [&t, s] {
            return t.Hide3DArrow(s.TapAnywhere("Excellent!\nGo save the world!", [&t] {
                // Mossa leaves while the tutorial is already over.
                t.StartCoroutine(t.FlipBubbleOut(t.MossaOut(engine::Routine{})));
                t.OnTutorialEnded();
                // The callback made by Then must be given a routine to start; an empty one ends
                // the chain here.
                return engine::Routine{};
            }));
        });
    return t.Show3DArrow(t.TrashPosition, std::move(wait));
}

engine::Routine MenusBin(const Steps& s, TutorialManager& t) {
    // The lambdas copy `s` although it arrives by reference, because they run on later taps, when
    // the caller's object may be gone.
    return s.TapHere(
        t.ToolsMenu, "Let's see how the Recycle Bin works.",
        [] {
            Hud().ShowToolsMenu();
            return true;
        },
        [&t, s] {
            return s.TapHere(
                t.TrashBin, "Select Recycle Bin",
                [] {
                    Hud().SelectTool(static_cast<int>(Enums::ToolName::RecycleBin),
                                     Utils::GetIcon(Enums::ToolName::RecycleBin));
                    return Selected(HUDState::ToolSelected);
                },
                [&t, s] {
                    // Placing the bin raises the same OnBuild relay that planting and ploughing
                    // use, so one kind of step serves all three.
                    return s.OnIsland("Place the Bin on the ground.", t.OnBuild, {}, [&t, s] {
                        return s.Encourage([&t, s] { return MenusTrash(s, t); });
                    });
                });
        });
}

engine::Routine MenusPlanting(const Steps& s, TutorialManager& t) {
    return s.TapHere(
        t.SeedsMenu, "Open the Seeds Menu",
        [] {
            Hud().ShowSeedsMenu();
            return true;
        },
        [&t, s] {
            return s.TapHere(
                t.AloeVera, "Select Aloe Vera",
                [] {
                    Hud().SelectSeed(static_cast<int>(Enums::GrowableName::AloeVera),
                                     Utils::GetIcon(Enums::GrowableName::AloeVera));
                    return Selected(HUDState::SeedSelected);
                },
                [&t, s] {
                    return s.OnIsland("Plant the Aloe Vera on the ground.", t.OnBuild, {}, [&t, s] {
                        return s.Encourage([&t, s] {
                            return s.TapHere(
                                t.SeedsMenu, "Now tap on the Seeds Menu to unselect it.",
                                [] {
                                    // The same menu button that opened the seeds now has another
                                    // deed: it clears the selection before MenusBin turns to the
                                    // tools.
                                    Hud().UnselectSeed();
                                    return true;
                                },
                                [&t, s] { return MenusBin(s, t); });
                        });
                    });
                });
        });
}

engine::Routine Menus(TutorialManager& t) {
    const Steps s(t);
    // The steps are written last to first, since each lambda captures the one that follows it. The
    // player sees the greeting, the top bar, the left bar, then planting, the bin and the trash.
    auto leftBar = [&t, s] {
        return t.LeftBarIntro(t.HookButton(t.BlockingOverlayButton,
                                           t.Then([&t, s] { return MenusPlanting(s, t); }),
                                           engine::Routine{}));
    };
    auto topBar = [&t, leftBar] {
        return t.TopBarIntro(t.BlockEverything(
            t.HookButton(t.BlockingOverlayButton, t.Then(leftBar), engine::Routine{})));
    };
    return t.MossaHello(t.HookButton(t.BlockingOverlayButton, t.Then(topBar), engine::Routine{}));
}

// --- Land, the production menu, water -----------------------------------------------------------

engine::Routine Land(TutorialManager& t) {
    const Steps s(t);
    return s.Opening("Congratulations!\nYou just unlocked your first land!", [&t, s] {
        return s.TapAnywhere(
            "Every time you harvest, you capture CO2 from the atmosphere.", [&t, s] {
                // NORTH puts the arrow under the target with its tip at the middle of the bottom
                // edge. For a bar at x = 100, y = 500, 200 wide and 40 high, the tip is at (200,
                // 500).
                return s.Point(t.CO2, "Once this bar fills, more land becomes available.",
                               Direction::NORTH, [&t, s] {
                                   return s.Point(
                                       t.CO2i, "You can click on this button for more information",
                                       Direction::NORTH, [s] { return s.End(); });
                               });
            });
    });
}

engine::Routine CleaningStation(TutorialManager& t) {
    const Steps s(t);
    // Again written backwards: the player sees the opening, the cooking text, the queue, the
    // product's name, the ingredients and the create button. Nothing here opens the producer menu,
    // so it has to be on screen for the arrows to land right.
    auto create = [&t, s] {
        return s.Point(t.CreateButton,
                       "When you have all the ingredients, you can click here to make this "
                       "product.",
                       Direction::SOUTH, [s] { return s.End(); });
    };
    auto ingredients = [&t, s, create] {
        return s.Point(t.IngredientList,
                       "This list shows the ingredients needed to make this product.",
                       Direction::EAST, create);
    };
    auto name = [&t, s, ingredients] {
        return s.Point(t.ProductName, "This is the name of the selected product.", Direction::WEST,
                       ingredients);
    };
    return s.Opening("Every Producer has a Producer Menu like this.", [&t, s, name] {
        return s.TapAnywhere("You can cook food or make products here.", [&t, s, name] {
            return s.Point(
                t.QueueNumber,
                "Here, you can see the selected product and the number of productions queued.",
                Direction::NORTH, name);
        });
    });
}

engine::Routine Distiller(TutorialManager& t) {
    const Steps s(t);
    // The running order is the opening, the water bar, the Machines Menu, the choice of the
    // Distiller and this step. A refused choice ends the tutorial before the player is asked to
    // build.
    auto build = [&t, s] {
        return s.OnIsland("Build the Distiller on the ground.", t.OnBuild, {},
                          [s] { return s.Encourage([s] { return s.End(); }); });
    };
    auto choose = [&t, s, build] {
        return s.TapHere(
            t.Distiller, "Choose the Distiller.",
            [] {
                Hud().SelectMachine(static_cast<int>(Enums::MachineName::Distiller),
                                    Utils::GetIcon(Enums::MachineName::Distiller));
                return Selected(HUDState::MachineSelected);
            },
            build);
    };
    return s.Opening("Plants need water.", [&t, s, choose] {
        return s.Point(t.WaterBar, "Here you can see how much water you have.", Direction::NORTH,
                       [&t, s, choose] {
                           return s.TapHere(
                               t.MachinesMenu,
                               "To get more water, you need a Distiller. Open the "
                               "Machines Menu.",
                               [] {
                                   Hud().ShowMachinesMenu();
                                   return true;
                               },
                               choose);
                       });
    });
}

// --- The first crop ----------------------------------------------------------------------------

/// Fertilizes every patch for the player. A patch with no compost in the shed is given one unit
/// first, added to the stock as any compost is, so the fertilizing takes the stock back to
/// where it was and never below what the shed holds.
void FertilizeEveryPatch(TutorialManager& t) {
    ScoreManager* score = ScoreManager::Instance;
    for (Plough* patch : Patches(t)) {
        // Patches already fertilized are skipped, so they cost no compost. Without a ScoreManager
        // nothing is fertilized, but the patches still get their exemption below.
        if (score != nullptr && !patch->Fertilized) {
            // The stock is read again for each patch because every fertilizing uses a unit. With
            // three bare patches and one compost, the first takes that unit, and the other two are
            // each given one and use it, leaving 0.
            const int compost =
                score->ProductScores()[static_cast<size_t>(Enums::Product::Compost)];
            if (compost <= 0) {
                // The amount is added to the stock, not written over it. A stock of 0 gets 1, and
                // one of -2 gets 3; both stand at 1 before the fertilizing.
                score->SetProduct(Enums::Product::Compost, 1 - compost, false);
            }
            patch->Fertilize();
        }
        // Set on every patch, fertilized just now or before, and kept until CucumberPlanting
        // clears it after the planting.
        patch->ByPassConditions = true;
    }
}

void LetPatchesTakeTaps(TutorialManager& t, bool take) {
    for (Plough* patch : Patches(t)) {
        patch->ByPassConditions = take;
    }
}

engine::Routine CucumberPlanting(const Steps& s, TutorialManager& t) {
    auto plant = [&t, s] {
        return s.OnIsland("Plant the Cucumber on the ploughed patch.", t.OnBuild, {}, [&t, s] {
            return s.Encourage([&t, s] {
                // The exemption must not outlive the tutorial, so it is taken from every patch
                // before the closing step is built.
                LetPatchesTakeTaps(t, false);
                SetWorldBlocked(false);
                return s.End();
            });
        });
    };
    auto select = [&t, s, plant] {
        return s.TapHere(
            t.CucumberTransform, "Select Cucumber",
            [&t] {
                Hud().SelectSeed(static_cast<int>(Enums::GrowableName::Cucumber),
                                 Utils::GetIcon(Enums::GrowableName::Cucumber));
                // The patches are exempted before the planting step blocks the world, so that they
                // can take the tap that plants the seed.
                LetPatchesTakeTaps(t, true);
                return Selected(HUDState::SeedSelected);
            },
            plant);
    };
    return s.TapHere(
        t.SeedsMenu, "Let's plant some Cucumber.",
        [&t] {
            Hud().ShowSeedsMenu();
            // The list is scrolled here, in the deed that opens the menu, so the Cucumber is in
            // view when the next step waits for it to settle and places the highlight on it.
            if (t.SeedsContent != nullptr) {
                t.SeedsContent->anchoredPosition = TutorialManager::kCucumberInView;
            }
            return true;
        },
        select);
}

engine::Routine Cucumber(TutorialManager& t) {
    const Steps s(t);
    auto fertilized = [&t, s] {
        // This runs as the step is built, on the tap that leaves the previous text, so the patches
        // are fertilized by the time Mossa says so.
        FertilizeEveryPatch(t);
        return s.TapHere(
            t.ToolsMenu,
            "I have fertilized all of them for you.\nNow tap on the Tools Menu to "
            "unselect it.",
            [] {
                // The plough is still the selected tool at this point; it is put away before the
                // seeds are opened.
                Hud().UnselectTool();
                return true;
            },
            [&t, s] { return CucumberPlanting(s, t); });
    };
    auto plough = [&t, s, fertilized] {
        return s.OnIsland("Tap on the ground to plough it.", t.OnBuild, {}, [s, fertilized] {
            return s.Encourage([s, fertilized] {
                return s.TapAnywhere("When you tap on the ploughed patch, it will get fertilized.",
                                     fertilized);
            });
        });
    };
    auto select = [&t, s, plough] {
        return s.TapHere(
            t.ToolsMenu, "Open the Tools Menu.",
            [] {
                Hud().ShowToolsMenu();
                return true;
            },
            [&t, s, plough] {
                return s.TapHere(
                    t.PloughTransform, "Select Plough.",
                    [] {
                        Hud().SelectTool(static_cast<int>(Enums::ToolName::Plough),
                                         Utils::GetIcon(Enums::ToolName::Plough));
                        return Selected(HUDState::ToolSelected);
                    },
                    plough);
            });
    };
    // From here the order is: the ground explained, the Tools Menu, the plough, ploughing, praise,
    // the fertilizing and at last CucumberPlanting.
    return s.Opening("Wow!\nYou just unlocked your first crop!", [s, select] {
        return s.TapAnywhere("To plant crops, you need to plough and fertilize the ground.",
                             select);
    });
}

// --- Texts read one tap at a time ------------------------------------------------------------

TutorialManager::Script Texts(const std::vector<std::string>& messages) {
    // The script keeps a reference to the list, so the argument must live as long as the script
    // does, as the static lists above do; a temporary would dangle. TextTutorial takes its
    // messages by value, so each run works on its own copy.
    return [&messages](TutorialManager& t) {
        return t.TextTutorial(messages, [&t] { t.OnTutorialEnded(); });
    };
}

}  // namespace

void RegisterTutorialScripts(TutorialManager& director) {
    director.RegisterScript(Tutorials::Menus, Menus);
    director.RegisterScript(Tutorials::Land, Land);
    // Written out rather than made with Texts because the 3D arrow has to be hidden before the
    // messages start.
    director.RegisterScript(Tutorials::RecyclingGame, [](TutorialManager& t) {
        return t.Hide3DArrow(
            t.TextTutorial(TutorialManager::RECYCLING_GAME, [&t] { t.OnTutorialEnded(); }));
    });
    director.RegisterScript(Tutorials::AppleTree, Texts(TutorialManager::APPLE_TREE));
    // This one needs the overload with a target, which Texts does not offer. EAST stands the arrow
    // to the left of the button, pointing right.
    director.RegisterScript(Tutorials::Marketplace, [](TutorialManager& t) {
        return t.TextTutorial(
            TutorialManager::MARKETPLACE, [&t] { t.OnTutorialEnded(); }, t.MarketplaceButton,
            Direction::EAST);
    });
    director.RegisterScript(Tutorials::CleaningStation, CleaningStation);
    director.RegisterScript(Tutorials::OceanBedCleaner, Texts(TutorialManager::OCEAN_BED_CLEANER));
    director.RegisterScript(Tutorials::Cucumber, Cucumber);
    director.RegisterScript(Tutorials::TopTrump, Texts(TutorialManager::TOP_TRUMPS));
    director.RegisterScript(Tutorials::CleanTurtle, Texts(TutorialManager::OILY_ANIMAL));
    director.RegisterScript(Tutorials::Distiller, Distiller);
}
