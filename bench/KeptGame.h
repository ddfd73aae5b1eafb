#pragma once

#include <memory>

#include "VirtualDisplay.h"

namespace bench {

/// A game's managers are singletons, so one game lives at a time in a benchmark process: a
/// second would lose its managers to the first. Benchmarks that keep a game from one run to the
/// next hold it here, and any benchmark that makes a game of its own ends the kept one first.
class KeptGame {
  public:
    /// The kept `Game`, made now, after the game kept before it ends, if it is not the one kept.
    template <class Game>
    static Game& Get() {
        if (auto* held = dynamic_cast<Held<Game>*>(Slot().get())) {
            return held->game;
        }
        End();
        auto held = std::make_unique<Held<Game>>();
        Game& game = held->game;
        Slot() = std::move(held);
        return game;
    }
    /// Ends the kept game, if there is one.
    static void End() { Slot().reset(); }

  private:
    struct Any {
        virtual ~Any() = default;
    };
    template <class Game>
    struct Held : Any {
        Game game;
    };
    static std::unique_ptr<Any>& Slot() {
        static std::unique_ptr<Any> slot;
        return slot;
    }
};

/// The display every window benchmark opens its window on, for the whole run.
inline VirtualDisplay& Display() {
    static VirtualDisplay display;
    return display;
}

}  // namespace bench
