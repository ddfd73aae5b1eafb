#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/SceneObject.h"

/// The listeners the tasks put on other objects' events. Each is removed when asked, or when
/// the tasks go, unless the event's owner has gone first (its event went with it). The tasks'
/// listeners never outlive the tasks, whatever order the scene is torn down in.
class Listeners {
  public:
    using Id = uint64_t;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() { RemoveAll(); }

    /// Adds `listener` to the event that `owner` holds.
    template <class... Args>
    Id Add(const engine::SceneObject& owner, engine::Event<Args...>& event,
           std::type_identity_t<std::function<void(Args...)>> listener) {
        const auto handle = event.Add(std::move(listener));
        const Id id = nextId_++;
        entries_.push_back({id, owner.Liveness(), [&event, handle] { event.Remove(handle); }});
        return id;
    }

    void Remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                Entry entry = std::move(*it);
                entries_.erase(it);
                entry.RemoveIfAlive();
                return;
            }
        }
    }

    void RemoveAll() {
        std::vector<Entry> entries = std::move(entries_);
        entries_.clear();
        for (Entry& entry : entries) {
            entry.RemoveIfAlive();
        }
    }

  private:
    struct Entry {
        Id id;
        std::weak_ptr<const void> ownerAlive;
        std::function<void()> remove;
        void RemoveIfAlive() {
            if (!ownerAlive.expired()) {
                remove();
            }
        }
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};
