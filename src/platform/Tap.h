#pragma once

namespace engine {

/// A release on the world that may count as a tap. The event system hands it to the behaviours
/// of the tappable world object under the pointer, then to the world view's receiver; the first
/// that takes it acts, and every later one finds it taken. A release that ends a drag carries
/// no tap at all.
///
/// The world view may hold a tap back from world objects (while the HUD covers the island, or
/// while a tutorial step blocks it); a held-back tap can still be handed on to an object the
/// game names, which takes it with TakeHandedOn.
class Tap {
  public:
    explicit Tap(bool carried) : open_(carried) {}

    /// True once, for the first taker, unless the tap is held back.
    bool Take() {
        if (!open_ || heldBack_) {
            return false;
        }
        open_ = false;
        return true;
    }
    /// True once, for the first taker, even when the tap is held back from world objects.
    bool TakeHandedOn() {
        const bool took = open_;
        open_ = false;
        return took;
    }

    void HoldBack() { heldBack_ = true; }
    /// Not taken yet, and not a drag's release.
    bool open() const { return open_; }
    bool heldBack() const { return heldBack_; }

  private:
    bool open_;
    bool heldBack_ = false;
};

}  // namespace engine
