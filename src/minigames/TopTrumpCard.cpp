/*
 * Drives one card on the table through widgets that the constructor looks up once, by child
 * position. SetType fills them from the shared catalogue and clears the last round's colours. A
 * row tap or SelectCategory then decides which value text is compared, and SetCorrectness colours
 * the result and locks the rows until the next SetType. Widgets that were not found stay null and
 * are skipped one by one.
 */
#include "minigames/TopTrumpCard.h"

#include <string>
#include <utility>

#include "core/Constants.h"
#include "core/Utils.h"
#include "economy/SettingsManager.h"
#include "hud/CardTurn.h"
#include "hud/HUDManager.h"
#include "platform/SceneObject.h"

using Enums::TopTrumpCardCategory;

namespace {

// Follows the child indices in `path` down from the card; a missing child or Text component gives
// nullptr, which the callers store or test.
engine::Text* TextAt(const engine::SceneObject& card, std::initializer_list<int> path) {
    engine::SceneObject* object = Utils::GetChild(card, path);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

const TopTrumpProperties* Catalogue() {
    const SettingsManager* settings = SettingsManager::Instance;
    return settings ? &settings->catalogues().topTrumps : nullptr;
}

}  // namespace

TopTrumpCard::TopTrumpCard(engine::SceneObject& card, CategoryCallback callback)
    : card_(card), callback_(std::move(callback)) {
    if (engine::SceneObject* display = Utils::GetChild(card, {0})) {
        Display = display->GetComponent<engine::Image>();
    }
    if (engine::SceneObject* back = Utils::GetChild(card, {4})) {
        Back = back->GetComponent<engine::Image>();
    }
    Title = TextAt(card, {1, 0});
    // The index k means the same category in Texts, in Categories and among the children of child
    // 2, so the three orders must change together.
    for (int k = 0; k < static_cast<int>(Texts.size()); ++k) {
        Texts[static_cast<size_t>(k)] = TextAt(card, {2, k, 1});
    }
    Cost = Texts[0];
    Reliability = Texts[1];
    LifeSpan = Texts[2];
    Friendliness = Texts[3];
    Danger = Texts[4];
    turn_ = card.GetComponent<CardTurn>();
    if (engine::SceneObject* about = Utils::GetChild(card, {3})) {
        AboutButton = about->GetComponent<engine::Button>();
    }
    if (AboutButton != nullptr) {
        // TypeInt is read at the click, not here, so one listener serves whichever card SetType
        // showed last. It captures `this`, so the card view must outlive the button's use of it.
        AboutButton->onClick.Add([this] {
            const TopTrumpProperties* cards = Catalogue();
            HUDManager* hud = HUDManager::Instance;
            if (cards != nullptr && hud != nullptr) {
                hud->ShowInfoPopup(cards->About.at(static_cast<size_t>(TypeInt)));
            }
        });
    }
    // Tests the member because the parameter has already been moved from.
    if (!callback_) {
        return;
    }
    for (int k = 0; k < static_cast<int>(Categories.size()); ++k) {
        engine::SceneObject* row = Utils::GetChild(card, {2, k});
        if (auto* button = row ? row->GetComponent<engine::Button>() : nullptr) {
            button->onClick.Add([this, k] { OnRowTapped(k); });
        }
    }
}

void TopTrumpCard::OnRowTapped(int k) {
    if (GameOver) {
        return;
    }
    // Neutral comes first and the selected colour last, so tapping the same row twice leaves it
    // highlighted. Paint ignores the null selection of a first tap.
    Paint(SelectedCategory, Constants::COLOR_TOPTRUMP_NEUTRAL);
    SelectedCategory = Texts.at(static_cast<size_t>(k));
    Paint(SelectedCategory, Constants::COLOR_TOPTRUMP_SELECTED);
    callback_(Categories.at(static_cast<size_t>(k)));
}

void TopTrumpCard::SetType(Enums::TopTrumpCardType type) {
    GameOver = false;
    Type = type;
    TypeInt = static_cast<int>(type);
    if (const TopTrumpProperties* cards = Catalogue()) {
        const auto i = static_cast<size_t>(type);
        if (Display != nullptr) {
            Display->sprite = cards->Images[i];
        }
        if (Title != nullptr) {
            Title->text = std::string(cards->Title[i]);
        }
        auto outOfTen = [](int value) { return std::to_string(value) + "/10"; };
        // The order must match Texts: a cost of 8 shows as "8/10" in row 0, while the life span in
        // row 2 is ready-made text.
        const std::array<std::string, 5> shown = {
            outOfTen(cards->CostEffectiveness[i]), outOfTen(cards->Relibility[i]),
            std::string(cards->LifeSpan[i]), outOfTen(cards->Friendliness[i]),
            outOfTen(cards->Danger[i])};
        for (size_t k = 0; k < Texts.size(); ++k) {
            if (Texts[k] != nullptr) {
                Texts[k]->text = shown[k];
            }
        }
    }
    // A result may have coloured either of these rows, the selected one or the life span after a
    // tie, so both are reset. SelectedCategory itself keeps its value.
    Paint(SelectedCategory, Constants::COLOR_TOPTRUMP_NEUTRAL);
    Paint(LifeSpan, Constants::COLOR_TOPTRUMP_NEUTRAL);
}

// Indexes by the enumerator's number, so the enum must run in row order.
void TopTrumpCard::SelectCategory(TopTrumpCardCategory category) {
    SelectedCategory = Texts.at(static_cast<size_t>(category));
}

void TopTrumpCard::SetCorrectness(bool correct, bool draw) {
    GameOver = true;
    Paint(draw ? LifeSpan : SelectedCategory,
          correct ? Constants::COLOR_TOPTRUMP_CORRECT : Constants::COLOR_TOPTRUMP_INCORRECT);
}

void TopTrumpCard::FaceUp() {
    if (turn_ != nullptr) {
        turn_->Turn(true);
    } else if (Back != nullptr) {
        Back->sceneObject().SetActive(false);
    }
}

void TopTrumpCard::FaceDown() {
    if (turn_ != nullptr) {
        turn_->Turn(false);
    } else if (Back != nullptr) {
        Back->sceneObject().SetActive(true);
    }
}

// The turn component decides when there is one; with neither it nor a back, the card counts as
// face up.
bool TopTrumpCard::IsFaceUp() const {
    if (turn_ != nullptr) {
        return turn_->FaceUp();
    }
    return Back == nullptr || !Back->sceneObject().activeSelf();
}

int TopTrumpCard::SelectedIndex() const {
    for (size_t k = 0; k < Texts.size(); ++k) {
        // Without the null test, no selection would match a row whose text was not found.
        if (SelectedCategory != nullptr && Texts[k] == SelectedCategory) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void TopTrumpCard::Paint(engine::Text* value, engine::Color32 colour) {
    if (value == nullptr) {
        return;
    }
    value->color = colour;
    // The row's label is the value's sibling at child 0.
    if (engine::SceneObject* row = value->sceneObject().parent()) {
        if (auto* label = TextAt(*row, {0})) {
            label->color = colour;
        }
    }
}
