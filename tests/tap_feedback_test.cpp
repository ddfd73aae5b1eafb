// Taps that used to show nothing: the level badge, the distillers and the timed harvest tools
// answer with a short bounce and a word in the info popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IslandPlay.h"
#include "building/Bounce.h"
#include "core/Map.h"
#include "hud/HUDManager.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace {

using Enums::MachineName;
using Enums::ToolName;

class TapFeedbackTest : public IslandPlay {
  protected:
    /// Whether a picture under the building's root is bouncing.
    static bool Bouncing(const engine::SceneObject& root) {
        for (const engine::Animator* animator : root.GetComponentsInChildren<engine::Animator>()) {
            if (animator->state() == Bounce::TRIGGER) {
                return true;
            }
        }
        return false;
    }
    /// The building standing with its root on the cell.
    const engine::SceneObject* RootAt(Coord cell) {
        const engine::SceneObject* land = Map::Instance->LandContainer();
        for (size_t i = 0; i < land->childCount(); ++i) {
            const engine::Vector3 at = land->child(i)->transform().position();
            if (std::lround(at.x) == cell.x && std::lround(at.z) == cell.y) {
                return land->child(i);
            }
        }
        ADD_FAILURE() << "nothing stands on " << cell.ToString();
        return land;
    }
};

TEST_F(TapFeedbackTest, TheLevelBadgeBouncesAndTellsHowFarTheNextLevelIs) {
    struct Case {
        const char* experience;
        const char* said;
    };
    const Case cases[] = {
        {"0", "Level 1\n5 more experience to reach level 2."},
        {"40", "Level 4\n35 more experience to reach level 5."},
        {"17000", "Level 20\nThe highest level: every seed and building is yours."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        play.Do(std::string("store set EXPERIENCE \"") + c.experience + "\"");
        Restart();
        play.Do("press HUD/LevelBadge");
        play.Do("frames 2");
        EXPECT_EQ(Popup(), c.said);
        const engine::SceneObject& badge = *hud().LevelNumberText->sceneObject().parent();
        EXPECT_EQ(badge.GetComponent<engine::Animator>()->state(), "bounce");
    }
}

TEST_F(TapFeedbackTest, ATappedDistillerOrTimedToolBouncesAndSaysWhatItIsDoing) {
    Place(MachineName::Distiller, {2, 2});
    Place(MachineName::DistillerL2, {-2, 2});
    Place(ToolName::Beehive, {2, -2});
    play.Do("frames 60");
    struct Case {
        const char* name;
        Coord cell;
        const char* hudState;  ///< the solar distiller offers its upgrade, the others tell
    };
    const Case cases[] = {
        {"Distiller", {2, 2}, "UpgradeMenu"},
        {"DistillerL2", {-2, 2}, "InfoPopup"},
        {"Beehive", {2, -2}, "InfoPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SceneObject& root = *RootAt(c.cell);
        EXPECT_FALSE(Bouncing(root));
        TapCell(c.cell, 2);
        EXPECT_TRUE(Bouncing(root));
        EXPECT_EQ(play.Dump()["hud"]["state"], c.hudState);
        // Closed again, and the bounce is over by the next tap.
        if (play.Dump()["hud"]["state"] == "UpgradeMenu") {
            hud().HideUpgradeMenu();
        } else {
            play.Do("press HUD/InfoPopup/Panel/CloseButton");
        }
        play.Do("frames 60");
        EXPECT_FALSE(Bouncing(root));
    }
}

}  // namespace
