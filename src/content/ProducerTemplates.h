#pragma once

class SharedReferences;

/// The templates of the two workshops, the five producing machines and the tidal energy
/// machine, each its icon standing on a small base of its own colour.
void AddProducerTemplates(SharedReferences& references);
