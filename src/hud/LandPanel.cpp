/*
 * Builds the table of land levels from the constants, and switches the land button and the table
 * popup on and off. FillTable reads a grandchild of the popup as four columns and puts one label
 * copy per level in each.
 */
#include "hud/LandPanel.h"

#include <string>

#include "core/Constants.h"
#include "core/Utils.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

void LandPanel::FillTable() {
    engine::SceneObject* table = LandInfoPopup ? Utils::GetChild(*LandInfoPopup, {1, 1}) : nullptr;
    if (table == nullptr || !PrefabLandInfoRow) {
        return;
    }
    // The CO2 table sets the number of rows, so the experience and price tables need at least as
    // many entries. Index 0 is shown as level 1.
    for (size_t i = 0; i < Constants::LEVELS_LAND_UNLOCKED_AT_CO2.size(); ++i) {
        const std::string cells[] = {
            std::to_string(i + 1),
            std::to_string(Constants::LEVELS_LAND_UNLOCKED_AT_CO2[i]),
            std::to_string(Constants::LEVELS_LAND_UNLOCKED_AT_EXPERIENCE[i]),
            std::to_string(Constants::LEVELS_LAND_PRICES[i]),
        };
        for (int column = 0; column < 4; ++column) {
            engine::SceneObject* parent = table->child(static_cast<size_t>(column));
            if (parent == nullptr) {
                continue;
            }
            // Copies join what the column already holds and nothing is cleared, so a second call
            // would repeat the levels.
            engine::SceneObject& row = scene().Instantiate(PrefabLandInfoRow, parent);
            if (auto* label = row.GetComponentInChildren<engine::Text>(true)) {
                label->text = cells[column];
            }
        }
    }
}

void LandPanel::ShowButton(bool shown) {
    Utils::SetActive(shown, {LendMenuButton});
}

void LandPanel::ShowInfo(bool shown) {
    Utils::SetActive(shown, {LandInfoPopup});
}
