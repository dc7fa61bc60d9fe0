/*
 * Loads the snake's values twice: the shipped table must pass, and a copy broken in three places
 * must be refused with a single ContentError that names every one of the three faults.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/bosses/SnakeValues.h"
#include "platform/core/Errors.h"
#include "platform/store/TempFolder.h"

namespace soul::test {
namespace {

const std::string kShipped = std::string(SOUL_SOURCE_ASSETS) + "/data/snake.json";

TEST(SnakeValuesTest, TheShippedSnakeReachesThePurificationAndFaultsAreNamed) {
    const SnakeValues v = SnakeValues::Load(kShipped);
    EXPECT_GE(v.number_of_segments, SnakeValues::kFewestSegments);
    EXPECT_GT(v.maxHealth, 0.0f);

    nlohmann::json table;
    std::ifstream(kShipped) >> table;
    // The faults differ in kind: 9 is one below the minimum, a nested field is absent, and a
    // colour channel of 1.5 lies above 1. As one message must hold all three, loading cannot stop
    // at the first.
    table["number_of_segments"] = 9;
    table["spit"].erase("speed");
    table["phaseTwoColour"] = {1.5, 0, 0, 1};
    TempFolder dir;
    const std::string path = dir.path() + "/snake.json";
    std::ofstream(path) << table.dump();
    try {
        SnakeValues::Load(path);
        ADD_FAILURE() << "a tail that never reaches segment 10 was taken";
    } catch (const platform::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("number_of_segments: must be at least 10"), std::string::npos) << what;
        EXPECT_NE(what.find("spit.speed: missing"), std::string::npos) << what;
        EXPECT_NE(what.find("phaseTwoColour: must be four numbers from 0 to 1"), std::string::npos)
            << what;
    }
}

}  // namespace
}  // namespace soul::test
