#include "run/waves/WaveLinks.h"

namespace soul {
namespace {

/// The scene's managers. Until the arena, spawner, register and pools are in this build a
/// scene has none of them, and every call finds nothing to act on.
class SceneWaveLinks final : public WaveLinks {
  public:
    void AddToEnemyCounter(int) override {}
    void SetRestingCamSize(float) override {}
    void SetBattleBounds(float, float) override {}
    void SpawnSpecificEnemy(const std::string&, float, int) override {}
    void SpawnEnemyFromPool(const std::vector<std::string>&, float, int) override {}
    std::vector<std::string> CreatePool(const std::vector<std::string>&, const std::vector<int>&,
                                        int) override {
        return {};
    }
    void ForEachEnemyPool(const std::function<void(const std::string&, int&)>&) override {}
    // No mutator manager yet: the roll finds none.
    void GetMutator(float) override {}
    bool StartArcadePause() override { return false; }
    void CallPurify(float) override {}
};

SceneWaveLinks sceneLinks;
WaveLinks* installed = nullptr;

}  // namespace

WaveLinks& WaveLinks::Get() {
    return installed ? *installed : sceneLinks;
}

void WaveLinks::Install(WaveLinks* links) {
    installed = links;
}

}  // namespace soul
