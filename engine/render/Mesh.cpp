/*
 * Builds triangle meshes in code and keeps the boxes that enclose them. Each primitive appends
 * vertices and quads through one Builder, either directly or by way of Revolve and Disc, and then
 * hands the mesh to Finish. Finish needs the normals in place, because it turns each triangle to
 * agree with them, and it ends in MarkChanged, which bumps the revision and measures the bounds.
 * Vertex positions therefore have to be final before Finish runs.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Stores the box as centre and half size: corners (0,0,0) and (4,2,2) give centre (2,1,1) and
// extents (2,1,1). Each component of mn must not exceed that of mx, or the extents turn negative.
void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    center = (glm::vec3(mn) + glm::vec3(mx)) * 0.5f;
    extents = (glm::vec3(mx) - glm::vec3(mn)) * 0.5f;
}

// Grows from whatever the box already covers, so a fresh box at the origin keeps the origin
// inside.
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(glm::min(glm::vec3(min()), glm::vec3(p)), glm::max(glm::vec3(max()), glm::vec3(p))); }

// Two opposite corners are enough, since both boxes are axis-aligned.
void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
}

// Faces count as inside, so a box of zero size still contains its own centre.
bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
}

// A negative slot is ignored and leaves the revision alone. Slots skipped over are created empty:
// setting slot 2 on a one-slot mesh also adds an empty slot 1. Indices are stored unchecked and
// must stay below vertices.size().
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if ((int)subMeshes.size() <= subMesh) subMeshes.resize(subMesh + 1);
    subMeshes[subMesh] = std::move(indices);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    glm::vec3 mn = vertices[0], mx = vertices[0];
    for (const auto& v : vertices) {
        mn = glm::min(mn, glm::vec3(v));
        mx = glm::max(mx, glm::vec3(v));
    }
    bounds_.SetMinMax(mn, mx);
}

// Sums face normals per vertex index and normalises the sums. Vertices that share a position but
// not an index stay separate, which preserves hard edges.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> acc(vertices.size(), glm::vec3(0.0f));
    for (const auto& sm : subMeshes)
        for (std::size_t i = 0; i + 2 < sm.size(); i += 3) {
            glm::vec3 a = vertices[sm[i]], b = vertices[sm[i + 1]], c = vertices[sm[i + 2]];
            // Left unnormalised on purpose: its length is twice the triangle's area, so large
            // triangles weigh more and degenerate ones add nothing.
            glm::vec3 n = glm::cross(b - a, c - a);
            acc[sm[i]] += n;
            acc[sm[i + 1]] += n;
            acc[sm[i + 2]] += n;
        }
    normals.resize(vertices.size());
    for (std::size_t i = 0; i < acc.size(); ++i) {
        float len = glm::length(acc[i]);
        // A vertex no triangle uses, or whose face normals cancel out, gets straight up instead of
        // a division by zero.
        normals[i] = len > 0 ? acc[i] / len : glm::vec3(0, 1, 0);
    }
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends to the three vertex arrays together so they stay parallel, and writes triangles to
// sub-mesh 0, which a new Mesh already has.
struct Builder {
    Mesh& m;
    std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return (std::uint32_t)m.vertices.size() - 1;
    }
    // Winding is settled in Finish from the normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        auto& t = m.subMeshes[0];
        t.push_back(a);
        t.push_back(c);
        t.push_back(b);
    }
    // Quad a-b-c-d, corners in order around the edge.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// A lat-long grid around the Y axis. `profile(v)` gives (radius, y, normal radial, normal y)
// for v in [0, 1] from bottom to top; duplicated seam vertices keep UVs clean.
template <class F>
void Revolve(Builder& b, int segments, int rows, F profile) {
    // Offsetting by the vertices already present lets several shapes share one mesh, as the
    // cylinder's wall and discs do.
    std::uint32_t base = (std::uint32_t)b.m.vertices.size();
    for (int r = 0; r <= rows; ++r) {
        float v = (float)r / rows;
        glm::vec4 pr = profile(v);
        // Runs to segments inclusive: the last column repeats the first position with u = 1
        // instead of 0. With 24 segments and 16 rows that makes 25 * 17 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            float u = (float)s / segments;
            float a = u * 2 * kPi;
            float cx = std::cos(a), cz = std::sin(a);
            glm::vec3 n(cx * pr.z, pr.w, cz * pr.z);
            float nl = glm::length(n);
            b.Add({cx * pr.x, pr.y, cz * pr.x}, nl > 0 ? n / nl : glm::vec3(0, pr.w >= 0 ? 1 : -1, 0), {u, v});
        }
    }
    int stride = segments + 1;
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // The corners of one cell, i0 and i1 on the lower row, i3 and i2 above them. With 24
            // segments the stride is 25, so the first cell is 0, 1, 26, 25.
            std::uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride + 1, i3 = i0 + stride;
            b.Quad(i0, i3, i2, i1);
        }
}

void Disc(Builder& b, float radius, float y, bool up, int segments) {
    glm::vec3 n(0, up ? 1.f : -1.f, 0);
    // The disc adds its own centre and rim vertices, so its flat normal never blends with a wall
    // that meets it at the same edge.
    std::uint32_t c = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = (std::uint32_t)b.m.vertices.size();
    for (int s = 0; s <= segments; ++s) {
        float a = (float)s / segments * 2 * kPi;
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        if (up)
            b.Tri(c, first + s + 1, first + s);
        else
            b.Tri(c, first + s, first + s + 1);
    }
}

// Makes every triangle face the way its vertex normals point.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    for (auto& t : m->subMeshes)
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            glm::vec3 a = m->vertices[t[i]], b = m->vertices[t[i + 1]], c = m->vertices[t[i + 2]];
            glm::vec3 n = glm::vec3(m->normals[t[i]]) + glm::vec3(m->normals[t[i + 1]]) + glm::vec3(m->normals[t[i + 2]]);
            // Only the sign matters, so the summed normals need no normalising. A zero-area
            // triangle gives 0 and is left as it is.
            if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(t[i + 1], t[i + 2]);
        }
    m->name = name;
    m->MarkChanged();
    return m;
}

}  // namespace

// Every face has four vertices of its own, 24 in total, so each corner carries three flat normals.
std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    glm::vec3 h = glm::vec3(size) * 0.5f;
    // Each face: its normal and two in-plane axes.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // The products are per component: size (2,4,6) gives h = (1,2,3), so the +Y face is
        // centred at (0,2,0) with corners at x = ±1, z = ±3.
        glm::vec3 c = f.n * h;
        glm::vec3 du = f.u * h, dv = f.v * h;
        std::uint32_t a = b.Add(c - du - dv, f.n, {0, 0});
        std::uint32_t bb = b.Add(c + du - dv, f.n, {1, 0});
        std::uint32_t cc = b.Add(c + du + dv, f.n, {1, 1});
        std::uint32_t d = b.Add(c - du + dv, f.n, {0, 1});
        b.Quad(a, bb, cc, d);  // Finish fixes the winding
    }
    return Finish(m, "Box");
}

std::shared_ptr<Mesh> Mesh::CreateRoundedBox(const Vector3& size, float radius, int segments) {
    glm::vec3 h = glm::vec3(size) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    if (radius <= 0.0f) return CreateBox(size);
    // A sphere grid whose vertices are pushed out to the nearest inner box
    // corner. No vertex sits on an axis plane, so the quads that straddle one
    // stretch into the flat faces.
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    glm::vec3 inner = h - glm::vec3(radius);
    // An odd row count keeps rings off the equator: 4 segments give 9 rows, and the middle rings
    // lie at -10 and +10 degrees. The half step in theta does the same for the columns, which
    // start at 11.25 degrees.
    int seg = segments * 4, rows = segments * 2 + 1;
    auto sgn = [](float v) { return v > 1e-6f ? 1.0f : (v < -1e-6f ? -1.0f : 0.0f); };
    for (int r = 0; r <= rows; ++r) {
        float phi = (float)r / rows * kPi - kPi / 2;
        for (int s = 0; s <= seg; ++s) {
            float theta = ((float)s + 0.5f) / seg * 2 * kPi;
            glm::vec3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
            // At the poles x and z are exactly 0, so sgn drops those corner offsets and the whole
            // ring gathers at the centre of the top or bottom face.
            if (r == 0 || r == rows) n = glm::vec3(0, r == 0 ? -1.f : 1.f, 0);
            glm::vec3 off(sgn(n.x) * inner.x, sgn(n.y) * inner.y, sgn(n.z) * inner.z);
            b.Add(off + n * radius, n, {(float)s / seg, (float)r / rows});
        }
    }
    int stride = seg + 1;
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < seg; ++s) {
            std::uint32_t i0 = r * stride + s, i1 = i0 + 1, i2 = i0 + stride + 1, i3 = i0 + stride;
            b.Quad(i0, i3, i2, i1);
        }
    // No vertex sits exactly on an axis, so stretch the few percent back to the full size.
    glm::vec3 reach(0.0f);
    for (auto& v : m->vertices) reach = glm::max(reach, glm::abs(glm::vec3(v)));
    // For a 2-unit cube with radius 0.25 and 4 segments, x reaches only about 0.991, so k.x is
    // about 1.009, while the poles already reach 1 in y.
    glm::vec3 k = h / glm::max(reach, glm::vec3(1e-6f));
    for (auto& v : m->vertices) v = glm::vec3(v) * k;
    return Finish(m, "RoundedBox");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float hh = height * 0.5f;
    // With a single row v is only 0 or 1, the bottom and top rims; the normal is purely radial.
    Revolve(b, segments, 1, [&](float v) { return glm::vec4(radius, -hh + v * height, 1, 0); });
    Disc(b, radius, hh, true, segments);
    Disc(b, radius, -hh, false, segments);
    return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    // At least two rings, since with one both rows would be poles and enclose nothing.
    rings = std::max(2, rings);
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    Revolve(b, segments, rings, [&](float v) {
        float phi = v * kPi - kPi / 2;
        return glm::vec4(std::cos(phi) * radius, std::sin(phi) * radius, std::cos(phi), std::sin(phi));
    });
    return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int segments) {
    segments = std::max(3, segments);
    // A height below the two caps is raised to fit them, so half never goes negative and the
    // shortest capsule is a sphere.
    height = std::max(height, radius * 2);
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float half = height * 0.5f - radius;
    int capRows = std::max(2, segments / 4);
    int rows = capRows * 2 + 1;
    Revolve(b, segments, rows, [&](float v) {
        // Recovers the row number from v; rounding guards against a product just below a whole
        // number. With 24 segments there are 6 cap rows and 13 rows: row 6 ends the lower cap at
        // -half, row 7 starts the upper one at +half, and the band between them is the straight
        // wall.
        int r = (int)std::lround(v * rows);
        if (r <= capRows) {
            float phi = (float)r / capRows * (kPi / 2) - kPi / 2;
            return glm::vec4(std::cos(phi) * radius, -half + std::sin(phi) * radius, std::cos(phi), std::sin(phi));
        }
        float phi = (float)(r - capRows - 1) / capRows * (kPi / 2);
        return glm::vec4(std::cos(phi) * radius, half + std::sin(phi) * radius, std::cos(phi), std::sin(phi));
    });
    return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    int n = subdivisions;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = (float)x / n, v = (float)z / n;
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // One row holds n + 1 vertices; with n = 1 the only cell is 0, 1, 3, 2.
            std::uint32_t i0 = z * (n + 1) + x, i1 = i0 + 1, i2 = i0 + n + 2, i3 = i0 + n + 1;
            b.Quad(i0, i3, i2, i1);
        }
    return Finish(m, "Plane");
}

}  // namespace engine
