/*
 * Each frame rounds world x and z to the nearest whole number: 3.6 and -2.2 show "4, -2".
 */
#include "shell/ShowPosition.h"

#include <cmath>
#include <string>

#include "platform/SceneObject.h"
#include "platform/TextLabel3D.h"

void ShowPosition::Update(float /*dt*/) {
    if (text == nullptr) {
        return;
    }
    const engine::Vector3 at = sceneObject().transform().position();
    text->SetText(std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.z)));
}
