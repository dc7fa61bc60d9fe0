#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/bosses/EngineValues.h"
#include "platform/core/Errors.h"
#include "platform/store/TempFolder.h"

namespace soul::test {
namespace {

const std::string kShipped = std::string(SOUL_SOURCE_ASSETS) + "/data/engine.json";

TEST(EngineValuesTest, TheShippedMachineLoadsAndEveryFaultOfABrokenOneIsNamed) {
    const EngineValues v = EngineValues::Load(kShipped);
    EXPECT_GT(v.MaxHealth, 0.0f);
    EXPECT_GE(v.thirdForm.gunSeconds, 1.0f);

    nlohmann::json table;
    std::ifstream(kShipped) >> table;
    table["damageLimit"] = 0;
    table["punch"].erase("windUpSeconds");
    table["whirl"]["force"] = -1;
    table["thirdForm"]["gunSeconds"] = 0.5;
    table["secondFormColor"] = {1.5, 0, 0, 1};
    table["speedy"] = true;
    TempFolder dir;
    const std::string path = dir.path() + "/engine.json";
    std::ofstream(path) << table.dump();
    try {
        EngineValues::Load(path);
        ADD_FAILURE() << "a broken table was taken";
    } catch (const platform::ContentError& e) {
        const std::string what = e.what();
        for (const char* fault :
             {"damageLimit: must be above 0", "punch.windUpSeconds: missing",
              "whirl.force: must be 0 or more", "thirdForm.gunSeconds: must be at least 1",
              "secondFormColor: must be four numbers from 0 to 1", "speedy"}) {
            EXPECT_NE(what.find(fault), std::string::npos) << fault << " in: " << what;
        }
    }
}

}  // namespace
}  // namespace soul::test
