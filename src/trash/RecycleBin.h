#pragma once

#include "core/Constants.h"
#include "trash/TrashContainer.h"

/// The bin on land that takes the trash the player picks up on the island, two units a piece,
/// up to 20 units; task rewards may fill it beyond that. One per island.
///
/// Record property: "TRASH_BIN_FILLED", Filled as decimal text. A missing or unreadable one
/// loads as an empty bin.
class RecycleBin : public TrashContainer {
  public:
    static constexpr Enums::ToolName Name = Enums::ToolName::RecycleBin;
    /// Units one piece of island trash takes.
    static constexpr int PIECE_UNITS = 2;
    static constexpr const char* FILLED_KEY = "TRASH_BIN_FILLED";

    int TypeNumber() const override { return static_cast<int>(Name); }
    int Capacity() const override { return Constants::DEFAULT_RECYCLE_BIN_CAPACITY; }
    /// Whether one more piece fits.
    bool HasRoom() const { return Filled + PIECE_UNITS <= Capacity(); }
    /// One piece from the island: two units and one experience point; nothing when it does not
    /// fit. True when it was taken.
    bool AddTrash();
    /// A task's reward of `delta` units, taken whatever the bin holds.
    void AddTrash(int delta);

    void Save() override;
    void OnLoad(const Properties& data) override;

  protected:
    void Awake() override;
    void Start() override;
};
