#pragma once

#include <functional>

namespace engine {
class SceneObject;
}

/// How the HUD's panels come and go. A sliding panel has its backdrop image as child 0 and its
/// body as child 1: the backdrop dims the island while the body slides in from above; hiding
/// slides it out, then undims.
namespace PanelMotion {

void SlideIn(engine::SceneObject& panel);
/// `then` runs once the panel has left (at once when it has neither backdrop nor body).
void SlideOut(engine::SceneObject& panel, std::function<void()> then);
/// A panel on its way out is only a picture: a tap during its close goes to what lies under it.
void TakePointer(engine::SceneObject* panel, bool takes);

}  // namespace PanelMotion
