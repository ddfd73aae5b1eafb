/*
 * Takes a building off sale in the session's catalogue, then has the HUD refresh its price; each
 * overload only chooses the catalogue.
 */
#include "building/BuiltElements.h"

#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"

namespace {

template <class Name, class Pick>
void MarkBuiltIn(Name name, Pick catalogue) {
    if (SettingsManager* settings = SettingsManager::Instance) {
        // The picker returns a reference, so this changes the session's own entry, not a copy.
        // Repeating it is harmless.
        catalogue(settings->catalogues())[name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(name);
    }
}

}  // namespace

namespace BuiltElements {

void MarkBuilt(Enums::ToolName name) {
    MarkBuiltIn(
        name, [](Catalogues & c) -> auto& { return c.tools; });
}

void MarkBuilt(Enums::MachineName name) {
    MarkBuiltIn(
        name, [](Catalogues & c) -> auto& { return c.machines; });
}

void MarkBuilt(Enums::WorkshopName name) {
    MarkBuiltIn(
        name, [](Catalogues & c) -> auto& { return c.workshops; });
}

}  // namespace BuiltElements
