#pragma once

class SharedReferences;

/// The recycle bin and the three ocean cleaners: under the root, the look (child 0), the
/// tappable container (child 1) and its count of trash units floating above it (child 2, the
/// container's FilledText). A building two cells wide stands over the middle of its cells.
void AddTrashTemplates(SharedReferences& references);
