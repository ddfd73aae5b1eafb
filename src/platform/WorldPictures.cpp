#include <cstring>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"

namespace engine {

namespace {

/// Bit for bit, as the window compares what it drew from.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Sets `field` to `value`, telling `owner`'s scene when that is a change.
template <class T>
void Change(const Behaviour& owner, T& field, T value) {
    if (!Same(field, value)) {
        field = value;
        owner.sceneObject().Touched();
    }
}

}  // namespace

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    Change(*this, sprite_, sprite);
}

void SpriteRenderer::SetSize(Vector2 size) {
    Change(*this, size_, size);
}

void SpriteRenderer::SetColor(Color32 color) {
    Change(*this, color_, color);
}

void SpriteRenderer::SetPivot(Vector2 pivot) {
    Change(*this, pivot_, pivot);
}

void SpriteRenderer::SetRoll(bool roll) {
    Change(*this, roll_, roll);
}

void TextLabel3D::SetText(std::string text) {
    if (text_ != text) {
        text_ = std::move(text);
        sceneObject().Touched();
    }
}

void TextLabel3D::SetColor(Color32 color) {
    Change(*this, color_, color);
}

void TextLabel3D::SetLineHeight(float lineHeight) {
    Change(*this, lineHeight_, lineHeight);
}

void TextLabel3D::SetBold(bool bold) {
    Change(*this, bold_, bold);
}

void TextLabel3D::SetBackground(Color32 background) {
    Change(*this, background_, background);
}

}  // namespace engine
