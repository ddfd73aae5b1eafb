/*
 * Builds and runs the small marker that hangs over something taking time. Add creates the
 * children, hides them and returns the marker, whose read callback the caller then sets. From
 * there Update polls that callback each frame, chooses which children show, and resizes the fill
 * or moves the sparkle. Update finds the children by index, so the order in which Add creates them
 * must match the indexes used there.
 */
#include "content/ProgressMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Utils.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"

namespace {

const engine::Sprite kTrack{"BarTrack"};
const engine::Sprite kFill{"BarFill"};
const engine::Sprite kSparkle{"Sparkle"};

constexpr float kBarHeight = 0.17f;
constexpr float kSparkleSize = 0.36f;
constexpr float kBobSpeed = 4.0f;     // radians a second
constexpr float kBobHeight = 0.06f;   // world units
constexpr float kEdgeInset = 0.012f;  // the fill sits inside the track's rim

// Update calls this every frame, so the active flag is set only when it changes.
void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

engine::SceneObject& Picture(engine::SceneObject& parent, const char* name,
                             const engine::Sprite& sprite, engine::Vector2 size) {
    engine::SceneObject& object = parent.scene().CreateObject(name, &parent);
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    // The sprite is handed on by address, so callers pass the constants above, which live as long
    // as the program, and not a temporary.
    picture.SetSprite(&sprite);
    picture.SetSize(size);
    return object;
}

}  // namespace

std::string ProgressMarker::TimeLeft(double seconds) {
    return Utils::TimeLeftText(seconds);
}

ProgressMarker& ProgressMarker::Add(engine::SceneObject& root, float height, float width) {
    engine::SceneObject& marker = root.scene().CreateObject("Progress", &root);
    marker.transform().SetLocalPosition({0, height, 0});
    Picture(marker, "Track", kTrack, {width, kBarHeight}).transform().SetLocalPosition({0, 0, 0});
    engine::SceneObject& fill = Picture(marker, "Fill", kFill, {width, kBarHeight - 0.04f});
    // With the pivot at its left end the fill grows rightwards when Update changes its width, and
    // its start stays put.
    fill.GetComponent<engine::SpriteRenderer>()->SetPivot({0, 0});
    fill.transform().SetLocalPosition({-width * 0.5f + kEdgeInset, 0.02f, 0});
    engine::SceneObject& label = marker.scene().CreateObject("TimeLeft", &marker);
    label.transform().SetLocalPosition({0, kBarHeight + 0.02f, 0});
    auto& text = label.AddComponent<engine::TextLabel3D>();
    text.SetLineHeight(0.22f);
    text.SetColor({255, 255, 255, 255});
    text.SetBackground({45, 59, 42, 190});
    Picture(marker, "Ready", kSparkle, {kSparkleSize, kSparkleSize});
    auto& progress = marker.AddComponent<ProgressMarker>();
    // Update derives the fill's length and the sparkle's place from this width, so it must equal
    // the track's.
    progress.width = width;
    // Only the children are hidden; the marker stays active so that its Update can show them
    // again.
    for (size_t i = 0; i < marker.childCount(); ++i) {
        marker.child(i)->SetActive(false);
    }
    return progress;
}

void ProgressMarker::Update(float dt) {
    // Without a callback the default reading, neither busy nor ready, hides everything.
    const Reading now = read ? read() : Reading{};
    engine::SceneObject& self = sceneObject();
    for (size_t i = 0; i < 3; ++i) {
        Show(self.child(i), now.busy);
    }
    // Busy wins when both flags are set, so the bar and the sparkle never show together.
    Show(self.child(3), now.ready && !now.busy);
    if (now.busy) {
        if (auto* fill = self.child(1)->GetComponent<engine::SpriteRenderer>()) {
            // Clamping keeps the fill inside the track. At width 0.7 and fraction 0.5 it is (0.7 -
            // 0.024) * 0.5 = 0.338 long.
            const float done = static_cast<float>(std::clamp(now.fraction, 0.0, 1.0));
            fill->SetSize({(width - 2 * kEdgeInset) * done, fill->size().y});
        }
        if (auto* text = self.child(2)->GetComponent<engine::TextLabel3D>()) {
            text->SetText(TimeLeft(now.secondsLeft));
        }
    }
    // redraw() reads this flag, so it has to follow the reading every frame.
    bobbing_ = now.ready && !now.busy;
    if (bobbing_) {
        // Wrapping at a full turn of the sine causes no jump and keeps the angle small; one bob
        // takes about 1.57 seconds.
        bob_ = std::fmod(bob_ + dt * kBobSpeed, 6.2831853f);
        self.child(3)->transform().SetLocalPosition(
            {width * 0.4f, sparkleLift + kBobHeight * std::sin(bob_), 0});
    } else {
        bob_ = 0;
    }
}
