#pragma once

#include <algorithm>
#include <vector>

/// A machine that makes water over time (the distillers). It makes water only while the
/// player's water is below capacity; the water counter tells it when to start and stop.
class WaterProducer {
  public:
    virtual void StartProducingWater() = 0;
    virtual void StopProducingWater() = 0;

  protected:
    ~WaterProducer() = default;
};

/// The water producers standing on the island. A distiller joins when it starts and leaves when
/// it is destroyed; with none joined, a water change tells no one.
class WaterProducers {
  public:
    void Join(WaterProducer& producer) {
        if (std::find(producers_.begin(), producers_.end(), &producer) == producers_.end()) {
            producers_.push_back(&producer);
        }
    }
    void Leave(WaterProducer& producer) { std::erase(producers_, &producer); }

    /// Tells every producer to start (`produce`) or stop making water.
    void TellAll(bool produce) const {
        // A producer may leave while it is told (it is destroyed): walk a copy.
        const std::vector<WaterProducer*> producers = producers_;
        for (WaterProducer* producer : producers) {
            if (produce) {
                producer->StartProducingWater();
            } else {
                producer->StopProducingWater();
            }
        }
    }

  private:
    std::vector<WaterProducer*> producers_;
};
