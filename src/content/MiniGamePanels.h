#pragma once

// The insides of the three mini-games' frames, each built into its frame's panel with the game's
// behaviour on the frame, so the game hears every opening of its frame.

namespace engine {
class SceneObject;
}
class HUDManager;

/// The energy card game: the two cards, the scores, the turn arrow, the deal button and the
/// game-over popup. Fills SharedReferences::TopTrumpSprites.
void BuildTopTrumpsPanel(engine::SceneObject& frame, HUDManager& hud);
/// The slot machine: three reels of six symbols, the spin button, the prize and the popup that
/// offers another spin.
void BuildSlotsPanel(engine::SceneObject& frame);
/// The recycling game: the piece of trash in its flashing frame, the three bins and the end panel.
void BuildRecyclingPanel(engine::SceneObject& frame, HUDManager& hud);
