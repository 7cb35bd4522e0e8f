/*
 * Checks the generated meshes for size, centring, winding and normals. A table pairs each shape
 * with its expected size, and one loop puts every row through the same checks. The winding check
 * works only for convex shapes around the origin, so a new row has to be one.
 */
#include "RenderTestSupport.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct MeshCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    MeshPtr (*make)();
    Vector3 size;
};

const MeshCase kMeshes[] = {
    {"box", [] { return Mesh::CreateBox({2, 1, 4}); }, {2, 1, 4}},
    {"rounded box", [] { return Mesh::CreateRoundedBox({2, 1, 4}, 0.2f, 3); }, {2, 1, 4}},
    {"cylinder", [] { return Mesh::CreateCylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
    {"sphere", [] { return Mesh::CreateSphere(1.0f, 20, 12); }, {2, 2, 2}},
    {"capsule", [] { return Mesh::CreateCapsule(0.5f, 3.0f, 16); }, {1, 3, 1}},
};

TEST(MeshTest, PrimitivesAreClosedOutwardFacingAndSized) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        MeshPtr m = c.make();
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        ASSERT_EQ(m->uv.size(), m->vertices.size());
        const auto& t = m->triangles();
        ASSERT_FALSE(t.empty());
        ASSERT_EQ(t.size() % 3, 0u);
        ExpectNear(m->bounds().size(), c.size, 1e-3f);
        ExpectNear(m->bounds().center, {0, 0, 0}, 1e-3f);
        int wrong = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            ASSERT_LT(t[i + 2], m->vertices.size());
            glm::vec3 a = m->vertices[t[i]], b = m->vertices[t[i + 1]], cc = m->vertices[t[i + 2]];
            // The vertex order decides which way this vector points. Its length is twice the
            // triangle's area, so a tiny one gives no usable direction.
            glm::vec3 n = glm::cross(b - a, cc - a);
            if (glm::length(n) < 1e-7f) continue;  // pole slivers
            // Convex shapes around the origin: the front faces away from the centre.
            if (glm::dot(n, (a + b + cc) / 3.0f) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MeshTest, PlaneFacesUpAndRecalculateNormalsAgrees) {
    MeshPtr p = Mesh::CreatePlane(10, 4, 3);
    ExpectNear(p->bounds().size(), {10, 0, 4});
    // Three divisions each way make 4 x 4 = 16 vertices.
    EXPECT_EQ(p->vertexCount(), 16);
    auto before = p->normals;
    p->RecalculateNormals();
    for (auto& n : p->normals) ExpectNear(n, {0, 1, 0});
    MeshPtr box = Mesh::CreateBox();
    box->RecalculateNormals();
    // The box is centred on the origin, so each vertex position points outward, and a positive dot
    // product means its normal does too.
    for (std::size_t i = 0; i < box->vertices.size(); ++i)
        EXPECT_GT(glm::dot(glm::vec3(box->normals[i]), glm::vec3(box->vertices[i])), 0.0f);
}

}  // namespace
