#pragma once

#include <string>
#include <vector>

namespace bench {

/// A measurement of the game's and the baseline it is read against, run in the same process so
/// the machine is the same for both; the ratio is printed after the run.
struct Pair {
    std::string game;
    std::string baseline;
};

std::vector<Pair>& Pairs();

/// Registers a pair at static initialisation: `static bench::PairRegistration r{"BM_A", "BM_B"};`
struct PairRegistration {
    PairRegistration(std::string game, std::string baseline) {
        Pairs().push_back({std::move(game), std::move(baseline)});
    }
};

}  // namespace bench
