#include "content/waves/DesignerWaves.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"

namespace soul {
namespace {

TEST(DesignerWavesTest, TheShippedTablesLoadAndEveryKindCanFillItsBudget) {
    const DesignerWaves& d = DesignerWaves::Shipped();
    EXPECT_TRUE(d.enemyTables.count("endless"));
    EXPECT_TRUE(d.multiPurpose.count("pincer"));
    EXPECT_EQ(d.mutators.size(), 3u);
    for (const auto& [name, table] : d.enemyTables) {
        for (const RandomWave::Enemy& e : table) EXPECT_GE(e.danger, 1) << name << " " << e.name;
    }
}

TEST(DesignerWavesTest, FaultyTablesNameEveryFaultAtOnce) {
    const std::string json = R"({
      "enemyTables": {"t": [{"name": "runer", "baseChance": 1, "difficultyFactor": 0, "danger": 0}]},
      "multiPurpose": {"m": {"roomWidth": 30, "roomHeight": 20, "camSize": 7, "spawnRoutines": [
        {"myname": "s", "i_base": 1, "t_base": 1, "amountToSpawn": 1, "spawnSide": [5],
         "waveType": "steady", "enemyNames": ["runner", "tick"], "enemyChances": [1]}]}},
      "mutators": [{"kind": "Lava", "difficultyCapMin": 0, "difficultyCapMax": 9, "chance": 1}]})";
    try {
        DesignerWaves::Parse(json);
        ADD_FAILURE() << "accepted";
    } catch (const platform::ContentError& e) {
        const std::string says = e.what();
        for (const char* fault :
             {"'runer' is not among the spawner's enemy kinds", "danger: must be 1 or more",
              "spawnSide[0]: a wall is 1 (top) to 4 (right)", "waveType: is 'mixed' or 'constant'",
              "enemyChances: needs one weight per name", "kind: no mutator named 'Lava'"})
            EXPECT_NE(says.find(fault), std::string::npos) << fault << "\nin: " << says;
    }
}

}  // namespace
}  // namespace soul
