#pragma once

#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
}

/// The marketplace's frame: the column of the five offer views, and under each offer's name how
/// much of the product the player holds, kept up to date while the frame is shown. It sits on
/// the frame, which HUDManager's ShowMarketMenu shows through it; the offers themselves belong
/// to the marketplace.
///
/// Each offer view shows the stock line as its child 5.
class MarketPanel : public engine::Behaviour {
  public:
    /// The column of offer views (set by the content); the marketplace binds its offers to them.
    engine::SceneObject* ItemsParent = nullptr;

    /// Writes each shown offer's stock line.
    void Refresh();
    /// Shows or hides the frame.
    void Show(bool shown);

  protected:
    void OnEnable() override { Refresh(); }
    void Update(float /*dt*/) override { Refresh(); }
    /// It follows the marketplace, which changes by taps and routines.
    engine::Redraw redraw() const override { return engine::Redraw::Still; }
};
