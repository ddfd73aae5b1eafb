#pragma once

class SharedReferences;

/// The beehive, fishing rod, mushroom farm and shrimp cage: under the root, the look (child 0),
/// the tappable tool (child 1) and the count of units waiting floating above it (child 2, the
/// tool's FilledText).
void AddTimedToolTemplates(SharedReferences& references);
