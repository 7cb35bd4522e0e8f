// A transform keeps its world pose between reads. Whatever moves it or any of
// its parents, what it answers must be exactly (to the bit) what walking the
// parent chain afresh gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Multiplies local matrices from the root down, the parent on the left. It reads only local values
// and parent links, so no kept world value can slip into the expected answer. The order of the
// products matters even where the maths would agree, because another grouping rounds differently.
glm::mat4 FreshMatrix(const Transform* t) {
    glm::mat4 local = TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? FreshMatrix(t->parent()) * local : local;
}
// Composes the rotations themselves, parent first, instead of extracting one from the matrix,
// where scale is mixed in.
Quaternion FreshRotation(const Transform* t) {
    return t->parent() ? Quaternion(FreshRotation(t->parent()) * t->localRotation()) : t->localRotation();
}
// Multiplies scales per component and ignores rotation. With the car scaled to 2, the body's x is
// 2 * 1.1 = 2.2, however either is turned.
Vector3 FreshScale(const Transform* t) {
    return t->parent() ? Vector3(glm::vec3(FreshScale(t->parent())) * glm::vec3(t->localScale())) : t->localScale();
}
// A root answers with its stored position, no matrix involved. For a child, w = 1 lets the
// parent's translation apply; the child's own rotation and scale play no part.
Vector3 FreshPosition(const Transform* t) {
    if (!t->parent()) return t->localPosition();
    return Vector3(FreshMatrix(t->parent()) * glm::vec4(glm::vec3(t->localPosition()), 1.0f));
}

// Compares bytes because == would call 0.0 and -0.0 equal and a NaN different from itself. Use it
// only with types that have no padding bytes.
template <class T>
bool Bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A car with a body, a wheel and its hub, and a lamp post with its lamp.
struct Scene {
    Transform *car, *body, *wheel, *hub, *post, *lamp;
    Scene() {
        car = CreateGameObject("Car")->transform();
        body = CreateGameObject("Body", car)->transform();
        wheel = CreateGameObject("Wheel", body)->transform();
        hub = CreateGameObject("Hub", wheel)->transform();
        post = CreateGameObject("Post")->transform();
        lamp = CreateGameObject("Lamp", post)->transform();
        car->SetPositionAndRotation(Vector3(10.3f, 0.2f, -4.1f), Quaternion::Euler(0, 33.3f, 0));
        body->SetLocalPosition(Vector3(0, 0.45f, 0.1f));
        body->SetLocalRotation(Quaternion::Euler(1.5f, 0, -0.7f));
        // The uneven scale above a turned wheel makes the order of the matrix products matter.
        body->SetLocalScale(Vector3(1.1f, 0.9f, 1.0f));
        wheel->SetLocalPosition(Vector3(0.8f, -0.3f, 1.3f));
        wheel->SetLocalEulerAngles(Vector3(37.0f, 5.0f, 0));
        hub->SetLocalPosition(Vector3(0.05f, 0, 0));
        post->SetPositionAndRotation(Vector3(-3.0f, 0, 7.5f), Quaternion::Euler(0, -71.0f, 0));
        lamp->SetLocalPosition(Vector3(0, 4.2f, 0.6f));
        lamp->SetLocalRotation(Quaternion::Euler(80.0f, 0, 0));
    }
    std::vector<Transform*> All() const { return {car, body, wheel, hub, post, lamp}; }
    // Reads every kept value, so a stale one would be seen after the next change.
    void ReadAll() const {
        for (Transform* t : All()) {
            (void)t->position();
            (void)t->rotation();
            (void)t->lossyScale();
            (void)t->worldToLocalMatrix();
        }
    }
};

// Checks each transform against its own fresh walk. Nothing here sets a pose, so a mismatch comes
// from the change named in the message.
void ExpectFresh(const Scene& s, const std::string& what) {
    for (Transform* t : s.All()) {
        const std::string who = what + ": " + t->gameObject()->name;
        const glm::mat4 world = FreshMatrix(t);
        EXPECT_TRUE(Bits(t->localToWorldMatrix(), world)) << who;
        // The bits agree only if the inverse is taken of the whole world matrix; multiplying
        // inverted local matrices together would round differently.
        EXPECT_TRUE(Bits(t->worldToLocalMatrix(), glm::inverse(world))) << who;
        EXPECT_TRUE(Bits(t->position(), FreshPosition(t))) << who;
        EXPECT_TRUE(Bits(t->rotation(), FreshRotation(t))) << who;
        EXPECT_TRUE(Bits(t->lossyScale(), FreshScale(t))) << who;
        // No component is zero, so each column of the matrix takes part in the result.
        const Vector3 p(0.3f, -1.2f, 2.5f);
        EXPECT_TRUE(Bits(t->TransformPoint(p), Vector3(world * glm::vec4(glm::vec3(p), 1.0f)))) << who;
        EXPECT_TRUE(Bits(t->InverseTransformPoint(p), Vector3(glm::inverse(world) * glm::vec4(glm::vec3(p), 1.0f))))
            << who;
    }
}

class TransformCache : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(TransformCache, EveryReadAfterAnyMoveIsTheFreshWalkToTheBit) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    // Each case gets a new Scene, so none depends on the one before and their order is free.
    const Case cases[] = {
        {"the root moved", [](Scene& s) { s.car->SetPosition(Vector3(11.0f, 0.25f, -3.9f)); }},
        {"the root turned", [](Scene& s) { s.car->SetRotation(Quaternion::Euler(0, 47.0f, 2.0f)); }},
        {"the root scaled", [](Scene& s) { s.car->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }},
        {"the root mirrored", [](Scene& s) { s.car->SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f)); }},
        {"a middle one moved locally", [](Scene& s) { s.body->SetLocalPosition(Vector3(0, 0.5f, 0)); }},
        {"a middle one turned locally", [](Scene& s) { s.body->Rotate(Vector3(0, 0, 3.0f)); }},
        {"a middle one turned in the world", [](Scene& s) { s.body->Rotate(Vector3(0, 15.0f, 0), true); }},
        {"a wheel spun by its angles", [](Scene& s) { s.wheel->SetLocalEulerAngles(Vector3(212.0f, 5.0f, 0)); }},
        {"a child placed in the world", [](Scene& s) {
             s.wheel->SetPositionAndRotation(Vector3(12.0f, 0.3f, -2.0f), Quaternion::Euler(0, 90.0f, 0));
         }},
        {"a child moved along itself", [](Scene& s) { s.hub->Translate(Vector3(0.1f, 0, 0.2f)); }},
        {"a child moved in the world", [](Scene& s) { s.hub->Translate(Vector3(0.1f, 0, 0.2f), true); }},
        {"a child turned about a point", [](Scene& s) { s.wheel->RotateAround(Vector3(10, 0, -4), Vector3::up(), 20); }},
        {"a lamp aimed", [](Scene& s) { s.lamp->LookAt(Vector3(0, 0, 0)); }},
        {"a branch moved to another parent, staying put", [](Scene& s) { s.wheel->SetParent(s.lamp); }},
        {"a branch moved to another parent, keeping its local pose", [](Scene& s) { s.wheel->SetParent(s.post, false); }},
        {"a branch made a root", [](Scene& s) { s.body->SetParent(nullptr); }},
        {"a root put under another", [](Scene& s) { s.post->SetParent(s.hub); }},
        {"the root moved twice with only the leaf read between",
         [](Scene& s) {
             // Reading the hub between the moves brings that leaf up to date, so the second move
             // has to make it stale again, along with the transforms that were not read.
             s.car->SetPosition(Vector3(1, 2, 3));
             (void)s.hub->position();
             s.car->SetRotation(Quaternion::Euler(0, 180.0f, 0));
         }},
        {"a parent moved after its child, before any read",
         [](Scene& s) {
             // The hub is already stale when its grandparent, the body, moves. The wheel between
             // them is not, so the second change still has to reach it.
             s.hub->SetLocalPosition(Vector3(0.2f, 0, 0));
             s.body->SetLocalPosition(Vector3(0, 0.7f, 0));
         }},
        {"a pose set to what it is",
         [](Scene& s) {
             // Writing back a value just read may still alter bits, as angles pass through a
             // conversion. The answers must match whatever local values result.
             s.car->SetPositionAndRotation(s.car->position(), s.car->rotation());
             s.wheel->SetLocalEulerAngles(s.wheel->localEulerAngles());
         }},
        {"a root's zero given its other sign",
         [](Scene& s) {
             s.post->SetPosition(Vector3(0.0f, 0.0f, 7.5f));
             s.ReadAll();
             // The two zeros compare equal with ==, so a setter that skips equal values would keep
             // the old sign. The ReadAll before this makes sure a positive zero was there to be
             // kept.
             s.post->SetPosition(Vector3(-0.0f, 0.0f, 7.5f));
         }},
        {"a hidden branch moved to another parent",
         [](Scene& s) {
             // Inactive transforms still answer pose queries, so a move made inside a hidden
             // branch must refresh its answers too.
             s.body->gameObject()->SetActive(false);
             s.wheel->SetParent(s.post);
         }},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        Scene s;
        // Fills the kept values before the change; without this read there would be nothing stale
        // to catch.
        s.ReadAll();
        c.change(s);
        ExpectFresh(s, c.what);
        // And again once everything was read after the change.
        s.car->SetPosition(Vector3(-5.0f, 1.0f, 2.0f));
        // Car and post head the two trees as built, so a branch that switched trees is now
        // disturbed through its new parent. This catches a child that still follows its old one.
        s.post->SetLocalScale(Vector3(1.0f, 1.5f, 1.0f));
        ExpectFresh(s, std::string(c.what) + ", then the roots moved");
    }
}

}  // namespace
