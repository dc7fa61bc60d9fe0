/*
 * Turns perks into icon jobs: a sprite key, a colour and a distance function that draws the shape.
 * A table built on first use maps perk names to drawings, and PerkIconJobs looks each perk up
 * there and pairs the result with the perk's sprite key. BakePerkIcons runs those same jobs at
 * once, so baking here and baking elsewhere draw the same icons. Name and key are separate: the
 * name picks the drawing, the key says where it is stored.
 */
#include "content/art/PerkIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "content/art/NeonGlyph.h"

namespace soul {
namespace {

using platform::vec2;
using platform::vec4;
using namespace glyph;

// Shared by "time warrior" and "time slave", so a change here alters both icons. The two slanted
// strokes cross at the centre and the small box is the sand at the bottom.
float Hourglass(vec2 p) {
    return Union({Segment(p, {-0.22f, 0.3f}, {0.22f, 0.3f}, kStroke),
                  Segment(p, {-0.22f, -0.3f}, {0.22f, -0.3f}, kStroke),
                  Segment(p, {-0.18f, 0.3f}, {0.18f, -0.3f}, kStroke),
                  Segment(p, {0.18f, 0.3f}, {-0.18f, -0.3f}, kStroke),
                  Box(p, {0.0f, -0.22f}, {0.07f, 0.05f})});
}
// Colour and shape are kept apart, so a shape only answers how far a point lies from it.
struct Glyph {
    vec4 color;
    Sdf shape;
};

// Keys must equal the perk's name exactly, including case and spaces; a renamed perk falls back to
// the plain icon. The table is a function static, so references into it stay valid after the call.
const std::unordered_map<std::string, Glyph>& Glyphs() {
    static const std::unordered_map<std::string, Glyph> glyphs = {
        {"ammo vamp",
         {{1.0f, 0.75f, 0.2f, 1},
          [](vec2 p) {
              // The two slanted strokes share the end point (0.22, 0.05), which makes them a pair
              // of fangs beside the cartridge.
              return Union({Box(p, {-0.05f, 0.0f}, {0.09f, 0.2f}), Circle(p, {-0.05f, 0.2f}, 0.09f),
                            Segment(p, {0.16f, 0.25f}, {0.22f, 0.05f}, kStroke),
                            Segment(p, {0.28f, 0.25f}, {0.22f, 0.05f}, kStroke)});
          }}},
        {"regenerator",
         {{0.3f, 1.0f, 0.45f, 1},
          [](vec2 p) {
              return Union({Box(p, {0, 0}, {0.08f, 0.28f}), Box(p, {0, 0}, {0.28f, 0.08f})});
          }}},
        {"vampirism",
         {{1.0f, 0.15f, 0.3f, 1},
          [](vec2 p) {
              const float drop = Circle(p, {0, -0.08f}, 0.2f);
              // Both strokes run from the sides of the circle to one point at (0, 0.3), closing
              // the round drop into a tip.
              return Union({drop, Segment(p, {-0.13f, 0.0f}, {0.0f, 0.3f}, 0.06f),
                            Segment(p, {0.13f, 0.0f}, {0.0f, 0.3f}, 0.06f)});
          }}},
        {"glass cannon",
         {{0.6f, 0.9f, 1.0f, 1},
          [](vec2 p) {
              // Three strokes joined end to end crack the glass from the top of the ring at y 0.3
              // to the bottom at -0.3.
              return Union({Ring(p, {0, 0}, 0.3f, kStroke),
                            Segment(p, {-0.05f, 0.3f}, {0.05f, 0.05f}, 0.025f),
                            Segment(p, {0.05f, 0.05f}, {-0.08f, -0.1f}, 0.025f),
                            Segment(p, {-0.08f, -0.1f}, {0.04f, -0.3f}, 0.025f)});
          }}},
        {"dare devil",
         {{1.0f, 0.35f, 0.1f, 1},
          [](vec2 p) {
              return Union({Segment(p, {0.08f, 0.34f}, {-0.12f, 0.0f}, kStroke),
                            Segment(p, {-0.12f, 0.0f}, {0.12f, 0.0f}, kStroke),
                            Segment(p, {0.12f, 0.0f}, {-0.08f, -0.34f}, kStroke)});
          }}},
        {"growth",
         {{0.4f, 1.0f, 0.8f, 1},
          [](vec2 p) {
              return Union({Arrow(p, {-0.05f, -0.05f}, {-0.3f, -0.3f}),
                            Arrow(p, {0.05f, 0.05f}, {0.3f, 0.3f}),
                            Arrow(p, {-0.05f, 0.05f}, {-0.3f, 0.3f}),
                            Arrow(p, {0.05f, -0.05f}, {0.3f, -0.3f})});
          }}},
        {"shrinkage",
         {{0.8f, 0.5f, 1.0f, 1},
          [](vec2 p) {
              // The same four diagonals as "growth", but each arrow runs from the outside in: 0.32
              // to 0.08 instead of 0.05 to 0.3.
              return Union({Arrow(p, {-0.32f, -0.32f}, {-0.08f, -0.08f}),
                            Arrow(p, {0.32f, 0.32f}, {0.08f, 0.08f}),
                            Arrow(p, {-0.32f, 0.32f}, {-0.08f, 0.08f}),
                            Arrow(p, {0.32f, -0.32f}, {0.08f, -0.08f})});
          }}},
        {"mace",
         {{0.85f, 0.85f, 0.9f, 1},
          [](vec2 p) {
              return Union({Circle(p, {0, 0}, 0.15f), Star(p, 8, 0.15f, 0.33f, 0.03f)});
          }}},
        {"precision turret",
         {{0.3f, 0.8f, 1.0f, 1},
          [](vec2 p) {
              return Union({Ring(p, {0, 0}, 0.24f, 0.03f), Circle(p, {0, 0}, 0.04f),
                            Segment(p, {0, 0.12f}, {0, 0.38f}, 0.03f),
                            Segment(p, {0, -0.12f}, {0, -0.38f}, 0.03f),
                            Segment(p, {0.12f, 0}, {0.38f, 0}, 0.03f),
                            Segment(p, {-0.12f, 0}, {-0.38f, 0}, 0.03f)});
          }}},
        {"spinning turret",
         {{1.0f, 0.9f, 0.3f, 1},
          [](vec2 p) {
              float d = Circle(p, {0, 0}, 0.1f);
              for (int i = 0; i < 3; ++i) {
                  // Taking the smaller distance is a union, built up in a loop. Each arm starts on
                  // the hub's rim and ends 40 degrees further round, which gives the spin: for i =
                  // 1 it runs from 120 to 160 degrees.
                  d = std::min(d, Segment(p, Polar(0.1f, i * 120.0f),
                                          Polar(0.32f, i * 120.0f + 40.0f), kStroke));
              }
              return d;
          }}},
        {"toxic",
         {{0.55f, 1.0f, 0.2f, 1},
          [](vec2 p) {
              return Union({Circle(p, {-0.14f, -0.06f}, 0.14f), Circle(p, {0.14f, -0.06f}, 0.14f),
                            Circle(p, {0.0f, 0.12f}, 0.16f)});
          }}},
        {"time warrior",
         {{1.0f, 0.45f, 0.2f, 1},
          [](vec2 p) {
              return Union({Hourglass(p), Segment(p, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.035f)});
          }}},
        {"time slave", {{0.45f, 0.55f, 1.0f, 1}, [](vec2 p) { return Hourglass(p); }}},
        {"volatile",
         {{1.0f, 0.55f, 0.15f, 1},
          [](vec2 p) {
              return Union({Star(p, 6, 0.12f, 0.36f, kStroke), Circle(p, {0, 0}, 0.07f)});
          }}},
        {"escapist",
         {{0.9f, 0.9f, 1.0f, 1},
          [](vec2 p) {
              return Union({Ring(p, {-0.15f, -0.1f}, 0.13f, 0.035f),
                            Ring(p, {0.17f, 0.14f}, 0.13f, 0.035f),
                            Segment(p, {-0.06f, 0.2f}, {0.0f, 0.3f}, 0.02f),
                            Segment(p, {0.06f, -0.2f}, {0.0f, -0.3f}, 0.02f)});
          }}},
    };
    return glyphs;
}

}  // namespace

// False means the perk would be drawn with the fallback.
bool HasPerkGlyph(const std::string& perkName) {
    return Glyphs().contains(perkName);
}

std::vector<glyph::Job> PerkIconJobs(const std::vector<PerkManager::Perk>& perks) {
    static const Glyph fallback{
        {0.8f, 0.8f, 0.85f, 1}, [](vec2 p) {
            return Union({Ring(p, {0, 0}, 0.28f, kStroke), Circle(p, {0, 0}, 0.08f)});
        }};
    std::vector<glyph::Job> jobs;
    for (const PerkManager::Perk& perk : perks) {
        // A perk without a sprite key has nowhere to store an icon, so it yields no job and the
        // result may be shorter than the input.
        if (perk.perkSprite.empty()) continue;
        auto it = Glyphs().find(perk.perkName);
        const Glyph& g = it != Glyphs().end() ? it->second : fallback;
        // Jobs keep the order of the perks, and two perks sharing a key yield two jobs.
        jobs.push_back({perk.perkSprite, g.color, g.shape});
    }
    return jobs;
}

void BakePerkIcons(const std::vector<PerkManager::Perk>& perks) {
    for (const glyph::Job& job : PerkIconJobs(perks)) glyph::Bake(job.key, job.color, job.shape);
}

}  // namespace soul
