/*
 * Shows a reached level's message and pages through its unlocks. Open stores the level that
 * ShowFirstPage and ShowPage read, so it has to come first; ShowFirstPage then works out the page
 * range, and Next and Prev move within it. ShowPage rebuilds the list from scratch for the current
 * page and sets both buttons to match.
 */
#include "hud/LevelUpPanel.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/LevelUnlockInfo.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace {

constexpr int kUnlocksPerPage = 3;

}  // namespace

void LevelUpPanel::Open(int level) {
    level_ = level;
    Utils::SetActive(true, {LevelUpPopup});
    // A level outside the message table leaves the label's former text in place.
    if (LevelUpAchievementText != nullptr && level >= 0 &&
        level < static_cast<int>(Constants::LEVEL_UP_MESSAGES.size())) {
        LevelUpAchievementText->text =
            std::string(Constants::LEVEL_UP_MESSAGES[static_cast<size_t>(level)]);
    }
}

void LevelUpPanel::ShowFirstPage() {
    Utils::SetActive(false, {LevelUpPrevBtn});
    currentPage_ = 0;
    const int unlocks = static_cast<int>(LevelUnlockInfo::Titles(level_).size());
    // Index of the last page, counted from 0: 3 unlocks give 2 / 3 = 0, 4 give 3 / 3 = 1.
    maxPage_ = (unlocks - 1) / kUnlocksPerPage;  // truncates: 0 for no unlocks
    ShowPage();
}

void LevelUpPanel::Next() {
    // No bound is tested here or in Prev: ShowPage hides the button that would leave the range.
    ++currentPage_;
    ShowPage();
}

void LevelUpPanel::Prev() {
    --currentPage_;
    ShowPage();
}

void LevelUpPanel::Close() {
    Utils::SetActive(false, {LevelUpPopup});
}

void LevelUpPanel::ShowPage() {
    engine::SceneObject* list = LevelUpPopup ? Utils::GetChild(*LevelUpPopup, {1, 1}) : nullptr;
    const SharedReferences* references = SharedReferences::Instance;
    if (list != nullptr) {
        Utils::DestroyChildren({list});
    }
    if (list != nullptr && references != nullptr && references->PrefabLevelUpItem) {
        const auto titles = LevelUnlockInfo::Titles(level_);
        const auto sprites = LevelUnlockInfo::Sprites(level_);
        const int first = currentPage_ * kUnlocksPerPage;
        // On page 1 with five sprites, k runs over 3 and 4. The sprites bound the loop, so titles
        // are tested on their own.
        for (int k = first; k < first + kUnlocksPerPage && k < static_cast<int>(sprites.size());
             ++k) {
            engine::SceneObject& item = scene().Instantiate(references->PrefabLevelUpItem, list);
            // Named by what it unlocks, so the UI tree reads "Unlocks/Spider Plant".
            if (k < static_cast<int>(titles.size())) {
                std::string name(titles[static_cast<size_t>(k)]);
                // A slash in a title would read as one more step in the UI tree's path.
                std::replace(name.begin(), name.end(), '/', '-');
                item.SetName(std::move(name));
            }
            engine::SceneObject* icon = Utils::GetChild(item, {0, 0});
            if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr) {
                image->sprite = sprites[static_cast<size_t>(k)];
            }
            engine::SceneObject* title = item.child(1);
            if (auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
                text && k < static_cast<int>(titles.size())) {
                text->text = std::string(titles[static_cast<size_t>(k)]);
            }
        }
    }
    Utils::SetActive(currentPage_ < maxPage_, {LevelUpNextBtn});
    Utils::SetActive(currentPage_ > 0, {LevelUpPrevBtn});
}
