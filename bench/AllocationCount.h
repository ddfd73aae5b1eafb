#pragma once

#include <cstdint>

namespace bench {

/// Blocks of memory asked for so far by the whole benchmark program (malloc, calloc and realloc,
/// which new and every library use too).
uint64_t Allocations();

}  // namespace bench
