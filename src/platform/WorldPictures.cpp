/*
 * Setters for the things drawn in the world, which share one rule: the owning object is touched
 * only when a stored value really changes. Setting the same value each frame therefore costs a
 * comparison and nothing more.
 */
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
    // Comparing bytes makes a NaN equal to itself, so it is not a change each time, while 0.0 and
    // -0.0 count as different.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Sets `field` to `value`; says whether that is a change.
template <class T>
bool Replace(T& field, T value) {
    if (Same(field, value)) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    // The pointer is compared, not the sprite behind it.
    if (Replace(sprite_, sprite)) {
        TouchObject();
    }
}

void SpriteRenderer::SetSize(Vector2 size) {
    if (Replace(size_, size)) {
        TouchObject();
    }
}

void SpriteRenderer::SetColor(Color32 color) {
    if (Replace(color_, color)) {
        TouchObject();
    }
}

void SpriteRenderer::SetPivot(Vector2 pivot) {
    if (Replace(pivot_, pivot)) {
        TouchObject();
    }
}

void SpriteRenderer::SetRoll(bool roll) {
    if (Replace(roll_, roll)) {
        TouchObject();
    }
}

void TextLabel3D::SetText(std::string text) {
    // Compared by content, since a string object's own bytes hold a pointer and would not tell
    // whether the text is equal.
    if (text_ != text) {
        text_ = std::move(text);
        TouchObject();
    }
}

void TextLabel3D::SetColor(Color32 color) {
    if (Replace(color_, color)) {
        TouchObject();
    }
}

void TextLabel3D::SetLineHeight(float lineHeight) {
    if (Replace(lineHeight_, lineHeight)) {
        TouchObject();
    }
}

void TextLabel3D::SetBold(bool bold) {
    if (Replace(bold_, bold)) {
        TouchObject();
    }
}

void TextLabel3D::SetBackground(Color32 background) {
    if (Replace(background_, background)) {
        TouchObject();
    }
}

}  // namespace engine
