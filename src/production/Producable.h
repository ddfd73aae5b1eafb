#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Enums.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Routine.h"

class Producer;

/// One production slot of a building: the runs of one product the player has ordered, made one
/// after another in real time. Its timer runs on the shared routine host, so it goes on while
/// menus open and close; the slot's building stops it when the building goes.
class Producable {
  public:
    /// A new slot, idle.
    Producable(Enums::Product producee, int productionSeconds, Producer& holder,
               int numberOfProducts);
    /// A slot read from its stored JSON, which `Initialize` resumes. A field that is missing or
    /// makes no sense takes what a new slot would hold: the catalogue's time, the start now,
    /// nothing queued. Nothing when the product is unknown.
    static std::unique_ptr<Producable> FromJson(const nlohmann::json& data, Enums::Product producee,
                                                float catalogueSeconds, engine::DateTime now);
    /// The stored form: ProductionSeconds, LastProductionStartedAt, Producee, NumberOfProducts,
    /// Queued and IsProducing (written, never read), in this order.
    nlohmann::ordered_json ToJson(int utcOffsetSeconds) const;

    // A running timer holds the slot's address, so a slot never moves.
    Producable(const Producable&) = delete;
    Producable& operator=(const Producable&) = delete;
    ~Producable();

    /// Seconds of one run, with the building's speed factor when the slot was made or ordered.
    float ProductionSeconds = 0;
    /// The start of the run in progress; a resumed run keeps the moment it really began.
    engine::DateTime LastProductionStartedAt;
    Enums::Product Producee{};
    /// Units stocked when a run ends.
    int NumberOfProducts = 1;
    /// Runs ordered and not yet finished, the one in progress included.
    int Queued = 0;
    /// Raised when a run ends and when one is ordered.
    engine::SimpleEvent OnProductionComplete;

    bool IsProducing() const { return routine_ != 0; }
    /// Whether the stock holds every ingredient of one run of `product`.
    static bool IngredientsInStock(Enums::Product product);

    /// Resumes a loaded slot: stocks the runs that ended while the game was closed and starts
    /// the rest of the one in progress. A clock set back before the run began counts as no time
    /// passed, so nothing is taken back and no run is given.
    void Initialize(Producer& holder, int numberOfProducts);
    /// Orders one run: takes every ingredient, counts the run and starts it when the slot is
    /// idle. False, with nothing taken, when an ingredient is short.
    bool Produce();
    /// Stops the running timer (the building is going).
    void Stop();
    /// The owner of the slot's "finished producing" reminder: its building's cell and product.
    std::string ReminderOwner() const;

  private:
    Producable() = default;
    /// Starts the timer of the run that began at `startedAt`, when runs remain; saves the holder.
    void StartRun(engine::DateTime startedAt);
    engine::Routine Run(float time);
    engine::DateTime Now() const;

    Producer* holder_ = nullptr;
    uint64_t routine_ = 0;
};
