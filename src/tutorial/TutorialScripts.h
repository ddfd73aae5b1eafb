#pragma once

class TutorialManager;

/// Puts every tutorial's script into the director: the first-start tour of the menus, the
/// land, the recycling game, the level tutorials, the production menu, the card game and the
/// oily animal. The recycle bin has none: the tour of the menus teaches it.
void RegisterTutorialScripts(TutorialManager& director);
