#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast list of listeners. Invoke calls them in order of addition; a listener may add or
/// remove listeners while it runs: one removed is not called any more, one added is called from
/// the next Invoke on.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle Add(Listener listener) {
        Handle handle = nextHandle_++;
        listeners_.push_back({handle, std::move(listener)});
        return handle;
    }
    bool Remove(Handle handle) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [handle](const Entry& e) { return e.handle == handle; });
        if (it == listeners_.end()) {
            return false;
        }
        listeners_.erase(it);
        return true;
    }
    void RemoveAll() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Handle> order;
        order.reserve(listeners_.size());
        for (const Entry& e : listeners_) {
            order.push_back(e.handle);
        }
        for (Handle h : order) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [h](const Entry& e) { return e.handle == h; });
            if (it != listeners_.end()) {
                Listener call = it->listener;  // the listener may remove itself while it runs
                call(args...);
            }
        }
    }

  private:
    struct Entry {
        Handle handle;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Handle nextHandle_ = 1;
};

using SimpleEvent = Event<>;
using IntEvent = Event<int>;
using IntIntEvent = Event<int, int>;
using BoolEvent = Event<bool>;

}  // namespace engine
