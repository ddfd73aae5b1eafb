// A stored element the game cannot load shows as debris: its cells stay taken and its record is
// kept until the player clears it.
#include <gtest/gtest.h>

#include <string>

#include "IslandPlay.h"
#include "building/Debris.h"
#include "core/Coord.h"
#include "core/Map.h"
#include "platform/Scene.h"

namespace {

using Enums::MachineName;

class DebrisTest : public IslandPlay {
  protected:
    static constexpr Coord kCell{2, 2};
    std::string PropertiesKey() { return "elemprop" + Map::ElementKey(kCell); }
    // Searches the loaded scene anew on each call, so it can be asked again after a restart; null
    // means no debris on that cell.
    Debris* DebrisAt(Coord cell) {
        for (Debris* debris : scene().FindObjectsOfType<Debris>()) {
            if (debris->Cell == cell) {
                return debris;
            }
        }
        return nullptr;
    }
};

TEST_F(DebrisTest, AnUnloadableRecordKeepsItsCellsUntilThePlayerClearsIt) {
    Place(MachineName::Distiller, kCell);
    ASSERT_FALSE(Element("Distiller").is_null());
    // Overwrites the record of a building that did load, so the type is what stops it from
    // loading. The position stays readable: it is JSON text within a JSON string, hence the
    // doubled escapes, and it still names cell 2,2.
    store().SetString(PropertiesKey(), "{\"position\": \"\\\"2,2\\\"\", \"type\": \"99\"}");
    Restart();
    play.Do("frames 2");

    EXPECT_TRUE(Element("Distiller").is_null());
    ASSERT_NE(DebrisAt(kCell), nullptr) << "the player sees why the cells are taken";
    EXPECT_TRUE(store().HasKey(PropertiesKey())) << "the record is kept";
    EXPECT_NE(Map::Instance->map.Find(kCell), nullptr) << "the cells stay taken";

    TapCell(kCell, 2);
    EXPECT_EQ(Popup(), Debris::MESSAGE);
    play.Do("frames 30");
    play.Do("press HUD/InfoPopup/Panel/InfoPopupButton");
    play.Do("frames 60");
    // Clearing has to remove three things together: the stored record, the debris object and the
    // entry in the map.
    EXPECT_FALSE(store().HasKey(PropertiesKey()));
    EXPECT_EQ(DebrisAt(kCell), nullptr);
    EXPECT_EQ(Map::Instance->map.Find(kCell), nullptr);

    // A record left in the store would bring the debris back on this second load.
    Restart();
    play.Do("frames 2");
    EXPECT_EQ(DebrisAt(kCell), nullptr) << "cleared for good";
}

}  // namespace
