/*
 * Sets the garden's single plant copy exactly on its anchor.
 */
#include "tools/AquaGarden.h"

#include "platform/SceneObject.h"

void AquaGarden::PlaceCopy(engine::SceneObject& copy, int, bool) {
    copy.transform().SetLocalPosition({0, 0, 0});
}
