#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/MapElement.h"
#include "production/Producable.h"

/// A building that turns products into other products: a workshop or a producing machine. It
/// owns one production slot per product it has been asked to make, saves them in its map
/// record and resumes them when the game loads. A tap opens its production menu.
///
/// Its record holds "production_line" (the slots as JSON, keyed by product value) and
/// "QUEUE_CAPACITY" (how many runs one slot may hold).
class Producer : public MapElement, public ElementState {
  public:
    static constexpr const char* KEY_PRODUCTION_LINE = "production_line";
    static constexpr const char* KEY_QUEUE_CAPACITY = "QUEUE_CAPACITY";
    /// What an order says when the stock lacks an ingredient (the menu shakes them first).
    static constexpr std::string_view MESSAGE_MISSING_INGREDIENTS =
        "You do not have enough ingredients to make this.";

    /// The slots, keyed by the value of their product; a slot is never removed.
    std::map<int, std::unique_ptr<Producable>> ProductionLine;
    /// The builder this building is; set on the template.
    Enums::Builder ProducerName{};
    /// The building's MachineName or WorkshopName value, the record's "type".
    int NameInt = 0;
    /// Runs one slot may hold at once; raised with diamonds.
    int QueueCapacity = 1;
    /// Multiplier on the catalogue's production times; rebuilt at every start.
    float SpeedFactor = 1;

    /// The production menu's order of one run of `name`. Refusals tell the player why and
    /// change nothing; a full queue offers more room for diamonds.
    void Produce(Enums::Product name);
    /// The slot of a product, or nullptr.
    Producable* Slot(Enums::Product name) const;

    void OnLoad(const Properties& data) override;
    void Save() override;
    virtual Properties Serialize() const;

    /// The dump's view: the queue capacity, the speed factor and each slot's queue and timer.
    Coord StateCell() const override { return Position; }
    nlohmann::ordered_json DumpState() const override;

  protected:
    /// Sets the record's kind and type; a subclass sets MapElementType and NameInt first.
    void Start() override;
    void OnDestroy() override;
    void OnPointerUp(engine::Tap& tap) override;
    /// The catalogue's entry of this building becomes NotForSale: each is built once.
    virtual void MarkBuilt() = 0;

  private:
    /// Resumes every loaded slot with the current builder table's units per run.
    void SetReferences();
    /// Offers one more run of room for QueueCapacity × 10 diamonds, then orders again.
    void OfferQueueExtension(Enums::Product name);
};
