/*
 * Keeps named dump functions, each with a weak token of its owner's life, and runs those whose
 * owner still lives when a dump is asked for.
 */
#include "platform/DumpRegistry.h"

#include <algorithm>
#include <utility>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace engine {

DumpRegistry* DumpRegistry::Find(const Scene& scene) {
    return scene.FindObjectOfType<DumpRegistry>();
}

void DumpRegistry::Add(std::string name, const SceneObject& owner, Section section) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.name == name; });
    Entry entry{std::move(name), owner.Liveness(), std::move(section)};
    // A replaced section keeps its place in the order.
    if (it != entries_.end()) {
        *it = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
    }
}

nlohmann::ordered_json DumpRegistry::Dump() const {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const Entry& entry : entries_) {
        // A dead owner's function may hold pointers to it, so it is skipped, not called.
        if (!entry.ownerAlive.expired()) {
            dump[entry.name] = entry.section();
        }
    }
    return dump;
}

}  // namespace engine
