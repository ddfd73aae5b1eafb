#pragma once

class SharedReferences;

/// The slot machine's template: its picture on a small plate, and the tappable machine.
void AddSlotsTemplate(SharedReferences& references);
