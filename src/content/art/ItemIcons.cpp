/*
 * Turns the icon names in the shipped designer tables into baking jobs, each a sprite key, a
 * colour and a signed distance function. The drawings sit in one keyed table, composed from the
 * glyph shapes in a space one unit across with the origin in the middle and y up. JobFor looks a
 * key up there, ItemIconJobs gathers the jobs, and BakeItemIcons bakes them on the spot. Rendering
 * calls a shape once for every pixel, so a shape should depend on its point alone.
 */
#include "content/art/ItemIcons.h"

#include <unordered_map>

#include "content/art/NeonGlyph.h"
#include "state/DesignerTables.h"

namespace soul {
namespace {

using platform::vec2;
using platform::vec4;
using namespace glyph;
// Both the drawings and the jobs build their keys through these, so a table's icon name finds its
// drawing.
constexpr auto WeaponIconKey = &StatsHolder::WeaponIconKey;
constexpr auto UpgradeIconKey = &StatsHolder::UpgradeIconKey;

struct Glyph {
    vec4 color;
    Sdf shape;
};

// The box spans y -0.18 to 0.06 about `at` and the circle rounds it off up to 0.12, so the whole
// is 0.3 tall and 0.12 wide.
float Bullet(vec2 p, vec2 at) {
    return Union(
        {Box(p, at + vec2(0, -0.06f), {0.06f, 0.12f}), Circle(p, at + vec2(0, 0.06f), 0.06f)});
}
float Cross(vec2 p, vec2 at, float s) {
    return Union({Box(p, at, {s * 0.3f, s}), Box(p, at, {s, s * 0.3f})});
}
float Coin(vec2 p, vec2 at) {
    return Union({Ring(p, at, 0.15f, 0.035f), Circle(p, at, 0.06f)});
}
float Up(vec2 p) {
    return Arrow(p, {0.25f, -0.15f}, {0.25f, 0.3f});
}
float Down(vec2 p) {
    return Arrow(p, {0.25f, 0.3f}, {0.25f, -0.15f});
}

// Built on the first call and kept from then on, so references into it stay valid between calls.
const std::unordered_map<std::string, Glyph>& Glyphs() {
    static const std::unordered_map<std::string, Glyph> g = {
        // Weapons.
        {WeaponIconKey("standard"),
         {{0.3f, 0.95f, 1.0f, 1},
          [](vec2 p) {
              return Union({Segment(p, {-0.22f, -0.2f}, {0, 0.3f}, kStroke),
                            Segment(p, {0.22f, -0.2f}, {0, 0.3f}, kStroke),
                            Segment(p, {-0.22f, -0.2f}, {0.22f, -0.2f}, kStroke)});
          }}},
        {WeaponIconKey("minigun"),
         {{1.0f, 0.8f, 0.25f, 1},
          [](vec2 p) {
              return Union({Segment(p, {-0.14f, -0.3f}, {-0.14f, 0.3f}, kStroke),
                            Segment(p, {0, -0.3f}, {0, 0.3f}, kStroke),
                            Segment(p, {0.14f, -0.3f}, {0.14f, 0.3f}, kStroke),
                            Ring(p, {0, -0.05f}, 0.22f, 0.03f)});
          }}},
        {WeaponIconKey("shotgun"),
         {{1.0f, 0.5f, 0.2f, 1},
          [](vec2 p) {
              // The fan is folded in with min, which is what Union does for a written-out list.
              // Each streak runs from 0.25 to 0.6 away from the circle's centre; the one at 40
              // degrees ends near (0.39, 0.16).
              float d = Circle(p, {0, -0.3f}, 0.07f);
              for (float a : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}) {
                  d = std::min(d, Segment(p, vec2(0, -0.3f) + Polar(0.25f, a),
                                          vec2(0, -0.3f) + Polar(0.6f, a), kStroke));
              }
              return d;
          }}},
        {WeaponIconKey("sniper"),
         {{0.5f, 1.0f, 0.5f, 1},
          [](vec2 p) {
              return Union({Segment(p, {0, -0.38f}, {0, 0.05f}, 0.035f),
                            Ring(p, {0, 0.2f}, 0.15f, 0.03f),
                            Segment(p, {-0.22f, 0.2f}, {0.22f, 0.2f}, 0.02f),
                            Segment(p, {0, 0.02f}, {0, 0.38f}, 0.02f)});
          }}},
        {WeaponIconKey("warp"),
         {{0.75f, 0.45f, 1.0f, 1},
          [](vec2 p) {
              return Union({Ring(p, {-0.12f, 0}, 0.2f, 0.035f), Ring(p, {0.12f, 0}, 0.2f, 0.035f),
                            Circle(p, {0, 0}, 0.05f)});
          }}},
        {WeaponIconKey("flamethrower"),
         {{1.0f, 0.4f, 0.1f, 1},
          [](vec2 p) {
              return Union({Circle(p, {0, -0.12f}, 0.17f),
                            Segment(p, {-0.06f, -0.05f}, {0.02f, 0.33f}, 0.07f),
                            Segment(p, {0.1f, -0.05f}, {0.16f, 0.18f}, 0.05f)});
          }}},
        {WeaponIconKey("grenade"),
         {{0.45f, 1.0f, 0.35f, 1},
          [](vec2 p) {
              return Union({Circle(p, {0, -0.08f}, 0.22f), Box(p, {0, 0.19f}, {0.08f, 0.05f}),
                            Ring(p, {0.15f, 0.28f}, 0.07f, 0.025f)});
          }}},
        {WeaponIconKey("claymore"),
         {{0.85f, 0.9f, 1.0f, 1},
          [](vec2 p) {
              return Union({Segment(p, {0, -0.12f}, {0, 0.4f}, 0.05f),
                            Segment(p, {-0.18f, -0.14f}, {0.18f, -0.14f}, 0.035f),
                            Segment(p, {0, -0.14f}, {0, -0.36f}, 0.035f)});
          }}},
        {WeaponIconKey("kamikaze"),
         {{1.0f, 0.25f, 0.35f, 1},
          [](vec2 p) {
              return Union({Star(p, 7, 0.18f, 0.38f, 0.03f), Circle(p, {0, 0}, 0.1f)});
          }}},
        // Upgrades.
        {UpgradeIconKey("damage"),
         {{1.0f, 0.3f, 0.3f, 1}, [](vec2 p) { return Star(p, 4, 0.09f, 0.36f, kStroke); }}},
        {UpgradeIconKey("health"),
         {{0.3f, 1.0f, 0.45f, 1},
          [](vec2 p) {
              return Union({Ring(p, {0, 0}, 0.32f, 0.03f), Cross(p, {0, 0}, 0.17f)});
          }}},
        {UpgradeIconKey("timesheild"),
         {{0.45f, 0.6f, 1.0f, 1},
          [](vec2 p) {
              return Union({Ring(p, {0, 0}, 0.33f, 0.035f),
                            Segment(p, {-0.1f, 0.14f}, {0.1f, -0.14f}, 0.03f),
                            Segment(p, {0.1f, 0.14f}, {-0.1f, -0.14f}, 0.03f),
                            Segment(p, {-0.12f, 0.15f}, {0.12f, 0.15f}, 0.03f),
                            Segment(p, {-0.12f, -0.15f}, {0.12f, -0.15f}, 0.03f)});
          }}},
        {UpgradeIconKey("escape"),
         {{1.0f, 0.85f, 0.3f, 1},
          [](vec2 p) {
              // Out of a box through its open side.
              return Union({Segment(p, {0.05f, 0.25f}, {-0.3f, 0.25f}, 0.03f),
                            Segment(p, {-0.3f, 0.25f}, {-0.3f, -0.25f}, 0.03f),
                            Segment(p, {-0.3f, -0.25f}, {0.05f, -0.25f}, 0.03f),
                            Arrow(p, {-0.16f, 0.0f}, {0.36f, 0.0f})});
          }}},
        {UpgradeIconKey("fuel"),
         {{1.0f, 0.6f, 0.2f, 1},
          [](vec2 p) {
              // The absolute value turns the solid box into an outline reaching 0.03 to either
              // side of its edge. The filled box inside is 0.13 in half width, which leaves a gap
              // of 0.18 - 0.03 - 0.13 = 0.02 at the sides, and its top at y -0.02 makes the tank
              // look partly full.
              return Union({std::fabs(Box(p, {0, -0.05f}, {0.18f, 0.26f})) - 0.03f,
                            Box(p, {0, -0.14f}, {0.13f, 0.12f}),
                            Segment(p, {0.08f, 0.21f}, {0.2f, 0.33f}, 0.03f)});
          }}},
        {UpgradeIconKey("magnet"),
         {{1.0f, 0.35f, 0.45f, 1},
          [](vec2 p) {
              // The max of two distances keeps only where both are negative, here the ring's part
              // below y -0.02. The arms start at that height, at the ring's radius and with its
              // half width, so they continue the arc without a step.
              const float arc = std::max(Ring(p, {0, -0.02f}, 0.22f, 0.06f), p.y + 0.02f);
              return Union({arc, Segment(p, {-0.22f, -0.02f}, {-0.22f, 0.3f}, 0.06f),
                            Segment(p, {0.22f, -0.02f}, {0.22f, 0.3f}, 0.06f)});
          }}},
        {UpgradeIconKey("luck"),
         {{0.4f, 1.0f, 0.5f, 1},
          [](vec2 p) {
              // Neighbouring leaves are about 0.18 apart, less than two radii (0.22), so they
              // overlap into one shape.
              return Union({Circle(p, {0, 0.13f}, 0.11f), Circle(p, {0, -0.13f}, 0.11f),
                            Circle(p, {0.13f, 0}, 0.11f), Circle(p, {-0.13f, 0}, 0.11f),
                            Segment(p, {0.05f, -0.1f}, {0.2f, -0.38f}, 0.025f)});
          }}},
        {UpgradeIconKey("ammoPotency"),
         {{1.0f, 0.75f, 0.2f, 1},
          [](vec2 p) {
              return Union({Bullet(p, {-0.12f, 0}), Up(p)});
          }}},
        {UpgradeIconKey("healthPotency"),
         {{0.3f, 1.0f, 0.45f, 1},
          [](vec2 p) {
              return Union({Cross(p, {-0.12f, 0}, 0.16f), Up(p)});
          }}},
        {UpgradeIconKey("ammoDrop"),
         {{1.0f, 0.75f, 0.2f, 1},
          [](vec2 p) {
              return Union({Bullet(p, {-0.12f, 0}), Down(p)});
          }}},
        {UpgradeIconKey("healthDrop"),
         {{0.3f, 1.0f, 0.45f, 1},
          [](vec2 p) {
              return Union({Cross(p, {-0.12f, 0}, 0.16f), Down(p)});
          }}},
        {UpgradeIconKey("soulDrop"),
         {{0.95f, 0.9f, 0.4f, 1},
          [](vec2 p) {
              return Union({Coin(p, {-0.12f, 0.02f}), Down(p)});
          }}},
    };
    return g;
}

// An unknown key gets the fallback's colour and shape but keeps its own name, so the sprite is
// still found under the key that was asked for.
glyph::Job JobFor(const std::string& key) {
    static const Glyph fallback{
        {0.8f, 0.8f, 0.85f, 1}, [](vec2 p) {
            return Union({Ring(p, {0, 0}, 0.28f, kStroke), Circle(p, {0, 0}, 0.08f)});
        }};
    auto it = Glyphs().find(key);
    const Glyph& g = it != Glyphs().end() ? it->second : fallback;
    return {key, g.color, g.shape};
}

}  // namespace

// False for a key that JobFor would give the fallback drawing.
bool HasItemGlyph(const std::string& key) {
    return Glyphs().contains(key);
}

// One job per table row, weapons first; rows sharing an icon name yield jobs with equal keys.
std::vector<glyph::Job> ItemIconJobs() {
    const DesignerTables& tables = DesignerTables::Shipped();
    std::vector<glyph::Job> jobs;
    for (const auto& w : tables.weapons) jobs.push_back(JobFor(WeaponIconKey(w.icon)));
    for (const auto& u : tables.upgrades) jobs.push_back(JobFor(UpgradeIconKey(u.icon)));
    return jobs;
}

void BakeItemIcons() {
    for (const glyph::Job& job : ItemIconJobs()) glyph::Bake(job.key, job.color, job.shape);
}

}  // namespace soul
