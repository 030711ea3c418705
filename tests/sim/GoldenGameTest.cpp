// A seeded game of a few years, compared with the state stored beside this test: any
// change to what the simulation computes shows here, so that it is made on purpose.
// After such a change, look at the difference, then store the new state with
// VELMOR_UPDATE_GOLDEN=1 and say in the commit why the game now plays differently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SimRun.h"
#include "engine/Files.h"

namespace velmor::sim {
namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(VELMOR_TESTS_DIR) / "sim" / "golden" / "normal-10-opponents-3-years.json";

TEST(GoldenGame, ThreeSeededYearsPlayAsStored) {
    const auto run = testing::RunSim(
        {"--seed", "2018", "--difficulty", "2", "--opponents", "10", "--years", "3", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json played = nlohmann::json::parse(run.out);
    if (std::getenv("VELMOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(kGolden) << played.dump(1) << '\n';
    }
    const auto stored = engine::Files::ReadAll(kGolden);
    ASSERT_TRUE(stored.has_value()) << "no stored game at " << kGolden;
    const nlohmann::json expected = nlohmann::json::parse(*stored);
    if (played != expected) {
        const auto diff = nlohmann::json::diff(expected, played);
        ADD_FAILURE() << "the game played differently from the stored one; first changes:\n"
                      << diff.dump(1).substr(0, 4000);
    }
}

}  // namespace
}  // namespace velmor::sim
