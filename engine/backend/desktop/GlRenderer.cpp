/*
 * Draws the scene's cameras with OpenGL: GatherItems keeps a list of drawable renderers between
 * frames, ShadowPass fills a depth map for one directional light, and DrawCamera culls, sorts and
 * batches the items into instanced draws. RenderScene draws cameras with a target texture first,
 * then the others into an offscreen scene target, and finally copies that to the window with
 * optional glow. Meshes, textures and render targets are uploaded on first use, kept in maps keyed
 * by address, and freed by Collect once their sources are gone. Much is cached against change
 * counters, so engine code must raise the matching counter when it changes a component, mesh,
 * layer or surface. A GL context has to be current from Init on.
 */
#include "engine/backend/desktop/GlRenderer.h"

#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"
#include "engine/backend/desktop/GlShaders.h"
#include "engine/backend/desktop/ParticleDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderCounts.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine::desktop {

namespace {

// These limits must match the array sizes written into the shaders: 4 directional lights, and 8
// local lights in the Camera block and in uLocalIndex. Local lights are also packed as bits of an
// unsigned mask.
constexpr int kMaxDirLights = 4;
constexpr int kMaxLocalLights = 8;

// The camera's values and every light, one buffer bound once per camera, so
// a draw's own uniforms are all that change between draws. Both lit stages
// declare it; it goes in after the #version line with the defines.
const char* kCameraBlock = R"(
layout(std140) uniform Camera {
    mat4 uViewProj;
    mat4 uLightVP;
    vec3 uCamPos;
    float uExposure;
    vec3 uAmbient;
    int uDirCount;
    vec3 uFogColor;
    int uShadowLight;
    vec3 uFogParams;
    int uFogMode;
    vec4 uDirDir[4];
    vec4 uDirColor[4];
    vec4 uLocalPos[8];  // w: range
    vec4 uLocalColor[8];
    vec4 uLocalDir[8];
    vec4 uLocalCone[8];
};
)";

// A matrix attribute takes one location per column, so aModel fills 3 to 6 and aNormalMat 7 to 9;
// PointLitRows uses the same numbers. Values that are constant over an object are passed on flat,
// without interpolation.
const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// One row per object of a draw (see ObjectRow).
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMat;
layout(location = 10) in vec4 aBaseColor;
layout(location = 11) in vec4 aEmissionMetallic;
layout(location = 12) in vec3 aSmoothDirtDeform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
out vec3 vLocal;
flat out vec4 vBaseColor;
flat out vec4 vEmissionMetallic;
flat out vec2 vSmoothDirt;
// Smooth value noise in object space: dents stay put on the panel as the car moves.
float Hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
float Noise(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
    vec3 pos = aPos;
    vec3 nrm = aNormal;
    float uDeform = aSmoothDirtDeform.z;
#ifdef DEFORM
    if (uDeform > 0.0) {
        // Dents push inward along the normal; 10 gives up to about 9 cm.
        float n = Noise(pos * 3.1) * 0.65 + Noise(pos * 7.3) * 0.35;
        float dent = uDeform * 0.009 * smoothstep(0.35, 1.0, n) * 1.6;
        pos -= nrm * dent;
        vec3 g = vec3(Noise(pos * 5.0 + vec3(0.1, 0, 0)) - Noise(pos * 5.0 - vec3(0.1, 0, 0)),
                      Noise(pos * 5.0 + vec3(0, 0.1, 0)) - Noise(pos * 5.0 - vec3(0, 0.1, 0)),
                      Noise(pos * 5.0 + vec3(0, 0, 0.1)) - Noise(pos * 5.0 - vec3(0, 0, 0.1)));
        nrm = normalize(nrm + g * uDeform * 0.12);
    }
#endif
    vLocal = pos;
    vBaseColor = aBaseColor;
    vEmissionMetallic = aEmissionMetallic;
    vSmoothDirt = aSmoothDirtDeform.xy;
    vec4 w = aModel * vec4(pos, 1.0);
    vWorld = w.xyz;
    vNormal = aNormalMat * nrm;
    vUv = aUv;
    vLightPos = uLightVP * w;
    gl_Position = uViewProj * w;
}
)";

// Smoothness 0 gives shininess 2 and, through the log2 factor, no highlight at all; smoothness 1
// gives 2048. A local light fades to exactly zero at its range, so leaving it out of draws beyond
// that changes nothing: at half the range the factor is 0.75 squared over 7.25, about 0.08. A cone
// value below -1.5 means the light has no cone. Points outside the shadow map count as lit.
const char* kLitFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
in vec3 vLocal;
flat in vec4 vBaseColor;
flat in vec4 vEmissionMetallic;
flat in vec2 vSmoothDirt;
#define uBaseColor vBaseColor
#define uEmission vEmissionMetallic.rgb
#define uMetallic vEmissionMetallic.a
#define uSmoothness vSmoothDirt.x
#define uDirt vSmoothDirt.y
uniform sampler2D uBaseMap;
uniform sampler2DShadow uShadowMap;
uniform int uLocalCount;
uniform int uLocalIndex[8];  // the lights that reach this draw, in the camera's order
uniform bool uTransparent;
out vec4 fragColor;

float Shadow() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    // Four filtered taps (each a 2x2 compare with linear filtering): soft edges for little cost.
    float z = p.z - 0.0015;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, z));
    return s * 0.25;
}

vec3 Shade(vec3 N, vec3 V, vec3 L, vec3 radiance, vec3 diffuseColor, vec3 specColor, float shininess) {
    float ndl = max(dot(N, L), 0.0);
    vec3 H = normalize(L + V);
    float highlight = pow(max(dot(N, H), 0.0), shininess) * (log2(shininess) - 1.0) / 10.0 * (shininess + 8.0) / 25.0;
    return radiance * ndl * (diffuseColor + specColor * highlight);
}

float DHash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float DNoise(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(DHash(i), DHash(i + vec3(1, 0, 0)), f.x), mix(DHash(i + vec3(0, 1, 0)), DHash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(DHash(i + vec3(0, 0, 1)), DHash(i + vec3(1, 0, 1)), f.x), mix(DHash(i + vec3(0, 1, 1)), DHash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
    vec4 base = uBaseColor * texture(uBaseMap, vUv);
#ifdef UNLIT
    fragColor = vec4(base.rgb, uTransparent ? base.a : 1.0);
#else
    float smoothness = uSmoothness;
#ifdef DIRT
    if (uDirt > 0.0) {
        // Grime gathers low on the body first and spreads up as the amount grows.
        float n = DNoise(vLocal * 6.0) * 0.6 + DNoise(vLocal * 19.0) * 0.4;
        float low = clamp(1.0 - (vLocal.y - 0.1) / 1.2, 0.0, 1.0);
        float cover = smoothstep(1.0 - uDirt * 1.2, 1.05 - uDirt * 0.9, n * 0.6 + low * 0.55);
        vec3 mud = mix(vec3(0.23, 0.19, 0.13), vec3(0.36, 0.31, 0.22), DNoise(vLocal * 31.0));
        base.rgb = mix(base.rgb, mud, cover * min(1.0, 0.35 + uDirt));
        smoothness = mix(smoothness, 0.05, cover);
    }
#endif
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 V = normalize(uCamPos - vWorld);
    vec3 diffuseColor = base.rgb * (1.0 - 0.6 * uMetallic);
    vec3 specColor = mix(vec3(0.04), base.rgb, uMetallic);
    float shininess = exp2(1.0 + 10.0 * smoothness);
    vec3 color = uAmbient * base.rgb;
    for (int i = 0; i < uDirCount; ++i) {
        float sh = (i == uShadowLight) ? Shadow() : 1.0;
        color += sh * Shade(N, V, -uDirDir[i].xyz, uDirColor[i].xyz, diffuseColor, specColor, shininess);
    }
    for (int k = 0; k < uLocalCount; ++k) {
        int i = uLocalIndex[k];
        vec3 d = uLocalPos[i].xyz - vWorld;
        float dist = length(d);
        float range = uLocalPos[i].w;
        if (dist >= range) continue;
        vec3 L = d / max(dist, 1e-4);
        float x = dist / range;
        float att = (1.0 - x * x);
        att = att * att / (1.0 + 25.0 * x * x);
        if (uLocalCone[i].x > -1.5) {
            float c = dot(-L, uLocalDir[i].xyz);
            att *= clamp((c - uLocalCone[i].x) / max(1e-4, uLocalCone[i].y - uLocalCone[i].x), 0.0, 1.0);
        }
        color += att * Shade(N, V, L, uLocalColor[i].xyz, diffuseColor, specColor, shininess);
    }
    color += uEmission;
    if (uFogMode != 0) {
        float dist = length(uCamPos - vWorld);
        float f = 1.0;
        if (uFogMode == 1) f = (uFogParams.z - dist) / max(1e-4, uFogParams.z - uFogParams.y);
        else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
        else { float k = uFogParams.x * dist; f = exp(-k * k); }
        color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(color * uExposure, uTransparent ? base.a : 1.0);
#endif
}
)";

// Writes depth only. Location 3 is the same first row attribute as in the lit shader, but here it
// holds the object's whole matrix into light space.
const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aMVP;
void main() { gl_Position = aMVP * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// One triangle covers the screen without any vertex buffer. Vertex ids 0, 1 and 2 give (0,0),
// (2,0) and (0,2), which become corners at -1 and 3 in clip space; the visible part has texture
// coordinates from 0 to 1.
const char* kBlitVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The threshold is subtracted from each blurred copy, so areas darker than it add nothing. The
// three weights sum to 1, which leaves uBloom alone to set the strength of the glow.
const char* kBlitFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow[3];  // the scene at an eighth, a sixteenth and a 32nd of its size
uniform float uBloom;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloom > 0.0) {
        // Cheap glow: bright parts of the blurred eighth, sixteenth and 32nd added back.
        vec3 glow = vec3(0.0);
        glow += max(texture(uGlow[0], vUv).rgb - uThreshold, 0.0) * 0.5;
        glow += max(texture(uGlow[1], vUv).rgb - uThreshold, 0.0) * 0.3;
        glow += max(texture(uGlow[2], vUv).rgb - uThreshold, 0.0) * 0.2;
        c += glow * uBloom;
    }
    fragColor = vec4(c, 1.0);
}
)";


// The GPU copy of a mesh's vertices and indices, shared by every mesh
// with the same ones (scene builders make many same-sized boxes and
// cylinders), so their objects can go in one draw.
struct GpuMesh {
    // Both vertex arrays read the same vertex and index buffers, so the geometry is uploaded once.
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint shadowVao = 0;  // the positions alone, with the shadow pass's rows
    std::vector<std::pair<GLsizei, GLsizei>> parts;  // (first index, count) per sub-mesh
    // A bounding sphere in the mesh's own space; Place moves and scales it for each item.
    float radius = 0;
    glm::vec3 center{0};
    std::vector<float> data;  // what was uploaded, to tell equal meshes apart from equal hashes
    std::vector<std::uint32_t> idx;
    std::uint64_t hash = 0;
};

// The GL names stay in the struct, so the caller must drop its last reference right after this and
// not draw with it again.
void DeleteGpuMesh(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteVertexArrays(1, &g.shadowVao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
}

// Links one engine mesh to its GPU copy. The map holding these is keyed by address, so the weak
// handle and the revision are what tell a new or edited mesh from the one uploaded.
struct MeshUpload {
    std::weak_ptr<Mesh> source;
    std::uint64_t revision = 0;
    std::shared_ptr<GpuMesh> gpu;
};

// An FNV-style hash over bytes. Passing the previous result as h chains several arrays into one
// value, as MeshFor does with the vertices, indices and part ranges.
std::uint64_t HashWords(const void* p, std::size_t bytes, std::uint64_t h) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

struct GpuTexture {
    std::weak_ptr<Texture> source;
    std::uint64_t revision = 0;
    GLuint id = 0;
};

struct Target {
    std::weak_ptr<RenderTexture> source;
    int w = 0, h = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    bool mips = false;
};

// Width and height keep their old values, so a zero fbo is the sign that the target must be made
// again.
void DestroyTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.fbo = t.color = t.depth = 0;
}

// Returns at once when the target already has this size and mip setting; otherwise it makes
// everything anew, and the old contents are lost. Making one leaves the window's framebuffer
// bound, so callers must bind the framebuffer they want after this call and not before.
bool EnsureTarget(Target& t, int w, int h, bool mips) {
    if (t.fbo && t.w == w && t.h == h && t.mips == mips) return true;
    DestroyTarget(t);
    t.w = w;
    t.h = h;
    t.mips = mips;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Debug::LogError("Render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    return ok;
}

struct DrawItem {
    // A raw pointer, held over frames only while the scene's structure counter stands still. Any
    // other change to the components makes GatherItems build the list again.
    MeshRenderer* renderer;
    GpuMesh* mesh;
    // The mesh it was made from: a copy shared with equal meshes outlives
    // neither, so a kept item tells a swapped or edited mesh by these.
    std::weak_ptr<Mesh> source;
    std::uint64_t revision;
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec3 center;
    float radius;
    int layer;
    // The transform mirrors the object, which reverses the winding of its triangles; DrawCamera
    // then swaps the front face.
    bool flipped;
    bool normalReady;  // the normal matrix is made for drawn items only
    int nextOnTransform;  // the next item drawn at the same transform, or -1
    bool shown;           // its renderer was told it is visible since the last gather
};

// One object's row of a draw: every value that differs between objects
// drawn with the same mesh, texture and program.
struct ObjectRow {
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec4 baseColor;
    glm::vec4 emissionMetallic;
    glm::vec3 smoothDirtDeform;
};
// 64 bytes of model matrix, 36 of normal matrix, two vectors of 16 and one of 12 make 144 with no
// padding between them.
static_assert(sizeof(ObjectRow) == 144, "the vertex layout reads the rows packed");
constexpr GLuint kInstanceAttrib = 3;    // the first row attribute: aModel (aMVP in the shadow pass)
constexpr GLuint kInstanceAttribs = 10;  // four columns, three columns, three vectors

// Points a mesh's rows at `offset` in the bound array buffer.
void PointLitRows(std::size_t offset) {
    // The mesh's vertex array and the row buffer must both be bound, since each pointer call
    // records the buffer of that moment. Rows are selected by moving these pointers instead of by
    // a base instance: a group whose first row is number 5 starts at byte 5 * 144 = 720.
    const GLsizei stride = sizeof(ObjectRow);
    auto at = [offset](std::size_t field) { return (const void*)(offset + field); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ObjectRow, model) + 16 * c));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kInstanceAttrib + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(ObjectRow, normalMat) + 12 * c));
    glVertexAttribPointer(kInstanceAttrib + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ObjectRow, baseColor)));
    glVertexAttribPointer(kInstanceAttrib + 8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ObjectRow, emissionMetallic)));
    glVertexAttribPointer(kInstanceAttrib + 9, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ObjectRow, smoothDirtDeform)));
}

// The same idea for the shadow pass, whose rows are bare matrices of 64 bytes.
void PointShadowRows(std::size_t offset) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), (const void*)(offset + 16 * c));
}

// Frustum planes from a view-projection matrix (normals point inwards).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // The rows of the matrix, taken as columns of the transpose, give the six planes. Dividing by
    // the normal's length makes a plane's value at a point a distance in world units, which
    // SphereVisible can compare with a radius.
    glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

// False only when the sphere lies wholly behind one plane. A sphere near a corner of the view can
// pass although it is outside, which costs a draw but never hides anything.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

// The lit shader is built in variants: a software renderer runs both sides of
// a branch on a uniform, so dents, grime and unlit surfaces each cost every
// pixel of every draw unless compiled out where they are not used.
enum LitVariant : unsigned { kDeform = 1, kDirt = 2, kUnlit = 4, kLitVariants = 8 };

// GLSL requires #version before the other code, so the defines and the shared block go in right
// behind that line. Variant 3, for example, adds DEFORM and DIRT.
std::string WithDefines(const char* src, unsigned variant) {
    std::string s(src);
    std::string defs;
    if (variant & kDeform) defs += "#define DEFORM\n";
    if (variant & kDirt) defs += "#define DIRT\n";
    if (variant & kUnlit) defs += "#define UNLIT\n";
    s.insert(s.find('\n') + 1, defs + kCameraBlock);  // after the #version line
    return s;
}

struct LitProgram {
    GLuint id = 0;
    bool tried = false;
    // A program keeps its uniform values while others are in use, so what was sent is remembered
    // here and sent again only when it differs. All bits set cannot be a real mask of at most 8
    // lights, so the first use sends.
    unsigned localsSent = ~0u;  // which of the camera's local lights its uniforms hold
    bool samplersSet = false;
    // -1 equals neither false nor true, so the first draw sets the uniform.
    int transparentSent = -1;
    struct {
        GLint baseMap, shadowMap, localCount, localIndex, transparent;
    } u{};
};

// The lit shader's Camera block, std140.
struct CameraBlock {
    // std140 puts each vec3 on a 16-byte boundary, and the float or int after it fills the last 4
    // bytes. Keep the order and pairing equal to kCameraBlock. The size is 2 * 64 + 4 * 16 = 192
    // bytes, then 128 for the directional and 512 for the local lights, 832 in all.
    glm::mat4 viewProj;
    glm::mat4 lightVP;
    glm::vec3 camPos;
    float exposure;
    glm::vec3 ambient;
    GLint dirCount;
    glm::vec3 fogColor;
    GLint shadowLight;
    glm::vec3 fogParams;
    GLint fogMode;
    std::array<glm::vec4, kMaxDirLights> dirDir, dirColor;
    std::array<glm::vec4, kMaxLocalLights> localPos, localColor, localDir, localCone;
};
static_assert(sizeof(CameraBlock) == 192 + 2 * 16 * kMaxDirLights + 4 * 16 * kMaxLocalLights);
constexpr GLuint kCameraBinding = 0;

}  // namespace

struct GlRenderer::Impl {
    GLuint depth = 0, blit = 0;
    std::array<LitProgram, kLitVariants> lit;
    ParticleDrawer particles;
    GLuint emptyVao = 0;
    GLuint cameraUbo = 0;
    // A one-pixel white texture that stands in where a surface has none, so the shader can
    // multiply by a texture in every case.
    GLuint white = 0;
    std::unordered_map<const Mesh*, MeshUpload> meshes;
    // Equal hashes share a bucket, and the contents are compared before a copy is shared. A copy
    // that only this map refers to is no longer used by any mesh.
    std::unordered_map<std::uint64_t, std::vector<std::shared_ptr<GpuMesh>>> geometry;  // by content hash
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, Target> targets;
    Target scene;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    std::vector<DrawItem> items;
    // A camera's see-through slots, drawn last far to near (kept between frames).
    struct Pending {
        const DrawItem* item;
        int slot;
        float distance;
        std::uint32_t kept;  // its slot in keptSlots
    };
    std::vector<Pending> pending;
    // A camera's draws, and the shadow pass's casters, with their rows.
    struct Draw {
        LitProgram* program;
        GpuMesh* mesh;
        int part;
        GLuint texture;
        unsigned lights;  // which of the camera's local lights reach it
        bool flipped;
        bool unlit;
    };
    // Runs in parallel with rows: entry i of each describes the same slot. order then says in
    // which sequence they are drawn.
    std::vector<Draw> draws;
    std::vector<std::uint32_t> order;
    // An opaque slot's state packed for the sort, so a comparison reads
    // neither the draw nor its program and mesh.
    struct SortKey {
        std::uint64_t programTexture, lightsFlipped, meshPart;
        std::uint32_t index;
    };
    std::vector<SortKey> keys;
    // A camera's opaque keys as they came last time and their sorted order:
    // the same keys sort the same, so a steady view is not sorted again.
    struct SortMemo {
        const Camera* camera = nullptr;
        std::vector<SortKey> keys;
        std::vector<std::uint32_t> order;
    };
    std::vector<SortMemo> sortMemos;
    // The reference holds only until the next call, which may erase or move entries. When eight
    // cameras are remembered, the one added first makes room.
    SortMemo& SortMemoFor(const Camera& cam) {
        for (SortMemo& m : sortMemos)
            if (m.camera == &cam) return m;
        // Cameras come and go (photos): a few are remembered. A camera made
        // where a gone one was only finds keys that must match to be used.
        if (sortMemos.size() >= 8) sortMemos.erase(sortMemos.begin());
        sortMemos.push_back({});
        sortMemos.back().camera = &cam;
        return sortMemos.back();
    }
    // The keys are compared in arrival order, before sorting, index included. Equal lists
    // therefore stand for the same draws in the same places, and the remembered order fits them
    // exactly.
    static bool SameKeys(const std::vector<SortKey>& a, const std::vector<SortKey>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].programTexture != b[i].programTexture || a[i].lightsFlipped != b[i].lightsFlipped ||
                a[i].meshPart != b[i].meshPart || a[i].index != b[i].index)
                return false;
        return true;
    }
    std::vector<ObjectRow> rows, sortedRows;

    // What each item's slots resolved to, kept while no surface anywhere
    // changed and the item is the same renderer on a mesh of as many parts:
    // a steady frame reads neither renderers nor materials.
    struct KeptSlot {
        std::weak_ptr<Texture> texture;  // asked for its GL name each time (edits, targets)
        bool textured;
        bool transparent, unlit;
        unsigned variant;
        glm::vec4 baseColor, emissionMetallic;
        glm::vec3 smoothDirtDeform;
    };
    struct KeptSurfaces {
        const MeshRenderer* renderer = nullptr;
        bool castsShadow = false;
        bool slotsReady = false;
        std::uint32_t parts = 0;
        std::uint32_t first = 0, count = 0;  // in keptSlots
    };
    std::vector<KeptSurfaces> keptSurfaces;  // by item
    std::vector<KeptSlot> keptSlots, freshSlots;
    std::vector<Draw> checkDraws;
    std::vector<ObjectRow> checkRows;
    std::vector<std::uint32_t> checkOrder;
    std::uint64_t keptSurfacesAt = ~0ull;

    // At a camera's start (nothing changes surfaces while one is drawn, so
    // indices into keptSlots hold until its end). Items regathered in a new
    // order make new entries; the pool is cleared before that adds up.
    void BeginKeptSurfaces() {
        // Everything kept is dropped when a surface changed anywhere or the number of items
        // differs. The pool limit leaves room for some growth: with 100 items it is cleared once
        // it holds more than 464 slots.
        const std::uint64_t now = surfacechanges::Now();
        if (keptSurfacesAt != now || keptSurfaces.size() != items.size() || keptSlots.size() > 4 * items.size() + 64) {
            keptSurfaces.assign(items.size(), {});
            keptSlots.clear();
            keptSurfacesAt = now;
        }
    }

    // An index can name another renderer after the list was gathered again, so the entry starts
    // over when the renderer differs. The shadow flag is read here but the slots are not, because
    // the shadow pass needs nothing more and many casters may be out of the camera's view.
    KeptSurfaces& KeptFor(std::size_t item) {
        KeptSurfaces& k = keptSurfaces[item];
        const MeshRenderer* r = items[item].renderer;
        if (k.renderer != r) {
            k = {};
            k.renderer = r;
            k.castsShadow = r->shadowCastingMode() != ShadowCastingMode::Off;
        }
        return k;
    }

    static KeptSlot KeepSlot(const SurfaceValues& s) {
        KeptSlot k;
        k.texture = s.baseMap;
        k.textured = s.baseMap != nullptr;
        k.transparent = s.transparent;
        k.unlit = s.unlit;
        // Picks the cheapest shader that shows the surface: a lit one with some dirt and no dents
        // gets kDirt alone. LitFor drops the dirt bit again for unlit surfaces.
        k.variant = (s.deformation > 0.0f ? kDeform : 0u) | (s.dirt > 0.0f ? kDirt : 0u) | (s.unlit ? kUnlit : 0u);
        k.baseColor = {s.baseColor.r, s.baseColor.g, s.baseColor.b, s.baseColor.a};
        k.emissionMetallic = {s.emission.r, s.emission.g, s.emission.b, s.metallic};
        k.smoothDirtDeform = {s.smoothness, s.dirt, s.deformation};
        return k;
    }

    // An item's slots on a mesh of `parts` parts, resolved now: straight
    // from the materials and blocks when fresh (the check), else through the
    // renderer's own kept values.
    static void AppendSlots(const MeshRenderer& r, std::uint32_t parts, bool fresh, std::vector<KeptSlot>& out) {
        const auto& mats = r.sharedMaterials();
        // One slot for each part that has a material, and at least one: 3 parts with 2 materials
        // give 2 slots, and a renderer without materials gives one.
        const int slots = std::max(1, std::min((int)parts, (int)mats.size()));
        for (int slot = 0; slot < slots; ++slot) {
            if (fresh) {
                const Material* mat = slot < (int)mats.size() ? mats[slot].get() : nullptr;
                out.push_back(KeepSlot(ResolveSurface(mat, r.EffectiveBlock(slot))));
            } else {
                out.push_back(KeepSlot(r.ResolvedSurface(slot)));
            }
        }
    }

    // Where item `i`'s slots are in keptSlots, resolving them if they are not kept.
    void KeptSlotsOf(std::size_t i, std::uint32_t parts, std::uint32_t& first, std::uint32_t& count) {
        KeptSurfaces& k = KeptFor(i);
        if (!k.slotsReady || k.parts != parts) {
            // The number of slots is known only after resolving, so they are added at the end of
            // the pool and then moved over the old ones when they fit. When they need more room,
            // the new place at the end is used and the old one lies idle until the pool is
            // cleared.
            const std::size_t at = keptSlots.size();
            AppendSlots(*items[i].renderer, parts, false, keptSlots);
            const auto n = (std::uint32_t)(keptSlots.size() - at);
            if (k.slotsReady && n <= k.count) {
                // Fits where it was: the pool grows only with new items.
                std::move(keptSlots.begin() + (std::ptrdiff_t)at, keptSlots.end(), keptSlots.begin() + k.first);
                keptSlots.resize(at);
            } else {
                k.first = (std::uint32_t)at;
            }
            k.count = n;
            k.parts = parts;
            k.slotsReady = true;
        }
        first = k.first;
        count = k.count;
    }

    // Pointers into items, so they are good for one shadow pass only; gathering can move the
    // items.
    std::vector<const DrawItem*> casters;
    std::vector<glm::mat4> shadowRows;
    GLuint rowBuffer = 0, shadowRowBuffer = 0;

    // The variant for a surface, built the first time one is asked for; the
    // plain variant (always built) when it cannot be.
    LitProgram& LitFor(unsigned variant) {
        if (variant & kUnlit) variant &= ~kDirt;  // grime is never seen on an unlit surface
        LitProgram& p = lit[variant];
        if (!p.tried) {
            // Set before linking, so a variant that fails is not compiled again for each draw that
            // asks for it.
            p.tried = true;
            const std::string vs = WithDefines(kLitVs, variant), fs = WithDefines(kLitFs, variant);
            p.id = LinkProgram(vs.c_str(), fs.c_str(), "lit");
            auto L = [&](const char* n) { return glGetUniformLocation(p.id, n); };
            if (p.id) {
                p.u = {L("uBaseMap"), L("uShadowMap"), L("uLocalCount"), L("uLocalIndex"), L("uTransparent")};
                const GLuint block = glGetUniformBlockIndex(p.id, "Camera");
                if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id, block, kCameraBinding);
            }
        }
        // A failed variant falls back to the plain one. Variant 0 is returned even without a
        // program, which ends the recursion; GlRenderer::Init refuses to start in that case.
        return p.id || variant == 0 ? p : LitFor(0);
    }
    GLint blitScene = -1, blitGlow = -1, blitBloom = -1, blitThreshold = -1;
    // The glow's chain of halvings, each a 2x2 box by a linear blit; the last
    // three are sampled. Mip levels of the screen-sized scene, made and read
    // each frame, cost a software renderer far more.
    std::array<Target, 5> glow;

    // Each step is half the last, rounded down but at least 1. A 1920x1080 scene gives 960x540,
    // 480x270, 240x135, 120x67 and 60x33, and the last three are the ones the final pass samples.
    void DownsampleForGlow() {
        GLuint from = scene.fbo;
        int w = scene.w, h = scene.h;
        for (std::size_t i = 0; i < glow.size(); ++i) {
            const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
            EnsureTarget(glow[i], hw, hh, false);
            // Bound after EnsureTarget, which leaves framebuffer 0 bound when it makes a target.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glow[i].fbo);
            glBlitFramebuffer(0, 0, w, h, 0, 0, hw, hh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            from = glow[i].fbo;
            w = hw;
            h = hh;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Per-frame light state.
    int dirCount = 0;
    // Refilled by GatherLights for each camera. shadowLight is an index into these arrays, or -1
    // when no light casts a shadow.
    std::array<glm::vec3, kMaxDirLights> dirDir{}, dirColor{};
    int shadowLight = -1;
    glm::mat4 lightVP{1.0f};
    bool shadowsOn = false;
    std::vector<Light*> locals;

    // Same owner: the kept weak handle holds the control block, so another
    // mesh at a freed one's address never passes for it (and no atomic lock).
    static bool SameMesh(const std::weak_ptr<Mesh>& kept, const MeshPtr& mesh) {
        return !kept.owner_before(mesh) && !mesh.owner_before(kept);
    }

    // Returns the GPU copy for a mesh, or null for a missing or empty one. An unchanged mesh costs
    // one lookup; a changed one is packed, hashed and either joined to an equal copy or uploaded.
    // An edit may free the old copy at once, so each item on that mesh has to ask again before it
    // is drawn, as KeepItems and GatherFresh do.
    GpuMesh* MeshFor(const MeshPtr& mesh) {
        if (!mesh || mesh->vertices.empty()) return nullptr;
        MeshUpload& u = meshes[mesh.get()];
        if (u.gpu && SameMesh(u.source, mesh) && u.revision == mesh->revision()) return u.gpu.get();
        // A count of two means the geometry map and this entry: no other mesh shares the copy.
        // With a higher count the copy stays, since other meshes still draw with it.
        if (u.gpu && u.gpu.use_count() == 2) {
            // Its last user changed: freed now, not at the next collection,
            // so a mesh rebuilt every frame keeps one copy.
            auto& old = geometry[u.gpu->hash];
            old.erase(std::find(old.begin(), old.end(), u.gpu));
            if (old.empty()) geometry.erase(u.gpu->hash);
            DeleteGpuMesh(*u.gpu);
        }
        u.gpu.reset();
        u.source = mesh;
        u.revision = mesh->revision();
        std::vector<float> data;
        // Eight floats per vertex (position, normal, texture coordinate), which is the stride of
        // 32 bytes used below. Missing normals point up and missing coordinates are zero.
        data.reserve(mesh->vertices.size() * 8);
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
            const Vector3& p = mesh->vertices[i];
            Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
            Vector2 t = i < mesh->uv.size() ? mesh->uv[i] : Vector2();
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        std::vector<std::uint32_t> idx;
        std::vector<std::pair<GLsizei, GLsizei>> parts;
        for (const auto& sm : mesh->subMeshes) {
            parts.emplace_back((GLsizei)idx.size(), (GLsizei)sm.size());
            // An index past the last vertex becomes 0, so the GPU does not read beyond the vertex
            // buffer.
            for (auto i : sm) idx.push_back(i < mesh->vertices.size() ? i : 0);
        }
        std::uint64_t h = HashWords(data.data(), data.size() * sizeof(float), 14695981039346656037ull);
        h = HashWords(idx.data(), idx.size() * 4, h);
        h = HashWords(parts.data(), parts.size() * sizeof(parts[0]), h);
        auto& same = geometry[h];
        for (const auto& g : same)
            if (g->data == data && g->idx == idx && g->parts == parts) {
                u.gpu = g;
                return g.get();
            }
        auto g = std::make_shared<GpuMesh>();
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        glGenVertexArrays(1, &g->shadowVao);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so it is made while that array
        // is bound, and again for the shadow array below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (void*)12);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
        // The row attributes are enabled here and advance once per object, not per vertex. Their
        // pointers are set by PointLitRows before each draw, as the rows live in a buffer that is
        // filled anew for every camera.
        for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + kInstanceAttribs; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(g->shadowVao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
        for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // Unbinding keeps a later index buffer binding from changing this mesh's vertex array.
        glBindVertexArray(0);
        Bounds b = mesh->bounds();
        g->center = b.center;
        g->radius = glm::length(glm::vec3(b.extents));
        g->parts = std::move(parts);
        g->data = std::move(data);
        g->idx = std::move(idx);
        g->hash = h;
        same.push_back(g);
        u.gpu = g;
        return g.get();
    }

    // Rises whenever a texture is uploaded, remade or deleted, so a holder of GL texture names can
    // tell that they may no longer show what they did.
    std::uint64_t textureChanges = 0;

    Target& TargetFor(const std::shared_ptr<RenderTexture>& rt) {
        Target& t = targets[rt.get()];
        // The map is keyed by address. If the address now belongs to another render texture, the
        // old target is destroyed and made again for the new owner.
        if (t.source.lock() != rt) {
            DestroyTarget(t);
            t.source = rt;
        }
        if (!t.fbo || t.w != rt->width() || t.h != rt->height()) ++textureChanges;
        EnsureTarget(t, rt->width(), rt->height(), false);
        return t;
    }

    // Finds or makes the GL texture. A render texture gives the colour image of its target, and
    // anything without pixels gives the white texture. Uploading binds on the active texture unit,
    // and making a target changes the bound framebuffer, so callers must set both again afterwards
    // if they rely on them.
    GLuint TextureFor(const std::shared_ptr<Texture>& tex) {
        if (!tex) return white;
        if (auto rt = std::dynamic_pointer_cast<RenderTexture>(tex)) return TargetFor(rt).color;
        auto t2d = std::dynamic_pointer_cast<Texture2D>(tex);
        if (!t2d || t2d->image().empty()) return white;
        GpuTexture& g = textures[tex.get()];
        if (g.id && g.source.lock() == tex && g.revision == tex->revision()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        ++textureChanges;
        g.source = tex;
        g.revision = tex->revision();
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2d->width(), t2d->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t2d->image().pixels.data());
        bool point = tex->filterMode == FilterMode::Point;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        GLint wrap = tex->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glGenerateMipmap(GL_TEXTURE_2D);
        return g.id;
    }

    // The list is kept between frames while no component, activation or
    // parent changed. Then a frame reads again only the transforms that went
    // stale (they note themselves in scenechanges::drawnMoves), and meshes and
    // layers only after one of them was set. Renderers left out for want of a
    // mesh are asked each frame.
    std::uint64_t gatheredStructure = 0, gatheredMeshes = 0, gatheredLayers = 0;
    std::uint64_t listId = 0;  // this list's name in scenechanges::drawnMoves
    // Shared by all renderers, so two lists never have the same id. The first is 1, leaving 0 for
    // a list not yet gathered.
    static inline std::uint64_t lastListId = 0;
    std::vector<MeshRenderer*> meshless;
    // Each mesh the list draws, once: held by the filters while no mesh is
    // set and the structure stands. An emptied one is left out by a gather.
    std::vector<const Mesh*> keptMeshes;
    std::vector<int> shownItems;  // items whose renderer was told it is visible
    std::vector<DrawItem> checkItems;

    // Needs it.mesh set first, for the sphere. The radius grows with the longest axis: a scale of
    // (1, 2, 1) doubles it, which may be too large but never too small for a scaled object. The
    // normal matrix is only marked stale and is computed if the item is in view.
    static void Place(DrawItem& it, const glm::mat4& model) {
        it.model = model;
        glm::mat3 m3(it.model);
        it.flipped = glm::determinant(m3) < 0.0f;
        it.normalReady = false;
        it.center = glm::vec3(it.model * glm::vec4(it.mesh->center, 1.0f));
        float s = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
        it.radius = it.mesh->radius * s;
    }

    void GatherItems() {
        // KeepItems runs only while the structure counter is unchanged, because it reads through
        // the kept renderer pointers. In check mode the kept list is compared with a fresh one
        // field by field, and the fresh one is then used for the frame.
        const bool kept = gatheredStructure == scenechanges::structure && KeepItems();
        if (kept && GlRenderer::checkKeptItems) {
            // Compare with what a fresh gather makes of the same scene; no
            // renderer may still read as visible from the last frame.
            bool same = true;
            for (const DrawItem& it : items) same = same && !it.renderer->isVisible && !it.shown;
            checkItems = items;
            GatherFresh();
            same = same && checkItems.size() == items.size();
            for (std::size_t i = 0; same && i < items.size(); ++i) {
                const DrawItem &a = checkItems[i], &b = items[i];
                same = a.renderer == b.renderer && a.mesh == b.mesh && a.layer == b.layer && a.flipped == b.flipped &&
                       std::memcmp(&a.model, &b.model, sizeof a.model) == 0 &&
                       std::memcmp(&a.center, &b.center, sizeof a.center) == 0 && a.radius == b.radius &&
                       a.nextOnTransform == b.nextOnTransform;
            }
            ++GlRenderer::keptItemsChecked;
            if (!same) ++GlRenderer::keptItemsDiffered;
            return;
        }
        if (!kept) GatherFresh();
    }

    // Tells the renderers of the shown items before `end` they are not visible.
    void ForgetShown(int end) {
        for (int i : shownItems)
            if (i < end) {
                items[i].shown = false;
                items[i].renderer->isVisible = false;
            }
        shownItems.clear();
    }

    void KeepMeshes() {
        // Many items share a mesh; with duplicates removed, the test for emptied meshes in
        // KeepItems looks at each mesh once per frame.
        std::sort(keptMeshes.begin(), keptMeshes.end());
        keptMeshes.erase(std::unique(keptMeshes.begin(), keptMeshes.end()), keptMeshes.end());
        gatheredMeshes = scenechanges::meshes;
    }

    // Brings the kept list up to date, or returns false when it has to be gathered anew: another
    // list took over the movement notes, a renderer without a mesh has got one, or a listed one
    // has lost its mesh. It runs in the order meshes, visibility, transforms, layers; items may
    // already be changed when it returns false, which does no harm as GatherFresh clears them.
    bool KeepItems() {
        scenechanges::DrawnMoves& moves = scenechanges::drawnMoves;
        if (moves.list != listId) return false;  // another list took the notes
        for (MeshRenderer* r : meshless) {
            const MeshPtr& mesh = r->DrawnMeshRef();
            if (mesh && !mesh->vertices.empty()) return false;
        }
        bool meshesStand = gatheredMeshes == scenechanges::meshes;
        for (std::size_t i = 0; meshesStand && i < keptMeshes.size(); ++i) meshesStand = !keptMeshes[i]->vertices.empty();
        if (!meshesStand) {
            keptMeshes.clear();
            for (std::size_t i = 0; i < items.size(); ++i) {
                DrawItem& it = items[i];
                MeshRenderer* r = it.renderer;
                const MeshPtr& mesh = r->DrawnMeshRef();
                if (!mesh || mesh->vertices.empty()) {
                    ForgetShown((int)i);
                    return false;
                }
                keptMeshes.push_back(mesh.get());
                if (!SameMesh(it.source, mesh) || it.revision != mesh->revision()) {
                    // The bounds belong to the mesh, so the item is placed again even if its
                    // transform did not move.
                    it.mesh = MeshFor(mesh);
                    it.source = mesh;
                    it.revision = mesh->revision();
                    Place(it, r->transform()->WorldMatrix());
                }
            }
            KeepMeshes();
        }
        ForgetShown((int)items.size());
        // A noted transform may have ended where it was. Comparing the bytes avoids new bounds and
        // a new normal matrix for such an item.
        auto placeIfMoved = [](DrawItem& it, const glm::mat4& model) {
            if (std::memcmp(&model, &it.model, sizeof model) != 0) Place(it, model);
        };
        // Too many moves were noted to keep them singly, so the list of moves is incomplete and
        // every item's matrix is read.
        if (moves.overflowed) {
            for (DrawItem& it : items) placeIfMoved(it, it.renderer->transform()->WorldMatrix());
        } else {
            for (Transform* t : moves.moved) {
                const glm::mat4& model = t->WorldMatrix();
                // Several renderers can sit on one transform. The transform knows the last item
                // gathered for it, and nextOnTransform leads to the earlier ones until -1.
                for (int i = t->drawnItem(); i >= 0; i = items[i].nextOnTransform) placeIfMoved(items[i], model);
            }
        }
        moves.moved.clear();
        moves.overflowed = false;
        if (gatheredLayers != scenechanges::layers) {
            for (DrawItem& it : items) it.layer = it.renderer->gameObject()->layer;
            gatheredLayers = scenechanges::layers;
        }
        return true;
    }

    void GatherFresh() {
        items.clear();
        meshless.clear();
        keptMeshes.clear();
        shownItems.clear();
        // A new id makes the item numbers that transforms still hold from older lists invalid at
        // once, without visiting those transforms.
        listId = ++lastListId;
        scenechanges::DrawnMoves& moves = scenechanges::drawnMoves;
        moves.list = listId;
        moves.moved.clear();
        moves.overflowed = false;
        // Walked in place: a list of every renderer each frame is a large allocation.
        ComponentIndex::Of(Runtime::Current()).ForEach<MeshRenderer>([this](MeshRenderer* r) {
            if (!r->isActiveAndEnabled()) return;
            GpuMesh* g = MeshFor(r->DrawnMeshRef());
            if (!g) {
                // Remembered so that KeepItems can notice when the renderer gets a mesh, which
                // would otherwise leave it undrawn while the list is kept.
                meshless.push_back(r);
                return;
            }
            DrawItem it;
            it.renderer = r;
            it.mesh = g;
            it.source = r->DrawnMeshRef();
            it.revision = r->DrawnMeshRef()->revision();
            keptMeshes.push_back(r->DrawnMeshRef().get());
            Transform* t = r->transform();
            Place(it, t->WorldMatrix());
            it.layer = r->gameObject()->layer;
            // Chains items on one transform backwards. If items 4 and 9 share it, item 9 points to
            // 4, item 4 holds -1 and the transform names 9.
            it.nextOnTransform = t->drawnIn() == listId ? t->drawnItem() : -1;
            it.shown = false;
            t->SetDrawnIn(listId, (int)items.size());
            r->isVisible = false;
            items.push_back(it);
        });
        // More notes than items cost more than reading every item.
        moves.cap = items.size();
        KeepMeshes();
        gatheredStructure = scenechanges::structure;
        gatheredLayers = scenechanges::layers;
    }

    // The light set as the sun is used if it is active and directional; otherwise the first active
    // directional light with shadows takes its place. A usable sun whose shadows are off gives no
    // shadows at all, without looking for another light.
    Light* ShadowSun() {
        Light* sun = RenderSettings::sun.get();
        if (sun && (!sun->isActiveAndEnabled() || sun->type != LightType::Directional)) sun = nullptr;
        if (!sun)
            for (Light* l : Light::ActiveLights())
                if (l->type == LightType::Directional && l->shadows != LightShadows::None) {
                    sun = l;
                    break;
                }
        return sun && sun->shadows != LightShadows::None ? sun : nullptr;
    }

    // Fills the light arrays for one camera and must run after shadowsOn is known. Lights without
    // intensity are skipped, and directional ones after the fourth are dropped. If the sun is
    // among those dropped, shadowLight stays -1 and nothing is shadowed.
    void GatherLights(const Camera& cam) {
        dirCount = 0;
        shadowLight = -1;
        locals.clear();
        Light* sun = shadowsOn ? ShadowSun() : nullptr;
        int camMask = cam.cullingMask;
        (void)camMask;
        for (Light* l : Light::ActiveLights()) {
            if (l->intensity <= 0.0f) continue;
            glm::vec3 col = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
            if (l->type == LightType::Directional) {
                if (dirCount >= kMaxDirLights) continue;
                if (l == sun) shadowLight = dirCount;
                dirDir[dirCount] = glm::normalize(glm::vec3(l->transform()->forward()));
                dirColor[dirCount] = col;
                ++dirCount;
            } else {
                locals.push_back(l);
            }
        }
        // The nearest lights to the camera win when there are too many.
        glm::vec3 cp = cam.transform()->position();
        if ((int)locals.size() > kMaxLocalLights) {
            std::partial_sort(locals.begin(), locals.begin() + kMaxLocalLights, locals.end(), [&](Light* a, Light* b) {
                // Distance counts to the edge of the light's range, not to its centre: a light 20
                // away with range 15 scores 5 and goes before one 8 away with range 1, which
                // scores 7.
                float da = glm::length(glm::vec3(a->transform()->position()) - cp) - a->range;
                float db = glm::length(glm::vec3(b->transform()->position()) - cp) - b->range;
                return da < db;
            });
            locals.resize(kMaxLocalLights);
        }
    }

    Target capture;
    // The scene target may be smaller or larger than the screen because of the render scale, so it
    // is first stretched into a target of the wanted size. Alpha is set to opaque. Framebuffer 0
    // is bound at the end, so the next pass must bind its own.
    void ReadSceneAtScreenSize(int width, int height, PixelBuffer& out) {
        GLuint from = scene.fbo;
        if (scene.w != width || scene.h != height) {
            EnsureTarget(capture, width, height, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, capture.fbo);
            glBlitFramebuffer(0, 0, scene.w, scene.h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            from = capture.fbo;
        }
        out.Resize(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, from);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        for (auto& p : out.pixels) p.a = 255;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Draws the depth of the casters as seen from the sun and sets lightVP for the lit pass. ran
    // stays false when there is no casting light or no shadow distance, and DrawCamera then shades
    // without a shadow map.
    void ShadowPass(const Camera& cam, bool& ran) {
        ran = false;
        Light* sun = ShadowSun();
        float dist = QualitySettings::effectiveShadowDistance();
        if (!sun || dist <= 0.0f) return;
        int size = 256 << std::clamp(QualitySettings::shadowResolution, 0, 3);  // 256 .. 2048
        // Only a change of quality makes new storage; the texture name stays. The compare mode
        // makes a lookup return how much of the sample is lit, which the shader's sampler2DShadow
        // needs.
        if (size != shadowSize) {
            if (!shadowTex) glGenTextures(1, &shadowTex);
            glBindTexture(GL_TEXTURE_2D, shadowTex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
            // The framebuffer has no colour image, so drawing and reading colour must be switched
            // off for it to be complete.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            shadowSize = size;
        }
        // An orthographic box around the part of the view within the shadow distance.
        glm::vec3 camPos = cam.transform()->position();
        glm::vec3 fwd = cam.transform()->forward();
        // With a shadow distance of 60 the radius is 30 and the centre lies 30 ahead of the
        // camera, so the box reaches from the camera to 60 in front of it.
        float radius = dist * 0.5f;
        glm::vec3 center = camPos + fwd * radius;
        glm::vec3 ldir = glm::normalize(glm::vec3(sun->transform()->forward()));
        // Snap the centre to shadow texels so the edges do not crawl as the camera moves.
        glm::vec3 up = std::fabs(ldir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // The light's eye is three radii behind the centre and the depth range is six radii, so
        // casters well outside the box towards the light still reach the map. The up vector
        // changes for a nearly vertical light, where the usual one would be parallel to the view.
        glm::mat4 view = glm::lookAtLH(center - ldir * (radius * 3.0f), center, up);
        float texel = 2.0f * radius / size;
        glm::vec4 c = view * glm::vec4(center, 1.0f);
        glm::vec3 snapped(std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel, c.z);
        view = glm::translate(glm::mat4(1.0f), glm::vec3(c) - snapped) * view;
        glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 6.0f);
        lightVP = proj * view;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, size, size);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(depth);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, so surfaces do not shadow
        // themselves through rounding.
        glPolygonOffset(1.5f, 2.0f);
        glDisable(GL_CULL_FACE);
        // Casters are tested against the light's box and not the camera's view, because an object
        // behind the camera can still throw a shadow into the picture.
        auto planes = FrustumPlanes(lightVP);
        // A depth map keeps the nearest depth whatever the order, so the
        // casters are drawn mesh by mesh, every object of a mesh in one call.
        casters.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& it = items[i];
            const bool casts = KeptFor(i).castsShadow;
            if (GlRenderer::checkKeptSurfaces) {
                ++GlRenderer::keptSurfacesChecked;
                if (casts != (it.renderer->shadowCastingMode() != ShadowCastingMode::Off))
                    ++GlRenderer::keptSurfacesDiffered;
            }
            if (!casts) continue;
            if (!SphereVisible(planes, it.center, it.radius)) continue;
            casters.push_back(&it);
        }
        std::stable_sort(casters.begin(), casters.end(),
                         [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
        shadowRows.clear();
        // Rows follow the sorted casters, so the objects of one mesh lie side by side and a draw
        // needs just the offset of its first row. Each row already includes lightVP.
        for (const DrawItem* it : casters) shadowRows.push_back(lightVP * it->model);
        if (!shadowRowBuffer) glGenBuffers(1, &shadowRowBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, shadowRowBuffer);
        glBufferData(GL_ARRAY_BUFFER, shadowRows.size() * sizeof(glm::mat4), shadowRows.data(), GL_STREAM_DRAW);
        for (std::size_t i = 0; i < casters.size();) {
            GpuMesh* mesh = casters[i]->mesh;
            std::size_t end = i + 1;
            while (end < casters.size() && casters[end]->mesh == mesh) ++end;
            glBindVertexArray(mesh->shadowVao);
            PointShadowRows(i * sizeof(glm::mat4));
            ++RenderCounts::stateChanges;
            const auto n = (GLsizei)(end - i);
            // Every part of the mesh is drawn with the same rows, as depth does not depend on
            // materials.
            for (auto [first, count] : mesh->parts)
                glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, (void*)(std::uintptr_t)(first * 4), n);
            RenderCounts::drawCalls += (long)mesh->parts.size();
            RenderCounts::instances += (long)mesh->parts.size() * n;
            i = end;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        ran = true;
    }

    // Draws one camera into a rectangle of a framebuffer. The shadow pass comes first because it
    // changes the framebuffer, viewport and depth state that are set up after it. Then come the
    // clear, the camera's uniform block, the list of draws, and the draws themselves: opaque,
    // see-through, particles. It ends with culling, blending and depth testing off.
    void DrawCamera(Camera& cam, GLuint fbo, int vx, int vy, int vw, int vh, bool transparentClear, FrameStats& st) {
        BeginKeptSurfaces();
        bool ranShadow = false;
        shadowsOn = QualitySettings::effectiveShadowDistance() > 0.0f;
        if (shadowsOn) ShadowPass(cam, ranShadow);
        shadowsOn = ranShadow;
        st.shadowPass |= ranShadow;
        GatherLights(cam);

        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(vx, vy, vw, vh);
        // A clear ignores the viewport, so the scissor keeps it from wiping other cameras' parts
        // of the same target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        PostProcessValues post = PostProcessValues::Gather();
        float exposure = std::exp2(post.postExposure);
        GLbitfield clear = 0;
        if (cam.clearFlags == CameraClearFlags::Skybox) {
            Color s = RenderSettings::EffectiveSkyColor();
            // The sky takes the exposure here because no shader touches it; a solid background is
            // used as given. Cameras with a target texture can clear to zero alpha, so the empty
            // parts stay transparent.
            glClearColor(s.r * exposure, s.g * exposure, s.b * exposure, transparentClear ? 0.0f : 1.0f);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (cam.clearFlags == CameraClearFlags::SolidColor) {
            const Color& b = cam.backgroundColor;
            glClearColor(b.r, b.g, b.b, transparentClear ? b.a : 1.0f);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (cam.clearFlags == CameraClearFlags::Depth) {
            clear = GL_DEPTH_BUFFER_BIT;
        }
        // Depth clears do nothing while depth writing is off, so it is switched on first.
        glDepthMask(GL_TRUE);
        if (clear) glClear(clear);
        glDisable(GL_SCISSOR_TEST);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);

        glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
        auto planes = FrustumPlanes(viewProj);
        glm::vec3 camPos = cam.transform()->position();
        const Color amb = RenderSettings::EffectiveAmbient();
        std::array<glm::vec3, kMaxLocalLights> lp{}, lc{}, ld{};
        std::array<float, kMaxLocalLights> lr{};
        std::array<glm::vec2, kMaxLocalLights> cone{};
        for (std::size_t i = 0; i < locals.size(); ++i) {
            Light* l = locals[i];
            lp[i] = l->transform()->position();
            lc[i] = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
            // The shader divides by the range, so it must not be zero.
            lr[i] = std::max(1e-3f, l->range);
            ld[i] = glm::normalize(glm::vec3(l->transform()->forward()));
            // The light fades between two angles from its axis. A spot angle of 60 degrees is dark
            // from 30 degrees outwards (cosine 0.866) and full within 24 (cosine 0.914). Other
            // lights get -2, which the shader takes as no cone.
            if (l->type == LightType::Spot)
                cone[i] = {std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad),
                           std::cos(l->spotAngle * 0.4f * Mathf::Deg2Rad)};
            else
                cone[i] = {-2.0f, -2.0f};
        }
        CameraBlock block{};
        block.viewProj = viewProj;
        block.lightVP = lightVP;
        block.camPos = camPos;
        block.exposure = exposure;
        block.ambient = {amb.r, amb.g, amb.b};
        block.dirCount = dirCount;
        const Color fc = RenderSettings::fogColor;
        block.fogColor = {fc.r, fc.g, fc.b};
        block.shadowLight = shadowsOn ? shadowLight : -1;
        block.fogParams = {RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
        block.fogMode = RenderSettings::fog ? (int)RenderSettings::fogMode : 0;
        for (int i = 0; i < kMaxDirLights; ++i) {
            block.dirDir[i] = glm::vec4(dirDir[i], 0.0f);
            block.dirColor[i] = glm::vec4(dirColor[i], 0.0f);
        }
        for (int i = 0; i < kMaxLocalLights; ++i) {
            block.localPos[i] = glm::vec4(lp[i], lr[i]);
            block.localColor[i] = glm::vec4(lc[i], 0.0f);
            block.localDir[i] = glm::vec4(ld[i], 0.0f);
            block.localCone[i] = glm::vec4(cone[i], 0.0f, 0.0f);
        }
        if (!cameraUbo) glGenBuffers(1, &cameraUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, cameraUbo);
        // New storage for every camera: rewriting the one an earlier camera's
        // queued draws still read would make the driver finish those first.
        glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kCameraBinding, cameraUbo);
        // Each draw gets only the local lights that reach its bounds: a light
        // adds nothing beyond its range, and every one sent is a loop turn
        // for every pixel.
        auto lightsOf = [&](const DrawItem& it) {
            unsigned mask = 0;
            for (std::size_t i = 0; i < locals.size(); ++i)
                if (glm::length(lp[i] - it.center) < lr[i] + it.radius) mask |= 1u << i;
            return mask;
        };
        // The program must be in use. The mask 5, binary 101, sends a count of 2 and the indices 0
        // and 2. Indices refer to the camera's block, so the same mask needs no new uniforms even
        // for another camera.
        auto sendLocals = [&](LitProgram& p, unsigned mask) {
            if (mask == p.localsSent) return;
            p.localsSent = mask;
            std::array<GLint, kMaxLocalLights> index{};
            int n = 0;
            for (std::size_t i = 0; i < locals.size(); ++i)
                if (mask & (1u << i)) index[n++] = (GLint)i;
            glUniform1i(p.u.localCount, n);
            if (n > 0) glUniform1iv(p.u.localIndex, n, index.data());
        };
        // Tracked from scratch for each camera, since the shadow pass, particles and UI change the
        // GL state in between.
        const LitProgram* bound = nullptr;
        GLuint boundTex = ~0u;
        auto use = [&](LitProgram& p) {
            if (&p == bound) return;
            bound = &p;
            ++RenderCounts::stateChanges;
            glUseProgram(p.id);
            if (!p.samplersSet) {
                p.samplersSet = true;
                glUniform1i(p.u.baseMap, 0);
                glUniform1i(p.u.shadowMap, 1);
            }
        };
        // The shadow map goes on unit 1, then unit 0 is made active again, so textures uploaded
        // while the list is built do not replace it.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTex : 0);
        glActiveTexture(GL_TEXTURE0);

        // Every slot to draw, with its row. Opaque slots are then drawn
        // grouped by program, mesh and texture, a group's objects in one
        // call; see-through ones after them far to near.
        std::vector<Pending>& transparent = pending;
        auto add = [&](const DrawItem& it, int slot, const KeptSlot& s, unsigned lights) {
            LitProgram& program = LitFor(s.variant);
            const int part = std::min<int>(slot, (int)it.mesh->parts.size() - 1);
            const GLuint texture = s.textured ? TextureFor(s.texture.lock()) : white;
            // Unlit slots always get an empty light mask, so differing lights around them do not
            // split them into more draws.
            draws.push_back({&program, it.mesh, part, texture, s.unlit ? 0u : lights, it.flipped, s.unlit});
            rows.push_back({it.model, it.normalMat, s.baseColor, s.emissionMetallic, s.smoothDirtDeform});
        };
        // Fresh: every slot resolved and sorted anew, as the check of the kept way.
        auto build = [&](bool fresh) {
            draws.clear();
            rows.clear();
            transparent.clear();
            freshSlots.clear();
            std::vector<KeptSlot>& pool = fresh ? freshSlots : keptSlots;
            for (std::size_t i = 0; i < items.size(); ++i) {
                DrawItem& it = items[i];
                if (!cam.DrawsLayer(it.layer)) continue;
                if (!SphereVisible(planes, it.center, it.radius)) continue;
                const auto parts = (std::uint32_t)it.mesh->parts.size();
                if (parts == 0) continue;
                it.renderer->isVisible = true;
                // The renderer is noted once even if several cameras see it, so that ForgetShown
                // can reset it before the next frame.
                if (!it.shown) {
                    it.shown = true;
                    shownItems.push_back((int)i);
                }
                if (!it.normalReady) {
                    // The inverse transpose keeps normals perpendicular to surfaces under uneven
                    // scaling. It is made on first sight and kept until Place runs again.
                    it.normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
                    it.normalReady = true;
                }
                std::uint32_t first = 0, count = 0;
                if (fresh) {
                    first = (std::uint32_t)pool.size();
                    AppendSlots(*it.renderer, parts, true, pool);
                    count = (std::uint32_t)pool.size() - first;
                } else {
                    KeptSlotsOf(i, parts, first, count);
                }
                // The same lights reach every slot of an object: found once.
                bool lightsFound = false;
                unsigned lights = 0;
                for (std::uint32_t slot = 0; slot < count; ++slot) {
                    const KeptSlot& s = pool[first + slot];
                    if (s.transparent) {
                        transparent.push_back({&it, (int)slot, glm::length(it.center - camPos), first + slot});
                        continue;
                    }
                    if (!s.unlit && !lightsFound) {
                        lights = lightsOf(it);
                        lightsFound = true;
                    }
                    add(it, (int)slot, s, lights);
                }
            }
            const std::size_t opaque = draws.size();
            // Distances are those of the objects' centres, so the slots of one object have equal
            // ones.
            std::sort(transparent.begin(), transparent.end(),
                      [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
            for (const Pending& p : transparent) {
                const KeptSlot& s = pool[p.kept];
                add(*p.item, p.slot, s, s.unlit ? 0u : lightsOf(*p.item));
            }
            // The opaque slots by their state, in the order they came within each:
            // the software driver copies its whole fragment state on every change
            // of program, texture or uniform, and far less on a change of mesh.
            // Programs differ by id (a variant that failed to build is never
            // used), so ordering by id is ordering by program.
            keys.resize(opaque);
            for (std::uint32_t i = 0; i < opaque; ++i) {
                const Draw& d = draws[i];
                // Each pair is packed with the first value in the high 32 bits, so comparing one
                // number compares the first and then the second. Program 3 with texture 7 comes
                // after program 2 with any texture.
                keys[i] = {(std::uint64_t)d.program->id << 32 | d.texture, (std::uint64_t)d.lights << 32 | d.flipped,
                           (std::uint64_t)d.mesh->vao << 32 | (std::uint32_t)d.part, i};
            }
            SortMemo* memo = fresh ? nullptr : &SortMemoFor(cam);
            order.resize(draws.size());
            if (memo && SameKeys(memo->keys, keys)) {
                std::copy(memo->order.begin(), memo->order.end(), order.begin());
            } else {
                if (memo) memo->keys = keys;
                std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
                    if (a.programTexture != b.programTexture) return a.programTexture < b.programTexture;
                    if (a.lightsFlipped != b.lightsFlipped) return a.lightsFlipped < b.lightsFlipped;
                    if (a.meshPart != b.meshPart) return a.meshPart < b.meshPart;
                    // The index decides ties, so the order is the same on each run although
                    // std::sort is not stable.
                    return a.index < b.index;
                });
                for (std::uint32_t i = 0; i < opaque; ++i) order[i] = keys[i].index;
                if (memo) memo->order.assign(order.begin(), order.begin() + (std::ptrdiff_t)opaque);
            }
            // See-through slots were added far to near already and keep that order.
            for (std::uint32_t i = (std::uint32_t)opaque; i < order.size(); ++i) order[i] = i;
            return opaque;
        };
        std::size_t opaque = build(false);
        if (GlRenderer::checkKeptSurfaces) {
            // Compare with what the same frame draws with nothing kept.
            checkDraws = draws;
            checkRows = rows;
            checkOrder = order;
            const std::size_t freshOpaque = build(true);
            bool same = freshOpaque == opaque && checkDraws.size() == draws.size() && checkOrder == order &&
                        checkRows.size() == rows.size() &&
                        std::memcmp(checkRows.data(), rows.data(), rows.size() * sizeof(ObjectRow)) == 0;
            for (std::size_t i = 0; same && i < draws.size(); ++i) {
                const Draw &a = checkDraws[i], &b = draws[i];
                same = a.program == b.program && a.mesh == b.mesh && a.part == b.part && a.texture == b.texture &&
                       a.lights == b.lights && a.flipped == b.flipped && a.unlit == b.unlit;
            }
            ++GlRenderer::keptSurfacesChecked;
            if (!same) ++GlRenderer::keptSurfacesDiffered;
            // The second build has replaced draws, rows and order, so the frame goes on with the
            // fresh result.
            opaque = freshOpaque;
        }
        auto sameCall = [](const Draw& a, const Draw& b) {
            return a.program == b.program && a.mesh == b.mesh && a.part == b.part && a.texture == b.texture &&
                   a.lights == b.lights && a.flipped == b.flipped && a.unlit == b.unlit;
        };
        sortedRows.resize(rows.size());
        // The rows are copied into drawing order, so each group is one unbroken stretch of the
        // buffer and its instances read the right values.
        for (std::size_t i = 0; i < order.size(); ++i) sortedRows[i] = rows[order[i]];
        if (!rowBuffer) glGenBuffers(1, &rowBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, rowBuffer);
        // New storage for every camera, as for its block above.
        glBufferData(GL_ARRAY_BUFFER, sortedRows.size() * sizeof(ObjectRow), sortedRows.data(), GL_STREAM_DRAW);
        // Made on the first use of a target as a texture, a target leaves the
        // window's framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        GLint frontFace = -1;
        for (std::size_t i = 0; i < order.size();) {
            const Draw& d = draws[order[i]];
            const bool seeThrough = i >= opaque;
            // The group grows while the next slot needs the same program, mesh part, texture,
            // lights, facing and shading. Opaque groups stop at the opaque count, so none reaches
            // into the blended part.
            std::size_t end = i + 1;
            // See-through slots join only their neighbours, so they stay far to near.
            while (end < (seeThrough ? order.size() : opaque) && sameCall(draws[order[end]], d)) ++end;
            if (seeThrough && i == opaque) {
                // Switched on once, at the first see-through slot. Depth is still tested but no
                // longer written, so such surfaces do not cut out what is drawn after them. Alpha
                // is blended with its own factors, so a transparent target collects coverage.
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            LitProgram& program = *d.program;
            use(program);
            if (!d.unlit) sendLocals(program, d.lights);
            if (program.transparentSent != (int)seeThrough) {
                program.transparentSent = (int)seeThrough;
                glUniform1i(program.u.transparent, (int)seeThrough);
            }
            if (d.texture != boundTex) {
                boundTex = d.texture;
                ++RenderCounts::stateChanges;
                glBindTexture(GL_TEXTURE_2D, d.texture);
            }
            // Meshes are wound clockwise as seen from the front; a mirrored object appears the
            // other way round and would lose its visible side to culling.
            const GLint face = d.flipped ? GL_CCW : GL_CW;
            if (face != frontFace) {
                frontFace = face;
                glFrontFace(face);
            }
            glBindVertexArray(d.mesh->vao);
            PointLitRows(i * sizeof(ObjectRow));
            ++RenderCounts::stateChanges;
            const auto [first, count] = d.mesh->parts[d.part];
            const auto n = (GLsizei)(end - i);
            // The offset is in bytes, four per index. A part of 36 indices drawn for 10 objects is
            // one call and adds 120 triangles to the statistics.
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, (void*)(std::uintptr_t)(first * 4), n);
            ++RenderCounts::drawCalls;
            RenderCounts::instances += n;
            ++st.drawCalls;
            st.triangles += (long)(count / 3) * n;
            i = end;
        }
        if (order.size() > opaque) {
            // Depth writing has to be on again, or the next camera's passes would not fill their
            // depth buffers.
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glFrontFace(GL_CCW);
        // Particles come after the see-through slots, with the camera's framebuffer and viewport
        // still set.
        st.drawCalls += particles.Draw(cam);
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        ++st.cameras;
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // GL objects die with the context; the backend destroys the context right after.
}

bool GlRenderer::Init() {
#if defined(__GLIBC__)
    // A software GL driver takes and frees large blocks for every frame's
    // draws. Handed back to the kernel each time, they come back as page
    // faults on the next frame, a third of the main thread's time with a
    // full lot, so the heap keeps what it has had.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    Impl& m = *impl_;
    m.depth = LinkProgram(kDepthVs, kDepthFs, "depth");
    m.blit = LinkProgram(kBlitVs, kBlitFs, "blit");
    // These three programs are required, and failing here makes the backend's Init fail. Other lit
    // variants are built when first needed.
    if (!m.LitFor(0).id || !m.depth || !m.blit) return false;
    // Effects are optional: without them the scene still draws.
    if (!m.particles.Init()) Debug::LogWarning("particle shaders failed; effects are not drawn");
    m.blitScene = glGetUniformLocation(m.blit, "uScene");
    m.blitGlow = glGetUniformLocation(m.blit, "uGlow[0]");
    m.blitBloom = glGetUniformLocation(m.blit, "uBloom");
    m.blitThreshold = glGetUniformLocation(m.blit, "uThreshold");
    // A core profile context does not draw without a vertex array bound, even when the shader
    // reads no attributes.
    glGenVertexArrays(1, &m.emptyVao);
    glGenTextures(1, &m.white);
    glBindTexture(GL_TEXTURE_2D, m.white);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default filter expects mip levels; with one level only, the texture would be incomplete
    // and read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Draws a whole frame into the window's back buffer without swapping. notify tells whether the
// camera callbacks run; captures turn them off. The picture is first drawn at the render scale, so
// 1920x1080 at 0.75 is drawn at 1440x810, and the last pass stretches it to the window.
void GlRenderer::RenderScene(int width, int height, bool notify) {
    Impl& m = *impl_;
    stats_ = {};
    m.GatherItems();
    // A copy of the list, so both loops keep their place if a callback adds a camera.
    std::vector<Camera*> cams = Camera::allCameras();
    float scale = QualitySettings::effectiveRenderScale();
    int sw = std::max(1, (int)std::lround(width * scale)), sh = std::max(1, (int)std::lround(height * scale));
    PostProcessValues post = PostProcessValues::Gather();
    bool bloom = post.bloomIntensity > 0.0f;
    EnsureTarget(m.scene, sw, sh, false);

    // Cameras drawing into textures go first so the screen cameras can show them.
    for (Camera* c : cams) {
        if (!c->targetTexture) continue;
        if (notify) RenderPipelineManager::beginCameraRendering.Invoke(c);
        Target& t = m.TargetFor(c->targetTexture);
        m.DrawCamera(*c, t.fbo, 0, 0, t.w, t.h, true, stats_);
        c->targetTexture->MarkRendered();
        // The new picture exists only on the GPU; the flag marks the texture's own pixels as
        // older.
        c->targetTexture->gpuNewer = true;
        if (notify) RenderPipelineManager::endCameraRendering.Invoke(c);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.scene.fbo);
    glViewport(0, 0, sw, sh);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : cams) {
        if (c->targetTexture) continue;
        // The camera's rectangle is given in fractions of the screen, so it is scaled by the size
        // of the scene target and not of the window.
        int vx = (int)std::lround(c->rect.x * sw), vy = (int)std::lround(c->rect.y * sh);
        int vw = std::max(1, (int)std::lround(c->rect.width * sw)), vh = std::max(1, (int)std::lround(c->rect.height * sh));
        if (notify) RenderPipelineManager::beginCameraRendering.Invoke(c);
        m.DrawCamera(*c, m.scene.fbo, vx, vy, vw, vh, false, stats_);
        // Reading the pixels back makes the CPU wait for the GPU, so it is done only when someone
        // listens.
        if (notify && RenderPipelineManager::endCameraRendering.IsSet()) {
            // Listeners read the frame so far (without the overlay UI) through ReadPixels.
            m.ReadSceneAtScreenSize(width, height, ScreenCapture::lastFrame);
            RenderPipelineManager::endCameraRendering.Invoke(c);
        }
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (bloom) m.DownsampleForGlow();
    // Units 1 to 3 take the eighth, sixteenth and 32nd of the scene. Without bloom they get the
    // white texture, which the shader does not read because uBloom is then 0.
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE1 + i);
        glBindTexture(GL_TEXTURE_2D, bloom ? m.glow[2 + i].color : m.white);
    }
    // From here on drawing goes to the window. It stays bound at the end, so the UI can draw
    // straight over the picture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glUseProgram(m.blit);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.scene.color);
    glUniform1i(m.blitScene, 0);
    const GLint units[3] = {1, 2, 3};
    glUniform1iv(m.blitGlow, 3, units);
    glUniform1f(m.blitBloom, post.bloomIntensity * 0.5f);
    glUniform1f(m.blitThreshold, std::clamp(post.bloomThreshold, 0.0f, 0.95f));
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Draws a camera at once, outside the frame, and copies the result to the texture's own pixels.
// They are then as new as the target, hence gpuNewer is false. Callbacks are not run, and the
// draws are left out of the frame's statistics.
void GlRenderer::RenderCameraToTarget(Camera& cam) {
    if (!cam.targetTexture) return;
    Impl& m = *impl_;
    m.GatherItems();
    Target& t = m.TargetFor(cam.targetTexture);
    FrameStats st;
    m.DrawCamera(cam, t.fbo, 0, 0, t.w, t.h, true, st);
    PixelBuffer& px = cam.targetTexture->pixels();
    px.Resize(t.w, t.h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, px.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    cam.targetTexture->MarkRendered();
    cam.targetTexture->gpuNewer = false;
}

// Clears the target and leaves it bound for the caller to draw into; UnbindTarget must follow. On
// false nothing was bound, so the caller must not draw.
bool GlRenderer::BindTarget(const std::shared_ptr<RenderTexture>& rt, const Color& clear) {
    if (!rt || rt->width() <= 0 || rt->height() <= 0) return false;
    Target& t = impl_->TargetFor(rt);
    if (!t.fbo) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.w, t.h);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void GlRenderer::UnbindTarget(RenderTexture& rt) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rt.MarkRendered();
    rt.gpuNewer = true;
}

// Copies what the target holds now without drawing the camera again. A texture that has no target
// yet keeps its pixels unchanged.
void GlRenderer::ReadTarget(RenderTexture& rt) {
    auto it = impl_->targets.find(&rt);
    if (it == impl_->targets.end() || !it->second.fbo) return;
    Target& t = it->second;
    PixelBuffer& px = rt.pixels();
    px.Resize(t.w, t.h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, px.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::ReadScreen(int width, int height, PixelBuffer& out) {
    out.Resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer's contents are undefined after a swap, so this must run before it.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    for (auto& p : out.pixels) p.a = 255;  // the window has no meaningful alpha
}

// Null gives 0 here, while a texture without pixels gives the white one.
unsigned GlRenderer::TextureId(const std::shared_ptr<Texture>& tex) { return tex ? impl_->TextureFor(tex) : 0; }

std::uint64_t GlRenderer::textureChanges() const { return impl_->textureChanges; }

// Makes the target if needed and returns its framebuffer without binding it. The caller does not
// own the name, and it becomes invalid when the texture's size changes or the texture goes away.
unsigned GlRenderer::TargetFramebuffer(const std::shared_ptr<RenderTexture>& rt) {
    if (!rt || rt->width() <= 0 || rt->height() <= 0) return 0;
    return impl_->TargetFor(rt).fbo;
}

// True for images this renderer draws into, as opposed to uploaded textures. The map is searched
// one by one, as it is keyed by texture and not by GL name.
bool GlRenderer::IsTargetTexture(unsigned id) const {
    if (id == 0) return false;
    if (id == impl_->scene.color || id == impl_->capture.color) return true;
    for (const auto& [rt, t] : impl_->targets)
        if (t.color == id) return true;
    return false;
}

// Must run with the context current. Mesh entries go first, because each holds a reference to its
// GPU copy; after that, a count of one means the geometry map alone still holds it. Two meshes
// sharing a copy keep it until both are gone or changed.
void GlRenderer::Collect() {
    Impl& m = *impl_;
    for (auto it = m.meshes.begin(); it != m.meshes.end();) {
        if (it->second.source.expired())
            it = m.meshes.erase(it);
        else
            ++it;
    }
    // A copy no mesh draws with any more (gone, or changed since).
    for (auto it = m.geometry.begin(); it != m.geometry.end();) {
        auto& same = it->second;
        for (auto g = same.begin(); g != same.end();) {
            if (g->use_count() == 1) {
                DeleteGpuMesh(**g);
                g = same.erase(g);
            } else {
                ++g;
            }
        }
        it = same.empty() ? m.geometry.erase(it) : std::next(it);
    }
    for (auto it = m.textures.begin(); it != m.textures.end();) {
        if (it->second.source.expired()) {
            ++m.textureChanges;  // its name may be given to another texture
            glDeleteTextures(1, &it->second.id);
            it = m.textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m.targets.begin(); it != m.targets.end();) {
        if (it->second.source.expired()) {
            ++m.textureChanges;
            DestroyTarget(it->second);
            it = m.targets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::desktop
