#pragma once

#include "platform/Singleton.h"

/// The host of routines for code that has no scene object of its own; they run as long as the
/// main scene.
class CoroutineHelper : public engine::Singleton<CoroutineHelper> {};
