/*
 * Collects the live particles and trail points from the component index, turns them into vertex
 * data on the CPU and draws them with two small shader programs. Init links the programs and
 * records the buffer layouts; it has to succeed before Draw has anything to work with. Draw
 * refills the batches, draws the ribbons first, then one instanced call per material with
 * particles. Batches, buffers and uniform locations live in Impl and are reused from call to call.
 */
#include "engine/backend/desktop/ParticleDrawer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/desktop/GlShaders.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Particles.h"

namespace engine::desktop {

namespace {

// Corners run from -0.5 to 0.5, so a size of 2 puts an edge 1 unit from the centre. vUv is
// stretched to -1..1, which lets the fragment stage cut a unit circle.
const char* kBillboardVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec3 p = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
    gl_Position = uViewProj * vec4(p, 1.0);
    vColor = aColor;
    vUv = aCorner * 2.0;
}
)";

// Round, soft-edged puffs.
const char* kBillboardFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform vec4 uTint;
out vec4 oColor;
void main() {
    float r = dot(vUv, vUv);
    if (r > 1.0) discard;
    oColor = vColor * uTint;
    oColor.a *= 1.0 - r;
}
)";

// Ribbon corners arrive in world space, already widened on the CPU, so only the camera matrix is
// applied.
const char* kRibbonVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vColor = aColor;
}
)";

const char* kRibbonFs = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";


// Uploaded as raw bytes: field order and size must match attributes 1 and 2 set up in Init, the
// colour starting four floats in.
struct Instance {
    float x, y, z, size;
    float r, g, b, a;
};
// Also raw vertex data, with the colour three floats in.
struct RibbonVertex {
    float x, y, z;
    float r, g, b, a;
};

}  // namespace

struct ParticleDrawer::Impl {
    GLuint billboard = 0, ribbon = 0;
    GLint bViewProj = -1, bRight = -1, bUp = -1, bTint = -1, rViewProj = -1;
    GLuint quadVao = 0, quadVbo = 0, instanceVbo = 0;
    GLuint ribbonVao = 0, ribbonVbo = 0;
    // Keyed by address without owning the material. A key is dereferenced only when its list was
    // filled in the same Draw.
    std::map<const ParticleMaterial*, std::vector<Instance>> batches;
    std::vector<RibbonVertex> ribbonVerts;
    // Stands in for emitters without a material, so they share one batch.
    ParticleMaterial plain;
};

ParticleDrawer::ParticleDrawer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
ParticleDrawer::~ParticleDrawer() = default;

bool ParticleDrawer::Init() {
    Impl& m = *impl_;
    m.billboard = LinkProgram(kBillboardVs, kBillboardFs, "particle");
    m.ribbon = LinkProgram(kRibbonVs, kRibbonFs, "trail");
    if (!m.billboard || !m.ribbon) return false;
    m.bViewProj = glGetUniformLocation(m.billboard, "uViewProj");
    m.bRight = glGetUniformLocation(m.billboard, "uRight");
    m.bUp = glGetUniformLocation(m.billboard, "uUp");
    m.bTint = glGetUniformLocation(m.billboard, "uTint");
    m.rViewProj = glGetUniformLocation(m.ribbon, "uViewProj");

    // Two triangles making one quad, six corners in all.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &m.quadVao);
    glBindVertexArray(m.quadVao);
    glGenBuffers(1, &m.quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &m.instanceVbo);
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must
    // be bound before attributes 1 and 2 are described.
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    // Advances once per instance, while the corner attribute still advances per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &m.ribbonVao);
    glBindVertexArray(m.ribbonVao);
    glGenBuffers(1, &m.ribbonVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.ribbonVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

int ParticleDrawer::Draw(const Camera& cam) {
    Impl& m = *impl_;
    if (!m.billboard) return 0;
    auto& index = ComponentIndex::Of(Runtime::Current());
    // Lists are emptied, not removed, so their memory serves again.
    for (auto& [mat, list] : m.batches) list.clear();
    for (ParticleSystem* ps : index.Find<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0 || !ps->worldSpace) continue;
        if (!cam.DrawsLayer(ps->gameObject()->layer)) continue;
        auto& list = m.batches[ps->material ? ps->material.get() : &m.plain];
        const auto& parts = ps->particles();
        for (std::size_t i = 0; i < ps->particleCount(); ++i) {
            const Particle& p = parts[i];
            float a = p.color.a * ParticleSystem::FadeOf(p);
            list.push_back({p.position.x, p.position.y, p.position.z, ps->SizeOf(p), p.color.r, p.color.g, p.color.b, a});
        }
    }
    m.ribbonVerts.clear();
    for (TrailRenderer* tr : index.Find<TrailRenderer>()) {
        if (!tr->isActiveAndEnabled() || !cam.DrawsLayer(tr->gameObject()->layer)) continue;
        const auto& pts = tr->points();
        // Each segment joins a point to the one before it; a trail with fewer than two points
        // draws nothing.
        for (std::size_t i = 1; i < pts.size(); ++i) {
            glm::vec3 a = pts[i - 1].position, b = pts[i].position;
            glm::vec3 dir = b - a;
            dir.y = 0;
            // Once flattened, repeated points or a purely vertical step have almost no length, and
            // normalising them would give NaN.
            if (glm::dot(dir, dir) < 1e-8f) continue;
            // Level and at right angles to the segment: for direction (0,0,1) and width 0.4 it is
            // (-0.2,0,0).
            glm::vec3 side = glm::normalize(glm::vec3(-dir.z, 0, dir.x)) * (tr->width * 0.5f);
            // Each end has its own fade, so alpha runs smoothly along the segment.
            float fa = tr->FadeOf(pts[i - 1]) * tr->color.a, fb = tr->FadeOf(pts[i]) * tr->color.a;
            const Color& c = tr->color;
            RibbonVertex q[4] = {{a.x - side.x, a.y, a.z - side.z, c.r, c.g, c.b, fa},
                                 {a.x + side.x, a.y, a.z + side.z, c.r, c.g, c.b, fa},
                                 {b.x + side.x, b.y, b.z + side.z, c.r, c.g, c.b, fb},
                                 {b.x - side.x, b.y, b.z - side.z, c.r, c.g, c.b, fb}};
            for (int k : {0, 1, 2, 0, 2, 3}) m.ribbonVerts.push_back(q[k]);
        }
    }

    int calls = 0;
    glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are still tested against the scene's depth but write none, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!m.ribbonVerts.empty()) {
        // Marks sit a few centimetres above the road; a small offset keeps them off it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the depth towards the viewer.
        glPolygonOffset(-1.0f, -1.0f);
        // The alpha channel gathers coverage: 0.5 drawn over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m.ribbon);
        glUniformMatrix4fv(m.rViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(m.ribbonVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.ribbonVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.ribbonVerts.size() * sizeof(RibbonVertex)),
                     m.ribbonVerts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m.ribbonVerts.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++calls;
    }
    glUseProgram(m.billboard);
    glUniformMatrix4fv(m.bViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // Spanning each quad with the camera's own axes turns it to face the view.
    glm::vec3 right = cam.transform()->right(), up = cam.transform()->up();
    glUniform3fv(m.bRight, 1, glm::value_ptr(right));
    glUniform3fv(m.bUp, 1, glm::value_ptr(up));
    glBindVertexArray(m.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
    for (auto& [mat, list] : m.batches) {
        if (list.empty()) continue;
        // Additive batches add light and leave the target's alpha untouched.
        if (mat->additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform4f(m.bTint, mat->color.r, mat->color.g, mat->color.b, mat->color.a);
        // One buffer serves every batch; GL keeps the earlier draw's data valid when the store is
        // replaced.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
        ++calls;
    }
    // Materials of emitters gone since: drop their batches.
    std::erase_if(m.batches, [](const auto& kv) { return kv.second.empty(); });
    glBindVertexArray(0);
    // Depth writes must come back on, since glClear obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace engine::desktop
