#pragma once

#include "core/Enums.h"
#include "production/Producer.h"

/// A machine that runs a production line: the cleaning station, the oil extractor, the solar
/// oven, the solar cooker and the windmill. Each can be built once.
class MachineProducer : public Producer {
  public:
    /// Set on the template, with ProducerName.
    Enums::MachineName Name{};

  protected:
    void Awake() override;
    void MarkBuilt() override;
};
