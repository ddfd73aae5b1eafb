#pragma once

class SharedReferences;

/// The templates of the plough, the composting bin and the three planter tools, put into the
/// scene's SharedReferences.
void AddGardenToolTemplates(SharedReferences& references);
