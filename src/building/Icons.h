#pragma once

#include <array>
#include <cstddef>

#include "core/Enums.h"
#include "platform/Ui.h"

/// The icons of plants, tools, machines and workshops. Each is a sprite named after its value
/// ("AloeVera", "RecycleBin"); the drawing code loads the picture for that name. The sprites are
/// made on first use and never change, so a handle stays valid for the whole run.
///
/// Utils::GetIcon is declared here rather than with the rest of Utils: it reaches the
/// catalogues, which sit above the game core, and the core never includes them.
namespace Icons {

template <class E>
const engine::Sprite* Named(E value) {
    static const auto sprites = [] {
        std::array<engine::Sprite, Enums::Count<E>()> made;
        for (size_t i = 0; i < made.size(); ++i) {
            made[i].name = Enums::Name(static_cast<E>(i));
        }
        return made;
    }();
    return &sprites.at(static_cast<size_t>(value));
}

}  // namespace Icons

namespace Utils {

/// The catalogue's icon of the value (the seeds, tools, machines or workshops menu entry).
const engine::Sprite* GetIcon(Enums::GrowableName name);
const engine::Sprite* GetIcon(Enums::ToolName name);
const engine::Sprite* GetIcon(Enums::MachineName name);
const engine::Sprite* GetIcon(Enums::WorkshopName name);

}  // namespace Utils
