#include "tutorial/SlidingBar.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Ui.h"

SlidingBar::SlidingBar(Edge edge, std::vector<engine::RectTransform*> parts)
    : edge_(edge), parts_(std::move(parts)), pivot_(RestPivot()) {
    std::erase(parts_, nullptr);
}

engine::Vector2 SlidingBar::RestPivot() const {
    return edge_ == Edge::Top ? engine::Vector2{0, 1} : engine::Vector2{0, 0};
}

void SlidingBar::CaptureRest() {
    restPositions_.clear();
    float reach = 0;
    for (const engine::RectTransform* part : parts_) {
        restPositions_.push_back(part->anchoredPosition);
        const engine::Rect rect = part->WorldRect();
        // The bar reaches from its screen edge (the canvas's, which a wide window widens) to the
        // far side of its farthest element.
        const engine::RectTransform* root = part;
        while (root->ParentRect() != nullptr) {
            root = root->ParentRect();
        }
        const engine::Rect screen = root->WorldRect();
        reach =
            std::max(reach, edge_ == Edge::Top ? screen.yMax() - rect.y : rect.xMax() - screen.x);
    }
    size_ = edge_ == Edge::Top ? engine::Vector2{0, reach} : engine::Vector2{reach, 0};
}

void SlidingBar::SetPivot(engine::Vector2 pivot) {
    // The HUD may have moved an element while the bar stood at rest.
    if (pivot_ == RestPivot() || restPositions_.size() != parts_.size()) {
        CaptureRest();
    }
    pivot_ = pivot;
    // A real pivot change moves an element by (old - new) × its size.
    const engine::Vector2 rest = RestPivot();
    const engine::Vector2 shift{(rest.x - pivot.x) * size_.x, (rest.y - pivot.y) * size_.y};
    for (size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->anchoredPosition = restPositions_[i] + shift;
    }
}
