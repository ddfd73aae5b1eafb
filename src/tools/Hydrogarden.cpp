#include "tools/Hydrogarden.h"

#include "platform/SceneObject.h"

void Hydrogarden::PlaceCopy(engine::SceneObject& copy, int, bool) {
    // Each copy stands on its own anchor.
    copy.transform().SetLocalPosition({0, 0, 0});
}
