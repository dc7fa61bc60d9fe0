#include "platform/render/CpuScreenEffects.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kBlurWeights[5] = {0.227027f, 0.1945946f, 0.1216216f, 0.054054f, 0.016216f};

float Fract(float v) {
    return v - std::floor(v);
}

vec3 Bright(vec3 c, float threshold) {
    const float peak = std::max(c.r, std::max(c.g, c.b));
    return c * glm::clamp((peak - threshold) / std::max(1.0f - threshold, 1e-3f), 0.0f, 1.0f);
}

void Blur(CpuScreenEffects::Picture& pic, vec2 step) {
    CpuScreenEffects::Picture out = pic;
    const vec2 texel(1.0f / pic.width, 1.0f / pic.height);
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const vec2 uv = (vec2(x, y) + 0.5f) * texel;
            vec3 sum = pic.Sample(uv) * kBlurWeights[0];
            for (int i = 1; i < 5; ++i) {
                const vec2 d = step * texel * static_cast<float>(i);
                sum += (pic.Sample(uv + d) + pic.Sample(uv - d)) * kBlurWeights[i];
            }
            out.at(x, y) = sum;
        }
    }
    pic = std::move(out);
}

}  // namespace

float CpuScreenEffects::Hash(vec2 p) {
    return Fract(std::sin(glm::dot(p, vec2(12.9898f, 78.233f))) * 43758.5453f);
}

vec3 CpuScreenEffects::Picture::Sample(vec2 uv) const {
    const float fx = glm::clamp(uv.x * width - 0.5f, 0.0f, width - 1.0f);
    const float fy = glm::clamp(uv.y * height - 0.5f, 0.0f, height - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    auto px = [&](int xx, int yy) { return pixels[static_cast<size_t>(yy) * width + xx]; };
    const float tx = fx - x0, ty = fy - y0;
    return glm::mix(glm::mix(px(x0, y0), px(x1, y0), tx), glm::mix(px(x0, y1), px(x1, y1), tx), ty);
}

void CpuScreenEffects::Bloom(const BloomSettings& s, Picture& pic) {
    const int d = std::max(s.downsample, 1);
    Picture small;
    small.width = std::max(pic.width / d, 1);
    small.height = std::max(pic.height / d, 1);
    small.pixels.resize(static_cast<size_t>(small.width) * small.height);
    // Four bilinear taps a texel, as the shader takes them.
    const vec2 texel(1.0f / pic.width, 1.0f / pic.height);
    const float reach = d * 0.25f;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const vec2 uv((x + 0.5f) / small.width, (y + 0.5f) / small.height);
            vec3 sum(0.0f);
            for (vec2 o : {vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1)}) {
                sum += Bright(pic.Sample(uv + o * texel * reach), s.threshold);
            }
            small.at(x, y) = sum * 0.25f;
        }
    }
    Blur(small, vec2(s.radius, 0.0f));
    Blur(small, vec2(0.0f, s.radius));
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const vec2 uv = (vec2(x, y) + 0.5f) * texel;
            vec3& c = pic.at(x, y);
            c = glm::min(c + small.Sample(uv) * s.intensity, vec3(1.0f));
        }
    }
}

void CpuScreenEffects::Crt(const CrtSettings& s, Picture& pic) {
    const Picture in = pic;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const vec2 uv((x + 0.5f) / pic.width, (y + 0.5f) / pic.height);
            vec2 c = uv * 2.0f - 1.0f;
            c *= 1.0f + s.curvature * glm::dot(c, c);
            const vec2 bent = c * 0.5f + 0.5f;
            if (bent.x < 0.0f || bent.x > 1.0f || bent.y < 0.0f || bent.y > 1.0f) {
                pic.at(x, y) = vec3(0.0f);
                continue;
            }
            const vec2 bleed(s.bleed * 0.001f, 0.0f);
            vec3 col(in.Sample(bent + bleed).r, in.Sample(bent).g, in.Sample(bent - bleed).b);
            const float scan =
                1.0f - s.scanlines * (0.5f - 0.5f * std::cos(bent.y * s.lineCount * kTau));
            const float vig = 1.0f - s.vignette * glm::dot(c, c) * 0.5f;
            pic.at(x, y) = glm::clamp(col * scan * vig * (1.0f + s.scanlines * 0.5f), 0.0f, 1.0f);
        }
    }
}

void CpuScreenEffects::Glitch(const GlitchSettings& s, Picture& pic) {
    const Picture in = pic;
    const float slot = std::floor(s.time / std::max(s.interval, 0.02f));
    const float strength = 0.15f + 0.85f * (1.0f - glm::clamp(s.rate, 0.0f, 1.0f));
    const vec2 res(std::max(s.resolutionX, 1.0f), std::max(s.resolutionY, 1.0f));
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const vec2 uv0((x + 0.5f) / pic.width, (y + 0.5f) / pic.height);
            vec2 uv = uv0;
            float split = 0.004f * strength;
            if (s.shake) {
                uv += vec2(Hash(vec2(slot, 1.0f)) - 0.5f, (Hash(vec2(slot, 2.0f)) - 0.5f) * 0.6f) *
                      0.03f * strength;
            }
            if (s.block) {
                const float band = std::floor(uv0.y * res.y / 24.0f);
                if (Hash(vec2(band, slot)) < strength * 0.6f) {
                    uv.x += (Hash(vec2(band, slot + 7.0f)) - 0.5f) * 0.25f * strength;
                    split += 0.012f * strength;
                }
            }
            if (s.scanline) {
                const float line = std::floor(uv0.y * res.y);
                const float torn = Hash(vec2(line * 0.37f, slot + 3.0f)) > 0.7f ? 1.0f : 0.0f;
                uv.x += (Hash(vec2(line, slot)) - 0.5f) * 0.04f * strength * s.waveNoise * torn;
                uv.x += std::sin(uv0.y * 40.0f + s.time * 25.0f) * 0.004f * s.waveNoise * strength;
            }
            vec3 col(in.Sample(uv + vec2(split, 0.0f)).r, in.Sample(uv).g,
                     in.Sample(uv - vec2(split, 0.0f)).b);
            const float n = Hash(glm::floor(uv0 * res) + vec2(slot * 13.1f, Fract(s.time) * 91.7f));
            col = glm::mix(col, vec3(n), glm::clamp(s.whiteNoise * 0.25f * strength, 0.0f, 1.0f));
            pic.at(x, y) = glm::clamp(col * vec3(s.tint), 0.0f, 1.0f);
        }
    }
}

void CpuScreenEffects::Apply(const std::vector<ScreenPass>& passes, std::vector<vec3>& image,
                             int width, int x0, int y0, int w, int h) {
    if (passes.empty() || w <= 0 || h <= 0) return;
    Picture pic;
    pic.width = w;
    pic.height = h;
    pic.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        std::copy_n(&image[static_cast<size_t>(y0 + y) * width + x0], w, &pic.at(0, y));
    }
    for (const ScreenPass& p : passes) {
        switch (p.kind) {
            case ScreenPassKind::Bloom:
                Bloom(p.bloom, pic);
                break;
            case ScreenPassKind::Crt:
                Crt(p.crt, pic);
                break;
            case ScreenPassKind::Glitch:
                Glitch(p.glitch, pic);
                break;
        }
    }
    for (int y = 0; y < h; ++y) {
        std::copy_n(&pic.at(0, y), w, &image[static_cast<size_t>(y0 + y) * width + x0]);
    }
}

}  // namespace platform
