/*
 * Seeds the shared random source in Awake, then fills the sprite lookups in Start, so random
 * numbers can be drawn before the lookups are ready.
 */
#include "core/SharedReferences.h"

#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/Services.h"

void SharedReferences::Awake() {
    const engine::Services& services = scene().services();
    // A fixed seed makes a scripted or tested game repeatable; a player's game draws from the
    // clock's milliseconds.
    uint32_t seed =
        services.randomSeed.value_or(static_cast<uint32_t>(services.clock().Now().Millisecond()));
    sysRandom_.emplace(seed);
}

void SharedReferences::Start() {
    // The map points at the member lists, so sprites added to them later are seen too.
    SpriteResources[Enums::Product::RecycledGlass] = &SpriteResourceGlass;
    SpriteResources[Enums::Product::RecycledPlastic] = &SpriteResourcePlastic;
    SpriteResources[Enums::Product::RecycledCloth] = &SpriteResourceFabric;
    // A row without an icon leaves a null entry, keeping indexes aligned.
    for (size_t i = 0; i < Products.size() && i < ProductIconCache.size(); ++i) {
        engine::SceneObject* icon = Products[i] ? Utils::GetChild(*Products[i], {0, 0}) : nullptr;
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        ProductIconCache[i] = image ? image->sprite : nullptr;
    }
}
