#include "run/MutatorManager.h"

#include <gtest/gtest.h>

#include <array>

#include "run/mutators/BaseMutator.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::SceneFixture;

/// Counts its starts and does nothing else.
class CountingMutator : public BaseMutator {
  public:
    int starts = 0;
    Routine Mutator() override {
        ++starts;
        co_return;
    }
};

struct MutatorScene {
    SceneFixture fx{21};
    MutatorManager* manager = nullptr;
    std::vector<CountingMutator*> all;

    /// One mutator per (capMin, capMax, chance).
    explicit MutatorScene(const std::vector<std::array<int, 3>>& caps) {
        fx.Build([&](Scene& s) {
            manager = &s.CreateObject("Mutators").AddComponent<MutatorManager>();
            for (const auto& [lo, hi, chance] : caps) {
                auto& m = s.CreateObject("m").AddComponent<CountingMutator>();
                m.difficultyCapMin = lo;
                m.difficultyCapMax = hi;
                m.chance = chance;
                manager->mutators.emplace_back(&m);
                all.push_back(&m);
            }
        });
        fx.Frames(1);
    }
    int Starts() const {
        int n = 0;
        for (const CountingMutator* m : all) n += m->starts;
        return n;
    }
};

TEST(MutatorManagerTest, TheRollComesByDifficultyOneMutatorAtMostPerWaveStart) {
    struct Case {
        float difficulty;
        double lowShare, highShare;  // of 480 rolls that bring a mutator
    };
    // Considered with chance (d - 1) / 24: never at 1 or below, always from 25 on.
    const std::vector<Case> cases = {{-5, 0, 0}, {0, 0, 0},  {1, 0, 0},     {13, 0.42, 0.58},
                                     {25, 1, 1}, {40, 1, 1}, {2, 0.0, 0.1}, {24.5f, 0.9, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        MutatorScene t({{0, 999, 1}, {0, 999, 2}});
        constexpr int kRolls = 480;
        for (int i = 0; i < kRolls; ++i) {
            const int before = t.Starts();
            t.manager->GetMutator(c.difficulty);
            ASSERT_LE(t.Starts() - before, 1) << "one mutator per wave start";
        }
        const double share = static_cast<double>(t.Starts()) / kRolls;
        EXPECT_GE(share, c.lowShare);
        EXPECT_LE(share, c.highShare);
    }
}

TEST(MutatorManagerTest, ThePoolWeighsTheMutatorsAllowedAtTheDifficulty) {
    {
        MutatorScene t({{2, 10, 1}, {5, 999, 3}, {30, 40, 2}});
        t.manager->CalculateMutatorPool(7);
        ASSERT_EQ(t.manager->MutatorPool.size(), 4u);
        EXPECT_EQ(t.manager->MutatorPool[0].get(), t.all[0]);
        for (size_t i = 1; i < 4; ++i) EXPECT_EQ(t.manager->MutatorPool[i].get(), t.all[1]);
        t.manager->CalculateMutatorPool(10);  // both caps include their ends
        EXPECT_EQ(t.manager->MutatorPool.size(), 4u);

        // Past step 1 with nothing allowed: nothing comes.
        for (int i = 0; i < 50; ++i) t.manager->GetMutator(28);
        EXPECT_EQ(t.all[0]->starts, 0);
        EXPECT_EQ(t.all[2]->starts, 0);
        EXPECT_EQ(t.all[1]->starts, 50) << "at 28 only the second is allowed, and always rolled";
    }
    MutatorScene none({{30, 40, 1}});
    for (int i = 0; i < 50; ++i) none.manager->GetMutator(28);
    EXPECT_EQ(none.Starts(), 0);
}

}  // namespace
