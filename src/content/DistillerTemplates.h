#pragma once

class SharedReferences;

/// The two distillers. Under the root: the tappable machine (child 0), the basic model
/// (child 1, whose child 0 is the upgrade marker) and the electric model (child 2, shown once
/// the solar distiller is upgraded; the second-level distiller has only its own model there).
void AddDistillerTemplates(SharedReferences& references);
