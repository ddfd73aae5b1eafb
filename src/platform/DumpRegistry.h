#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace engine {

class Scene;
class SceneObject;

/// The sections of the state dump (the headless driver's `dump`): each subsystem adds a named
/// function that describes its part as JSON when a dump is taken. A section lives as long as
/// the object that added it.
class DumpRegistry : public Behaviour {
  public:
    using Section = std::function<nlohmann::ordered_json()>;

    /// The scene's registry, or nullptr.
    static DumpRegistry* Find(const Scene& scene);

    /// Adds a section, or replaces the one of the same name.
    void Add(std::string name, const SceneObject& owner, Section section);
    /// Every live section in order of addition, as one JSON object.
    nlohmann::ordered_json Dump() const;

  private:
    struct Entry {
        std::string name;
        std::weak_ptr<const void> ownerAlive;
        Section section;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
