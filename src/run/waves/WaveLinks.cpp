#include "run/waves/WaveLinks.h"

#include "presentation/CamController.h"
#include "run/GameChanger.h"

namespace soul {
namespace {

constexpr float kZoomSpeed = 3.0f;

/// The scene's managers. The spawner, register, pools, mutators, arcade pause and
/// purification are not in this build yet: those calls find nothing to act on.
class SceneWaveLinks final : public WaveLinks {
  public:
    void AddToEnemyCounter(int) override {}
    void SetRestingCamSize(float size) override {
        if (CamController::instance) CamController::instance->defaultCamSize = size;
        if (GameChanger::instance) GameChanger::instance->SetCamSize(size, kZoomSpeed);
    }
    void SetBattleBounds(float width, float height) override {
        if (GameChanger::instance) GameChanger::instance->SetBattleBounds(width, height);
    }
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
