#include "content/waves/HazardContent.h"

#include "bosses/spider/Web.h"
#include "bosses/spider/WebConnectors.h"
#include "content/waves/DesignerWaves.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "run/MutatorManager.h"
#include "run/mutators/FourCornersMaces.h"
#include "run/mutators/MiddleMace.h"
#include "run/mutators/WebMutator.h"

namespace soul {
namespace {

using namespace platform;

/// Web silk: a pale violet-white, apart from every enemy's colour.
constexpr vec4 kSilk{0.85f, 0.8f, 1.0f, 0.9f};
constexpr vec4 kKnot{0.75f, 0.55f, 1.0f, 1.0f};

AudioSource& Sound(GameObject& obj, const char* clip, float volume) {
    auto& src = obj.AddComponent<AudioSource>();
    src.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    src.volume = volume;
    src.clip = AudioClipLibrary::shared().Find(clip);
    return src;
}

WebConnectors& Anchor(GameObject& root, Web& web, const char* name, bool end) {
    GameObject& a = root.scene().CreateObject(name, &root.transform());
    a.tag = "ENEMY";
    a.SetLayer(LayerMask::NameToLayer("enemies"));
    a.AddComponent<CircleCollider2D>().SetRadius(0.35f);
    GameObject& glow = root.scene().CreateObject("Glow", &a.transform());
    auto& halo = glow.AddComponent<SpriteRenderer>();
    halo.sprite = &SpriteFactory::Glow(0.8f, 2.5f);
    halo.color = vec4(vec3(kKnot), 0.45f);
    halo.additive = true;
    halo.sortingOrder = 6;
    auto& knot = a.AddComponent<SpriteRenderer>();
    knot.sprite = &SpriteFactory::RegularPolygonOutline(6, 0.3f, 0.07f);
    knot.color = kKnot;
    knot.additive = true;
    knot.sortingOrder = 7;
    auto& c = a.AddComponent<WebConnectors>();
    c.myWeb = &web;
    c.end = end;
    c.myRend = &knot;
    a.SetActive(false);
    return c;
}

void BuildWeb(GameObject& root) {
    auto& line = root.AddComponent<LineRenderer>();
    line.useWorldSpace = true;
    line.SetWidth(0.09f);
    line.SetColor(kSilk);
    line.additive = true;
    line.sortingOrder = 5;
    line.SetPositions({vec3(0.0f), vec3(0.0f), vec3(0.0f)});
    auto& web = root.AddComponent<Web>();
    web.web = &line;
    web.shootSound = &Sound(root, "webShoot", 0.45f);
    web.snapSound = &Sound(root, "webSnap", 0.6f);
    web.startConnect = &Anchor(root, web, "StartKnot", false);
    web.endConnect = &Anchor(root, web, "EndKnot", true);
}

BaseMutator& AddMutator(GameObject& obj, const std::string& kind) {
    BaseMutator* maces = nullptr;
    if (kind == "MiddleMace") maces = &obj.AddComponent<MiddleMace>();
    if (kind == "FourCornersMaces") maces = &obj.AddComponent<FourCornersMaces>();
    if (maces) {
        maces->arrival = &Sound(obj, "maceSwing", 0.7f);
        return *maces;
    }
    auto& webs = obj.AddComponent<WebMutator>();
    webs.web = WebTemplate();
    return webs;
}

}  // namespace

const Prefab& WebTemplate() {
    static const Prefab prefab{"web", BuildWeb};
    return prefab;
}

MutatorManager& BuildMutators(Scene& scene) {
    GameObject& root = scene.CreateObject("Mutators");
    auto& manager = root.AddComponent<MutatorManager>();
    for (const DesignerWaves::Mutator& m : DesignerWaves::Shipped().mutators) {
        GameObject& obj = scene.CreateObject(m.kind, &root.transform());
        BaseMutator& mutator = AddMutator(obj, m.kind);
        mutator.difficultyCapMin = m.difficultyCapMin;
        mutator.difficultyCapMax = m.difficultyCapMax;
        mutator.chance = m.chance;
        manager.mutators.emplace_back(&mutator);
    }
    return manager;
}

const std::vector<std::string>& HazardClipNames() {
    static const std::vector<std::string> names{"webShoot", "webSnap", "maceSwing"};
    return names;
}

}  // namespace soul
