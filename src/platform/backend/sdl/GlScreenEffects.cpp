#include "platform/backend/sdl/GlScreenEffects.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

constexpr const char* kVertex = R"(#version 120
varying vec2 uv;
void main() {
    uv = gl_MultiTexCoord0.xy;
    gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
}
)";

// What every pass shares: the source picture through its rectangle, and the noise.
constexpr const char* kCommon = R"(#version 120
varying vec2 uv;
uniform sampler2D uSrc;
uniform vec4 uSrcRect;
vec3 S(vec2 p) { return texture2D(uSrc, uSrcRect.xy + clamp(p, 0.0, 1.0) * uSrcRect.zw).rgb; }
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
)";

constexpr const char* kBright = R"(
uniform vec2 uTexel;
uniform float uReach;
uniform float uThreshold;
vec3 B(vec3 c) {
    float peak = max(c.r, max(c.g, c.b));
    return c * clamp((peak - uThreshold) / max(1.0 - uThreshold, 0.001), 0.0, 1.0);
}
void main() {
    vec3 sum = B(S(uv + vec2(-1.0, -1.0) * uTexel * uReach)) +
               B(S(uv + vec2(1.0, -1.0) * uTexel * uReach)) +
               B(S(uv + vec2(-1.0, 1.0) * uTexel * uReach)) +
               B(S(uv + vec2(1.0, 1.0) * uTexel * uReach));
    gl_FragColor = vec4(sum * 0.25, 1.0);
}
)";

constexpr const char* kBlur = R"(
uniform vec2 uStep;
void main() {
    float w[5];
    w[0] = 0.227027; w[1] = 0.1945946; w[2] = 0.1216216; w[3] = 0.054054; w[4] = 0.016216;
    vec3 sum = S(uv) * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += (S(uv + uStep * float(i)) + S(uv - uStep * float(i))) * w[i];
    }
    gl_FragColor = vec4(sum, 1.0);
}
)";

constexpr const char* kAdd = R"(
uniform sampler2D uGlow;
uniform float uIntensity;
void main() {
    gl_FragColor = vec4(min(S(uv) + texture2D(uGlow, uv).rgb * uIntensity, vec3(1.0)), 1.0);
}
)";

// A bloom right before the CRT is added as the CRT samples, saving a full-screen pass. The
// glow is blurred, so one tap of it serves all three bled channels.
constexpr const char* kPlain = R"(
vec3 G(vec2 p) { return vec3(0.0); }
)";
constexpr const char* kGlowing = R"(
uniform sampler2D uGlow;
uniform float uIntensity;
vec3 G(vec2 p) { return texture2D(uGlow, clamp(p, 0.0, 1.0)).rgb * uIntensity; }
)";

constexpr const char* kCrt = R"(
uniform float uCurvature, uScanlines, uLines, uVignette, uBleed;
void main() {
    vec2 c = uv * 2.0 - 1.0;
    c *= 1.0 + uCurvature * dot(c, c);
    vec2 bent = c * 0.5 + 0.5;
    if (bent.x < 0.0 || bent.x > 1.0 || bent.y < 0.0 || bent.y > 1.0) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec2 bleed = vec2(uBleed * 0.001, 0.0);
    vec3 col = min(vec3(S(bent + bleed).r, S(bent).g, S(bent - bleed).b) + G(bent), vec3(1.0));
    float scan = 1.0 - uScanlines * (0.5 - 0.5 * cos(bent.y * uLines * 6.2831853));
    float vig = 1.0 - uVignette * dot(c, c) * 0.5;
    gl_FragColor = vec4(clamp(col * scan * vig * (1.0 + uScanlines * 0.5), 0.0, 1.0), 1.0);
}
)";

constexpr const char* kGlitch = R"(
uniform float uInterval, uRate, uWhite, uWave, uTime;
uniform vec2 uRes;
uniform vec4 uTint;
uniform vec3 uFlags;  // scan lines, blocks, shake
void main() {
    float slot = floor(uTime / max(uInterval, 0.02));
    float strength = 0.15 + 0.85 * (1.0 - clamp(uRate, 0.0, 1.0));
    vec2 res = max(uRes, vec2(1.0));
    vec2 p = uv;
    float split = 0.004 * strength;
    if (uFlags.z > 0.5) {
        p += vec2(Hash(vec2(slot, 1.0)) - 0.5, (Hash(vec2(slot, 2.0)) - 0.5) * 0.6) * 0.03 * strength;
    }
    if (uFlags.y > 0.5) {
        float band = floor(uv.y * res.y / 24.0);
        if (Hash(vec2(band, slot)) < strength * 0.6) {
            p.x += (Hash(vec2(band, slot + 7.0)) - 0.5) * 0.25 * strength;
            split += 0.012 * strength;
        }
    }
    if (uFlags.x > 0.5) {
        float line = floor(uv.y * res.y);
        float torn = Hash(vec2(line * 0.37, slot + 3.0)) > 0.7 ? 1.0 : 0.0;
        p.x += (Hash(vec2(line, slot)) - 0.5) * 0.04 * strength * uWave * torn;
        p.x += sin(uv.y * 40.0 + uTime * 25.0) * 0.004 * uWave * strength;
    }
    vec3 col = vec3(S(p + vec2(split, 0.0)).r, S(p).g, S(p - vec2(split, 0.0)).b);
    float n = Hash(floor(uv * res) + vec2(slot * 13.1, fract(uTime) * 91.7));
    col = mix(col, vec3(n), clamp(uWhite * 0.25 * strength, 0.0, 1.0));
    gl_FragColor = vec4(clamp(col * uTint.rgb, 0.0, 1.0), 1.0);
}
)";

enum Program {
    kBrightProgram,
    kBlurProgram,
    kAddProgram,
    kCrtProgram,
    kGlowCrtProgram,
    kGlitchProgram,
    kPrograms
};

}  // namespace

struct GlScreenEffects::Gl {
#define SOUL_GL(type, name) type name = nullptr;
    SOUL_GL(PFNGLCREATESHADERPROC, CreateShader)
    SOUL_GL(PFNGLSHADERSOURCEPROC, ShaderSource)
    SOUL_GL(PFNGLCOMPILESHADERPROC, CompileShader)
    SOUL_GL(PFNGLGETSHADERIVPROC, GetShaderiv)
    SOUL_GL(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)
    SOUL_GL(PFNGLCREATEPROGRAMPROC, CreateProgram)
    SOUL_GL(PFNGLATTACHSHADERPROC, AttachShader)
    SOUL_GL(PFNGLLINKPROGRAMPROC, LinkProgram)
    SOUL_GL(PFNGLGETPROGRAMIVPROC, GetProgramiv)
    SOUL_GL(PFNGLDELETESHADERPROC, DeleteShader)
    SOUL_GL(PFNGLDELETEPROGRAMPROC, DeleteProgram)
    SOUL_GL(PFNGLUSEPROGRAMPROC, UseProgram)
    SOUL_GL(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)
    SOUL_GL(PFNGLUNIFORM1FPROC, Uniform1f)
    SOUL_GL(PFNGLUNIFORM2FPROC, Uniform2f)
    SOUL_GL(PFNGLUNIFORM3FPROC, Uniform3f)
    SOUL_GL(PFNGLUNIFORM4FPROC, Uniform4f)
    SOUL_GL(PFNGLUNIFORM1IPROC, Uniform1i)
    SOUL_GL(PFNGLACTIVETEXTUREPROC, ActiveTexture)
    SOUL_GL(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)
    SOUL_GL(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)
    SOUL_GL(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)
    SOUL_GL(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)
    SOUL_GL(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)
    using GenTextures_t = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteTextures_t = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindTexture_t = void(APIENTRY*)(GLenum, GLuint);
    using TexImage2D_t = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum,
                                         GLenum, const void*);
    using TexParameteri_t = void(APIENTRY*)(GLenum, GLenum, GLint);
    using GetIntegerv_t = void(APIENTRY*)(GLenum, GLint*);
    using Viewport_t = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
    using Enable_t = void(APIENTRY*)(GLenum);
    using PushAttrib_t = void(APIENTRY*)(GLbitfield);
    using Void_t = void(APIENTRY*)();
    using Begin_t = void(APIENTRY*)(GLenum);
    using Vertex2f_t = void(APIENTRY*)(GLfloat, GLfloat);
    SOUL_GL(GenTextures_t, GenTextures)
    SOUL_GL(DeleteTextures_t, DeleteTextures)
    SOUL_GL(BindTexture_t, BindTexture)
    SOUL_GL(TexImage2D_t, TexImage2D)
    SOUL_GL(TexParameteri_t, TexParameteri)
    SOUL_GL(GetIntegerv_t, GetIntegerv)
    SOUL_GL(Viewport_t, Viewport)
    SOUL_GL(Enable_t, Disable)
    SOUL_GL(PushAttrib_t, PushAttrib)
    SOUL_GL(Void_t, PopAttrib)
    SOUL_GL(Begin_t, Begin)
    SOUL_GL(Void_t, End)
    SOUL_GL(Vertex2f_t, Vertex2f)
    SOUL_GL(Vertex2f_t, TexCoord2f)
#undef SOUL_GL

    /// A texture with a framebuffer drawing into it.
    struct Target {
        GLuint texture = 0, fbo = 0;
        int w = 0, h = 0;
    };

    std::array<GLuint, kPrograms> programs{};
    Target ping, pong;
    Target glowA, glowB;
    bool ok = false;

    template <class F>
    bool Load(F& fn, const char* name) {
        fn = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return fn != nullptr;
    }

    bool LoadAll() {
        bool all = true;
#define SOUL_LOAD(name) all = Load(name, "gl" #name) && all
        SOUL_LOAD(CreateShader);
        SOUL_LOAD(ShaderSource);
        SOUL_LOAD(CompileShader);
        SOUL_LOAD(GetShaderiv);
        SOUL_LOAD(GetShaderInfoLog);
        SOUL_LOAD(CreateProgram);
        SOUL_LOAD(AttachShader);
        SOUL_LOAD(LinkProgram);
        SOUL_LOAD(GetProgramiv);
        SOUL_LOAD(DeleteShader);
        SOUL_LOAD(DeleteProgram);
        SOUL_LOAD(UseProgram);
        SOUL_LOAD(GetUniformLocation);
        SOUL_LOAD(Uniform1f);
        SOUL_LOAD(Uniform2f);
        SOUL_LOAD(Uniform3f);
        SOUL_LOAD(Uniform4f);
        SOUL_LOAD(Uniform1i);
        SOUL_LOAD(ActiveTexture);
        SOUL_LOAD(GenFramebuffers);
        SOUL_LOAD(DeleteFramebuffers);
        SOUL_LOAD(BindFramebuffer);
        SOUL_LOAD(FramebufferTexture2D);
        SOUL_LOAD(CheckFramebufferStatus);
        SOUL_LOAD(GenTextures);
        SOUL_LOAD(DeleteTextures);
        SOUL_LOAD(BindTexture);
        SOUL_LOAD(TexImage2D);
        SOUL_LOAD(TexParameteri);
        SOUL_LOAD(GetIntegerv);
        SOUL_LOAD(Viewport);
        SOUL_LOAD(Disable);
        SOUL_LOAD(PushAttrib);
        SOUL_LOAD(PopAttrib);
        SOUL_LOAD(Begin);
        SOUL_LOAD(End);
        SOUL_LOAD(Vertex2f);
        SOUL_LOAD(TexCoord2f);
#undef SOUL_LOAD
        return all;
    }

    GLuint Compile(GLenum kind, const std::string& source) {
        const GLuint s = CreateShader(kind);
        const char* text = source.c_str();
        ShaderSource(s, 1, &text, nullptr);
        CompileShader(s);
        GLint done = 0;
        GetShaderiv(s, GL_COMPILE_STATUS, &done);
        if (!done) {
            char log[1024] = {};
            GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            Debug::LogWarning(std::string("screen effect shader: ") + log);
            DeleteShader(s);
            return 0;
        }
        return s;
    }

    GLuint Link(const std::string& fragment) {
        const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(kCommon) + fragment);
        if (!vs || !fs) return 0;
        const GLuint p = CreateProgram();
        AttachShader(p, vs);
        AttachShader(p, fs);
        LinkProgram(p);
        DeleteShader(vs);
        DeleteShader(fs);
        GLint linked = 0;
        GetProgramiv(p, GL_LINK_STATUS, &linked);
        if (!linked) {
            DeleteProgram(p);
            return 0;
        }
        return p;
    }

    bool Fit(Target& t, int w, int h) {
        if (t.texture && t.w == w && t.h == h) return true;
        if (!t.texture) {
            GenTextures(1, &t.texture);
            GenFramebuffers(1, &t.fbo);
        }
        BindTexture(GL_TEXTURE_2D, t.texture);
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        t.w = w;
        t.h = h;
        return CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void Free(Target& t) {
        if (t.fbo) DeleteFramebuffers(1, &t.fbo);
        if (t.texture) DeleteTextures(1, &t.texture);
        t = Target{};
    }

    /// A picture to read: a texture and the rectangle of it that holds the game picture.
    struct Source {
        GLuint texture;
        float rect[4];
    };

    GLint U(GLuint p, const char* name) {
        return GetUniformLocation(p, name);
    }

    /// Draws program `p` over all of `into` (null: the window's game rectangle, whose
    /// picture runs top-down while a texture's runs bottom-up).
    void Draw(GLuint p, const Source& src, const Target* into, const int* window) {
        UseProgram(p);
        ActiveTexture(GL_TEXTURE0);
        BindTexture(GL_TEXTURE_2D, src.texture);
        Uniform1i(U(p, "uSrc"), 0);
        Uniform4f(U(p, "uSrcRect"), src.rect[0], src.rect[1], src.rect[2], src.rect[3]);
        float top = -1.0f, bottom = 1.0f;  // picture v = 0 at NDC y = -1 in a texture
        if (into) {
            BindFramebuffer(GL_FRAMEBUFFER, into->fbo);
            Viewport(0, 0, into->w, into->h);
        } else {
            BindFramebuffer(GL_FRAMEBUFFER, 0);
            Viewport(window[0], window[1], window[2], window[3]);
            top = 1.0f;
            bottom = -1.0f;
        }
        Begin(GL_QUADS);
        TexCoord2f(0.0f, 0.0f);
        Vertex2f(-1.0f, top);
        TexCoord2f(1.0f, 0.0f);
        Vertex2f(1.0f, top);
        TexCoord2f(1.0f, 1.0f);
        Vertex2f(1.0f, bottom);
        TexCoord2f(0.0f, 1.0f);
        Vertex2f(-1.0f, bottom);
        End();
    }
};

GlScreenEffects::GlScreenEffects(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    opengl_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
              std::strcmp(info.name, "opengl") == 0;
}

// The programs are built on the first frame that asks for a pass, so a game played at the
// lowest level never compiles them.
bool GlScreenEffects::Build() {
    tried_ = true;
    auto gl = std::make_unique<Gl>();
    if (!gl->LoadAll()) return false;
    const std::string sources[kPrograms] = {
        kBright, kBlur, kAdd, std::string(kPlain) + kCrt, std::string(kGlowing) + kCrt, kGlitch};
    for (int i = 0; i < kPrograms; ++i) {
        gl->programs[static_cast<size_t>(i)] = gl->Link(sources[static_cast<size_t>(i)]);
        if (!gl->programs[static_cast<size_t>(i)]) {
            Debug::LogWarning("the screen effects cannot run on this GL driver; plain picture");
            return false;
        }
    }
    gl->ok = true;
    gl_ = std::move(gl);
    return true;
}

GlScreenEffects::~GlScreenEffects() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (!gl_) return;
    for (GLuint p : gl_->programs) gl_->DeleteProgram(p);
    for (Gl::Target* t : {&gl_->ping, &gl_->pong, &gl_->glowA, &gl_->glowB}) gl_->Free(*t);
}

bool GlScreenEffects::available() const {
    return opengl_ && (!tried_ || (gl_ && gl_->ok));
}

bool GlScreenEffects::Begin(int w, int h) {
    if (!opengl_ || w <= 0 || h <= 0) return false;
    if (!tried_) Build();
    if (!gl_) return false;
    if (!frame_ || frameW_ != w || frameH_ != h) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        frameW_ = w;
        frameH_ = h;
        if (!frame_) return false;
        SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    }
    return SDL_SetRenderTarget(renderer_, frame_) == 0;
}

void GlScreenEffects::Finish(const std::vector<ScreenPass>& passes, int x, int y, int w, int h) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
    Gl& gl = *gl_;
    GLint program = 0, active = 0, fbo = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    gl.PushAttrib(GL_ALL_ATTRIB_BITS);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_SCISSOR_TEST);

    float texW = 1.0f, texH = 1.0f;
    SDL_GL_BindTexture(frame_, &texW, &texH);
    GLint frameTexture = 0;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &frameTexture);
    SDL_GL_UnbindTexture(frame_);

    const int window[4] = {x, frameH_ - y - h, w, h};
    Gl::Source src{
        static_cast<GLuint>(frameTexture),
        {texW * x / frameW_, texH * y / frameH_, texW * w / frameW_, texH * h / frameH_}};
    gl.Fit(gl.ping, w, h);
    gl.Fit(gl.pong, w, h);
    Gl::Target* next = &gl.ping;
    float glowFor = 0.0f;  // a bloom's strength, left for the CRT to add
    for (size_t i = 0; i < passes.size(); ++i) {
        const ScreenPass& p = passes[i];
        Gl::Target* into = i + 1 == passes.size() ? nullptr : next;
        switch (p.kind) {
            case ScreenPassKind::Bloom: {
                const BloomSettings& b = p.bloom;
                const int d = std::max(b.downsample, 1);
                const int sw = std::max(w / d, 1), sh = std::max(h / d, 1);
                gl.Fit(gl.glowA, sw, sh);
                gl.Fit(gl.glowB, sw, sh);
                const GLuint bright = gl.programs[kBrightProgram];
                gl.UseProgram(bright);
                gl.Uniform2f(gl.U(bright, "uTexel"), 1.0f / w, 1.0f / h);
                gl.Uniform1f(gl.U(bright, "uReach"), d * 0.25f);
                gl.Uniform1f(gl.U(bright, "uThreshold"), b.threshold);
                gl.Draw(bright, src, &gl.glowA, window);
                const GLuint blur = gl.programs[kBlurProgram];
                gl.UseProgram(blur);
                gl.Uniform2f(gl.U(blur, "uStep"), b.radius / sw, 0.0f);
                gl.Draw(blur, Gl::Source{gl.glowA.texture, {0, 0, 1, 1}}, &gl.glowB, window);
                gl.UseProgram(blur);
                gl.Uniform2f(gl.U(blur, "uStep"), 0.0f, b.radius / sh);
                gl.Draw(blur, Gl::Source{gl.glowB.texture, {0, 0, 1, 1}}, &gl.glowA, window);
                if (i + 1 < passes.size() && passes[i + 1].kind == ScreenPassKind::Crt) {
                    glowFor = b.intensity;
                    continue;  // the CRT adds it
                }
                const GLuint add = gl.programs[kAddProgram];
                gl.UseProgram(add);
                gl.ActiveTexture(GL_TEXTURE1);
                gl.BindTexture(GL_TEXTURE_2D, gl.glowA.texture);
                gl.Uniform1i(gl.U(add, "uGlow"), 1);
                gl.Uniform1f(gl.U(add, "uIntensity"), b.intensity);
                gl.Draw(add, src, into, window);
                gl.ActiveTexture(GL_TEXTURE1);
                gl.BindTexture(GL_TEXTURE_2D, 0);
                break;
            }
            case ScreenPassKind::Crt: {
                const CrtSettings& c = p.crt;
                const GLuint prog = gl.programs[glowFor > 0.0f ? kGlowCrtProgram : kCrtProgram];
                gl.UseProgram(prog);
                if (glowFor > 0.0f) {
                    gl.ActiveTexture(GL_TEXTURE1);
                    gl.BindTexture(GL_TEXTURE_2D, gl.glowA.texture);
                    gl.Uniform1i(gl.U(prog, "uGlow"), 1);
                    gl.Uniform1f(gl.U(prog, "uIntensity"), glowFor);
                    glowFor = 0.0f;
                }
                gl.Uniform1f(gl.U(prog, "uCurvature"), c.curvature);
                gl.Uniform1f(gl.U(prog, "uScanlines"), c.scanlines);
                gl.Uniform1f(gl.U(prog, "uLines"), c.lineCount);
                gl.Uniform1f(gl.U(prog, "uVignette"), c.vignette);
                gl.Uniform1f(gl.U(prog, "uBleed"), c.bleed);
                gl.Draw(prog, src, into, window);
                gl.ActiveTexture(GL_TEXTURE1);
                gl.BindTexture(GL_TEXTURE_2D, 0);
                break;
            }
            case ScreenPassKind::Glitch: {
                const GlitchSettings& g = p.glitch;
                const GLuint prog = gl.programs[kGlitchProgram];
                gl.UseProgram(prog);
                gl.Uniform1f(gl.U(prog, "uInterval"), g.interval);
                gl.Uniform1f(gl.U(prog, "uRate"), g.rate);
                gl.Uniform1f(gl.U(prog, "uWhite"), g.whiteNoise);
                gl.Uniform1f(gl.U(prog, "uWave"), g.waveNoise);
                gl.Uniform1f(gl.U(prog, "uTime"), g.time);
                gl.Uniform2f(gl.U(prog, "uRes"), g.resolutionX, g.resolutionY);
                gl.Uniform4f(gl.U(prog, "uTint"), g.tint.r, g.tint.g, g.tint.b, g.tint.a);
                gl.Uniform3f(gl.U(prog, "uFlags"), g.scanline ? 1.0f : 0.0f, g.block ? 1.0f : 0.0f,
                             g.shake ? 1.0f : 0.0f);
                gl.Draw(prog, src, into, window);
                break;
            }
        }
        if (into) {
            src = Gl::Source{into->texture, {0, 0, 1, 1}};
            next = into == &gl.ping ? &gl.pong : &gl.ping;
        }
    }

    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
    gl.UseProgram(static_cast<GLuint>(program));
    gl.ActiveTexture(static_cast<GLenum>(active));
    gl.PopAttrib();
}

}  // namespace platform
