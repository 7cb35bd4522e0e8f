#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

struct Probe : Behaviour {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ":Awake"); }
    void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
    void Start() override { g_log.push_back(id + ":Start"); }
    void FixedUpdate() override { g_log.push_back(id + ":FixedUpdate"); }
    void Update() override { g_log.push_back(id + ":Update"); }
    void LateUpdate() override { g_log.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};

// Spawns a child probe from inside Awake.
struct SpawnInAwake : Probe {
    SpawnInAwake() : Probe("parent") {}
    void Awake() override {
        Probe::Awake();
        CreateGameObject("child")->AddComponent<Probe>("child");
    }
};

// Spawns a probe during its first Update.
struct SpawnInUpdate : Probe {
    bool spawned = false;
    SpawnInUpdate() : Probe("spawner") {}
    void Update() override {
        Probe::Update();
        if (!spawned) {
            spawned = true;
            CreateGameObject("late")->AddComponent<Probe>("late");
        }
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        g_log.clear();
    }
    void TearDown() override { Runtime::Reset(); }
    static std::vector<std::string> Only(const std::string& who) {
        std::vector<std::string> out;
        for (auto& l : g_log)
            if (l.rfind(who + ":", 0) == 0) out.push_back(l.substr(who.size() + 1));
        return out;
    }
};
}  // namespace

TEST_F(Lifecycle, FirstFrameOrder) {
    CreateGameObject("a")->AddComponent<Probe>("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    g_log.clear();
    Runtime::Current().Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringAwakeIsFullyAlive) {
    CreateGameObject("p")->AddComponent<SpawnInAwake>();
    Runtime::Current().Step(1.0f / 60.0f);
    EXPECT_EQ(Only("child"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    CreateGameObject("s")->AddComponent<SpawnInUpdate>();
    Runtime::Current().Step(0.01f);
    EXPECT_EQ(Only("late"), (std::vector<std::string>{"Awake", "OnEnable"}));
    Runtime::Current().Step(0.005f);  // no fixed step in this frame
    EXPECT_EQ(Only("late"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnActivation) {
    GameObject* go = CreateGameObject("x");
    go->SetActive(false);
    go->AddComponent<Probe>("x");
    EXPECT_TRUE(g_log.empty());
    Runtime::Current().Step(0.016f);
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(g_log.back(), "x:OnDisable");
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildren) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child", parent->transform());
    child->AddComponent<Probe>("c");
    g_log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(g_log.back(), "c:OnEnable");
}

// The kept active-in-hierarchy state always equals a walk up the parents,
// through every way a hierarchy changes.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b", a->transform());
    GameObject* c = CreateGameObject("c", b->transform());
    GameObject* d = CreateGameObject("d", c->transform());
    GameObject* other = CreateGameObject("other");
    auto walk = [](const GameObject* go) {
        for (const Transform* t = go->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the top off", [&] { a->SetActive(false); }},
        {"a middle one off under an inactive top", [&] { c->SetActive(false); }},
        {"the top on again, the middle still off", [&] { a->SetActive(true); }},
        {"the middle on", [&] { c->SetActive(true); }},
        {"moved under an inactive parent", [&] { other->SetActive(false), c->transform()->SetParent(other->transform()); }},
        {"made a root", [&] { c->transform()->SetParent(nullptr); }},
        {"an inactive root moved under an active parent", [&] { c->SetActive(false), c->transform()->SetParent(b->transform()); }},
        {"on under its parent", [&] { c->SetActive(true); }},
        {"a new child under an inactive parent", [&] { b->SetActive(false), d = CreateGameObject("d2", c->transform()); }},
        {"the parent on", [&] { b->SetActive(true); }},
        {"the parent destroyed now, the child kept by moving it first",
         [&] { d->transform()->SetParent(nullptr), b->SetActive(false), DestroyImmediate(b); }},
    };
    for (const Step& step : steps) {
        step.change();
        SCOPED_TRACE(step.what);
        for (GameObject* go : {a, d, other}) EXPECT_EQ(go->activeInHierarchy(), walk(go)) << go->name;
        if (step.what != steps[std::size(steps) - 1].what) {  // b and c are gone after the last step
            for (GameObject* go : {b, c}) EXPECT_EQ(go->activeInHierarchy(), walk(go)) << go->name;
        }
    }
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
    auto* p = CreateGameObject("d")->AddComponent<Probe>("d");
    p->SetEnabled(false);
    Runtime::Current().StepFrames(2);
    EXPECT_EQ(Only("d"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    p->SetEnabled(true);
    Runtime::Current().Step(1.0f / 60.0f);
    auto seen = Only("d");
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[3], "OnEnable");
    EXPECT_EQ(seen[4], "Start");
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = CreateGameObject("c")->AddComponent<Counter>();
    Runtime::Current().StepSeconds(1.0f, 0.01f);  // 100 frames of 10 ms
    EXPECT_NEAR(c->n, 50, 1);
    Time::timeScale = 0.0f;
    int before = c->n;
    Runtime::Current().StepFrames(30, 0.01f);
    EXPECT_EQ(c->n, before);
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsGoNull) {
    GameObject* go = CreateGameObject("victim");
    auto* p = go->AddComponent<Probe>("v");
    GameObject* child = CreateGameObject("kid", go->transform());
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    Ref<GameObject> childRef(child);
    Runtime::Current().Step(0.016f);
    g_log.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(go->IsDestroying());
    Runtime::Current().Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_log.back(), "v:OnDestroy");
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayUsesGameTime) {
    GameObject* go = CreateGameObject("later");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    Runtime::Current().StepSeconds(0.4f, 0.01f);
    EXPECT_TRUE(ref);
    Runtime::Current().StepSeconds(0.2f, 0.01f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
    GameObject* go = CreateGameObject("o");
    auto* p = go->AddComponent<Probe>("p");
    Destroy(p);
    Runtime::Current().Step(0.016f);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(Lifecycle, LookupsSkipInactiveUnlessAsked) {
    GameObject* a = CreateGameObject("Seller");
    a->tag = "Player";
    GameObject* hidden = CreateGameObject("Hidden", a->transform());
    hidden->AddComponent<Probe>("h");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Seller"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 0u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 1u);
    EXPECT_EQ(a->transform()->Find("Hidden"), hidden->transform());
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(), hidden->transform());
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyDontDestroyOnLoadObjects) {
    auto& rt = Runtime::Current();
    int built = 0;
    rt.RegisterScene(1, "One", [&] {
        ++built;
        CreateGameObject("scene-one-object");
    });
    rt.RegisterScene(2, "Two", [&] { CreateGameObject("scene-two-object"); });
    rt.LoadSceneNow(1);
    GameObject* keeper = CreateGameObject("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> one(GameObject::Find("scene-one-object"));
    SceneManager::LoadScene(2);
    EXPECT_TRUE(one);  // applied at the frame boundary
    rt.Step(0.016f);
    EXPECT_FALSE(one);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("scene-two-object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_EQ(built, 1);
}

TEST_F(Lifecycle, AsyncSceneLoadReportsProgress) {
    auto& rt = Runtime::Current();
    rt.RegisterScene(3, "Three", [] { CreateGameObject("three"); });
    auto op = SceneManager::LoadSceneAsync(3);
    float last = -1;
    int frames = 0;
    while (!op->isDone && frames < 10) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        rt.Step(0.016f);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("three"), nullptr);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    CreateGameObject("t")->AddComponent<Thrower>();
    CreateGameObject("a")->AddComponent<Probe>("a");
    Runtime::Current().Step(0.016f);
    EXPECT_EQ(Only("a").back(), "LateUpdate");
}

TEST(Transform, WorldAndLocalPoses) {
    Runtime::Reset();
    GameObject* parent = CreateGameObject("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = CreateGameObject("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    Vector3 wp = child->transform()->position();
    EXPECT_NEAR(wp.x, 11, 1e-4);
    EXPECT_NEAR(wp.z, 0, 1e-4);
    Vector3 back = parent->transform()->InverseTransformPoint(wp);
    EXPECT_NEAR(back.z, 1, 1e-4);
    // Reparent keeping the world pose.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-4);
    // And without keeping it.
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->localPosition().x, 11, 1e-4);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().z, -11, 1e-4);
    EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
    EXPECT_NEAR(parent->transform()->forward().x, 1, 1e-5);
    Runtime::Reset();
}

namespace {
// Per-frame calls reached through a base class, kept protected, or left out.
struct UpdateOnly : Behaviour {
    void Update() override { g_log.push_back("base:Update"); }
};
struct InheritsUpdate : UpdateOnly {};
struct ProtectedCalls : Behaviour {
protected:
    void FixedUpdate() override { g_log.push_back("protected:FixedUpdate"); }
    void LateUpdate() override { g_log.push_back("protected:LateUpdate"); }
};
struct NoFrameCalls : Behaviour {};
}  // namespace

TEST_F(Lifecycle, EveryOverriddenFrameCallRunsInCreationOrder) {
    CreateGameObject("quiet")->AddComponent<NoFrameCalls>();
    CreateGameObject("a")->AddComponent<Probe>("a");
    CreateGameObject("inherits")->AddComponent<InheritsUpdate>();
    CreateGameObject("protected")->AddComponent<ProtectedCalls>();
    auto* b = CreateGameObject("b")->AddComponent<Probe>("b");
    Runtime::Current().Step(0.02f);
    g_log.clear();
    Runtime::Current().Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:FixedUpdate", "protected:FixedUpdate", "b:FixedUpdate", "a:Update",
                                               "base:Update", "b:Update", "a:LateUpdate", "protected:LateUpdate",
                                               "b:LateUpdate"}));
    Destroy(b->gameObject());
    Runtime::Current().Step(0.02f);
    g_log.clear();
    Runtime::Current().Step(0.02f);
    EXPECT_EQ(Only("b"), std::vector<std::string>{});
    EXPECT_EQ(Only("a"), (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
}
