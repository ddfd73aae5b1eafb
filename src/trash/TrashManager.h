#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace engine {
class SceneObject;
}

/// Which of the island's trash spots hold trash, and the hourly timer that litters an emptied
/// spot again, one spot an hour, also while the game is closed. A new game has every spot
/// littered and no timer.
///
/// Stored: "TRASH_STATUS", the spots' statuses in child order as a JSON array of booleans
/// (`[true,false,true]`, true while the spot holds trash), and
/// "LAST_TRASH_PRODUCTION_STARTED", the hour's time base as date text.
class TrashManager : public engine::Singleton<TrashManager> {
  public:
    static constexpr float TRASH_GENERATION_SECONDS = 3600.0f;
    static constexpr std::string_view KEY_TRASH_STATUS = "TRASH_STATUS";

    /// The parent of the trash spots (set by the scene's content): each child is one spot, active
    /// while its piece of trash lies there.
    engine::SceneObject* Trash = nullptr;
    /// One per spot in child order: true while the spot holds trash.
    std::vector<bool> TrashStatuses;
    engine::DateTime LastTrashProductionStartedAt;
    /// Lets a release on a piece count as a tap without the pointer handler's pending tap; the
    /// trash tutorial sets it for its step. Every piece clears it when it starts.
    bool ByPassBaseClickHandler = false;

    /// Starts the hourly timer for `seconds` unless one runs.
    void GenerateTrash(float seconds);
    /// Reads each status from its spot and stores them.
    void UpdateTrashStatus();
    /// True when any spot is clean.
    bool CanGenerateTrash() const;
    /// Stores the statuses and, while a spot is clean and no hour runs, starts one now.
    void GenerateTrash();
    bool Generating() const { return routine_ != 0; }
    /// Whole seconds until the running hour ends, by the clock; 0 when none runs.
    double SecondsToNextTrash() const;

  protected:
    void Start() override;

  private:
    engine::DateTime Now() const;
    std::vector<engine::SceneObject*> Spots() const;
    void ReadStatuses();
    void StoreStatuses();
    void SetTimeBase(engine::DateTime when);
    /// Litters the first clean spot in child order; false when every spot holds trash.
    bool LitterFirstCleanSpot();
    engine::Routine Produce(float seconds);

    uint64_t routine_ = 0;
};
