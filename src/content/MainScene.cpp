#include "content/MainScene.h"

#include "core/CoroutineHelper.h"
#include "core/LayoutManager.h"
#include "core/Map.h"
#include "core/SharedReferences.h"
#include "core/StateManager.h"
#include "core/UnifiedEvents.h"
#include "platform/Scene.h"

void BuildMainScene(engine::Scene& scene) {
    engine::Scene::ConstructionScope building(scene);
    scene.layers().Define("floor");
    scene.layers().Define("shore");
    scene.layers().Define("ocean");

    auto manager = [&scene](const char* name) -> engine::SceneObject& {
        return scene.CreateObject(name);
    };
    manager("UnifiedEvents").AddComponent<UnifiedEvents>();
    manager("SharedReferences").AddComponent<SharedReferences>();
    manager("StateManager").AddComponent<StateManager>();
    manager("LayoutManager").AddComponent<LayoutManager>();
    manager("CoroutineHelper").AddComponent<CoroutineHelper>();
    manager("Map").AddComponent<Map>();
}
