// The director's compound steps: Mossa coming and going, pointing, tap-here steps, praise,
// texts read one tap at a time, and Mossa beside the HUD's popups.
#include <memory>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "tutorial/TutorialManager.h"

using Enums::Direction;

namespace {

/// Where the arrow is fastened on the target, and the arrow's own pivot there (Unity style:
/// fractions of the rect from its bottom-left).
struct Placement {
    engine::Vector2 anchor;
    engine::Vector2 pivot;
    const char* picture;
};

Placement PlacementFor(Direction pointTo) {
    switch (pointTo) {
        case Direction::NORTH:  // below the target, pointing up at it
            return {{0.5f, 0}, {0.5f, 1}, "PointerUp"};
        case Direction::SOUTH:  // above it, pointing down
            return {{0.5f, 1}, {0.5f, 0}, "Pointer"};
        case Direction::EAST:  // left of it, pointing right
            return {{0, 0.5f}, {1, 0.5f}, "PointerRight"};
        case Direction::WEST:  // right of it, pointing left
            return {{1, 0.5f}, {0, 0.5f}, "PointerLeft"};
    }
    return {{0.5f, 1}, {0.5f, 0}, "Pointer"};
}

const engine::Sprite* PointerSprite(const char* name) {
    static const engine::Sprite up{"PointerUp"}, down{"Pointer"}, left{"PointerLeft"},
        right{"PointerRight"};
    for (const engine::Sprite* sprite : {&up, &down, &left, &right}) {
        if (sprite->name == name) {
            return sprite;
        }
    }
    return &down;
}

/// Places `element` (laid out in the full-window layer) with its pivot on a canvas point. The
/// layer's corner is the canvas origin only in a window of the canvas's shape; a wider window
/// widens the layer past the canvas's sides.
void PlaceInLayer(engine::RectTransform& element, engine::Vector2 pivot, engine::Vector2 point) {
    element.anchorMin = element.anchorMax = {0, 0};
    element.pivot = pivot;
    const engine::RectTransform* layer = element.ParentRect();
    const engine::Rect area = layer ? layer->WorldRect() : engine::Rect{};
    element.anchoredPosition = {point.x - area.x, point.y - area.y};
}

}  // namespace

engine::Routine TutorialManager::InitSequence(engine::Routine next) {
    if (TutorialPopup != nullptr) {
        TutorialPopup->SetActive(true);
    }
    SetBlockingButtonsInteractable(false);
    engine::Routine chain = HideArrow(PrepareMossa(SlideInMossa(FlipBubbleIn(std::move(next)))));
    co_await std::move(chain);
}

engine::Routine TutorialManager::ConcludeSequence(Callback callback) {
    const auto alive = sceneObject().Liveness();
    engine::Routine chain = HideArrow(FlipBubbleOut(MossaOut(engine::Routine{})));
    co_await std::move(chain);
    if (callback && !alive.expired()) {
        callback();
    }
}

engine::Routine TutorialManager::MossaHello(engine::Routine next) {
    engine::Routine chain = PrepareMossa(
        UnblockUI(BlockEverything(HideArrow(SlideOutLeftBar(SlideOutTopBar(SlideInMossa(
            UpdateText(std::string(TEXT_WELCOME), FlipBubbleIn(std::move(next))))))))));
    co_await std::move(chain);
}

engine::Routine TutorialManager::TopBarIntro(engine::Routine next) {
    engine::Routine chain = UpdateText(std::string(TEXT_TOP_BAR), SlideInTopBar(std::move(next)));
    co_await std::move(chain);
}

engine::Routine TutorialManager::LeftBarIntro(engine::Routine next) {
    engine::Routine chain = UpdateText(std::string(TEXT_LEFT_BAR), SlideInLeftBar(std::move(next)));
    co_await std::move(chain);
}

engine::Routine TutorialManager::PointHere(engine::RectTransform* target, std::string message,
                                           Direction pointTo, engine::Routine next) {
    if (Arrow != nullptr && target != nullptr) {
        Arrow->sceneObject().SetActive(true);
        // A pulse may have left the target scaled.
        target->sceneObject().transform().SetLocalScale(engine::Vector3::One());
        const Placement placement = PlacementFor(pointTo);
        const engine::Rect rect = target->WorldRect();
        PlaceInLayer(
            *Arrow, placement.pivot,
            {rect.x + placement.anchor.x * rect.width, rect.y + placement.anchor.y * rect.height});
        KeepBubbleClearOf({rect, Arrow->WorldRect()});
        engine::SceneObject* picture = Arrow->sceneObject().child(0);
        if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) {
            // The UI draws no turned pictures, so each direction has a picture of its own.
            image->sprite = PointerSprite(placement.picture);
        }
    } else if (target == nullptr) {
        engine::Log::Warning("error caught: the tutorial points at a target the scene lacks");
    }
    engine::Routine chain = UpdateText(std::move(message), std::move(next));
    co_await std::move(chain);
}

engine::Routine TutorialManager::ClickHere(engine::RectTransform* target, std::string message,
                                           engine::Routine next) {
    if (BlockingOverlayButton != nullptr) {
        BlockingOverlayButton->interactable = false;
    }
    // The arrow stands on the screen-centre side of the target.
    Direction side = Direction::WEST;
    if (FocusedBlockingButton != nullptr && target != nullptr) {
        FocusedBlockingButton->SetEnabled(true);
        FocusedBlockingButton->sceneObject().SetActive(true);
        const engine::Rect rect = target->WorldRect();
        if (auto* hole =
                FocusedBlockingButton->sceneObject().GetComponent<engine::RectTransform>()) {
            PlaceInLayer(*hole, {0, 0}, {rect.x, rect.y});
            hole->sizeDelta = {rect.width, rect.height};
        }
        side =
            rect.center().x > static_cast<float>(ScreenHalfW) ? Direction::EAST : Direction::WEST;
    }
    std::string pointed = message;
    engine::Routine chain = UpdateText(
        std::move(message), PointHere(target, std::move(pointed), side, std::move(next)));
    co_await std::move(chain);
}

engine::Routine TutorialManager::Encourage(Callback onClick, engine::Routine next) {
    if (BlockingOverlayButton != nullptr) {
        BlockingOverlayButton->sceneObject().SetActive(true);
    }
    if (FocusedBlockingButton != nullptr) {
        FocusedBlockingButton->sceneObject().SetActive(false);
    }
    engine::Routine chain =
        BlockEverything(HookButton(BlockingOverlayButton, std::move(onClick),
                                   UpdateText(std::string(TEXT_GOOD_JOB), std::move(next))));
    co_await std::move(chain);
}

engine::Routine TutorialManager::TextTutorial(std::vector<std::string> messages,
                                              Callback callback) {
    engine::Routine chain =
        TextTutorial(std::move(messages), std::move(callback), nullptr, Direction::NORTH);
    co_await std::move(chain);
}

engine::Routine TutorialManager::TextTutorial(std::vector<std::string> messages, Callback callback,
                                              engine::RectTransform* pointTo, Direction direction) {
    if (messages.empty()) {
        if (callback) {
            callback();
        }
        co_return;
    }
    auto shared = std::make_shared<std::vector<std::string>>(std::move(messages));
    auto index = std::make_shared<size_t>(1);
    Callback advance = [this, shared, index, callback, pointTo] {
        if (*index >= shared->size()) {
            StartCoroutine(ConcludeSequence(callback));
            return;
        }
        if (pointTo != nullptr && Arrow != nullptr) {
            Arrow->sceneObject().SetActive(true);
        }
        if (Speech != nullptr) {
            Speech->text = (*shared)[*index];
        }
        ++*index;
    };
    engine::Routine hooked = InitSequence(UnblockUI(
        BlockEverything(HookButton(BlockingOverlayButton, std::move(advance), engine::Routine{}))));
    // Pointing places the arrow now; InitSequence hides it until the second message.
    engine::Routine chain = pointTo != nullptr
                                ? PointHere(pointTo, shared->front(), direction, std::move(hooked))
                                : UpdateText(shared->front(), std::move(hooked));
    co_await std::move(chain);
}

engine::Routine TutorialManager::TextTutorial(std::vector<std::string> messages) {
    const auto alive = sceneObject().Liveness();
    // A help text that comes during a tutorial, or while Mossa says another, is said after.
    while (TutorialRunning || helpSpeaking_) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
    }
    helpSpeaking_ = true;
    auto done = std::make_shared<bool>(false);
    engine::Routine speak = TextTutorial(std::move(messages), [this, done] {
        *done = true;
        helpSpeaking_ = false;
    });
    co_await std::move(speak);
    while (!*done) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
    }
}

engine::Routine TutorialManager::MossaSee(engine::Routine next) {
    // While a tutorial runs, Mossa and the overlays are the tutorial's.
    if (!TutorialRunning) {
        besidePopup_ = true;
        RaiseBubble(false);
        if (MossaEyes != nullptr) {
            MossaEyes->SetActive(true);
        }
        if (TutorialPopup != nullptr) {
            TutorialPopup->SetActive(true);
        }
        engine::Routine chain =
            PrepareMossa(UnblockEverything(UnblockUI(HideArrow(SlideInMossa(engine::Routine{})))));
        co_await std::move(chain);
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::MossaDontSee(Callback callback) {
    if (besidePopup_ && !TutorialRunning) {
        besidePopup_ = false;
        const auto alive = sceneObject().Liveness();
        engine::Routine conclude = ConcludeSequence(Callback{});
        co_await std::move(conclude);
        if (!alive.expired() && MossaEyes != nullptr) {
            MossaEyes->SetActive(false);
        }
    }
    if (callback) {
        callback();
    }
}

TutorialManager::Callback TutorialManager::Then(std::function<engine::Routine()> step) {
    return [this, step = std::move(step)] { StartCoroutine(step()); };
}
