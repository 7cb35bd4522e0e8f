// The office's staff and trash: the trash points, pieces and box, a larger
// pile by the caravan, the homeless man with his places and hire screen, and
// the employee he becomes, hidden until hired.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "office/Employee.h"
#include "office/Homeless.h"
#include "office/Office.h"
#include "office/TrashManager.h"
#include "progression/SkillManager.h"
#include "scenes/PeopleLooks.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/inventory/Trash.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Transform;
using engine::Vector3;

namespace {
// Throws the emitter's particles once when switched on, then takes itself away.
class OneBurst : public engine::MonoBehaviour {
public:
    // Start emits these all at once; the dust puff below has room for 48, so none of the 40 is cut
    // off.
    int count = 40;
    // Must outlast the particles: the puff's live 1.6 s, so they have faded before their object is
    // destroyed.
    float life = 3.0f;  // s
    void Start() override {
        if (auto* p = GetComponent<engine::ParticleSystem>()) p->Emit(count);
        engine::Destroy(gameObject(), life);
    }
};
}  // namespace

namespace scenekit {

// Swings a figure's limbs while its walking agent moves.
class FigureWalk : public engine::MonoBehaviour {
public:
    // 1.8 full swings there and back each second, up to 28 degrees to either side.
    static constexpr float kStepsPerSecond = 1.8f, kSwingDegrees = 28.0f;
    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::Ref<Transform>> leftLimbs, rightLimbs;

    void Update() override {
        // A missing or disabled agent counts as standing, which covers the employee, whose agent
        // starts disabled. The 0.1 threshold keeps tiny drifts from moving the legs.
        const bool walking = agent && agent->enabled() && engine::Vector3(agent->velocity()).magnitude() > 0.1f;
        // Walking adds 1.8 turns, about 11.3 radians, a second. Standing shrinks the phase
        // instead: a 1/60 s frame keeps about 87 percent of it. The floor at zero stops a frame
        // longer than 1/8 s from flipping the sign.
        if (walking)
            phase_ += engine::Time::deltaTime * kStepsPerSecond * 6.2831853f;
        else
            phase_ *= std::max(0.0f, 1.0f - engine::Time::deltaTime * 8.0f);
        // At a stand the swing also loses height once the phase is under 1 radian: at 0.5 it gives
        // 0.479 * 28 * 0.5, about 6.7 degrees, so the limbs settle at straight without a jerk.
        const float a = std::sin(phase_) * kSwingDegrees * (walking ? 1.0f : std::min(1.0f, std::abs(phase_)));
        // The two lists take opposite angles. The whole local rotation is written each frame, so a
        // y or z turn given to a limb elsewhere is lost.
        for (auto& t : leftLimbs)
            if (t) t->SetLocalEulerAngles({a, 0, 0});
        for (auto& t : rightLimbs)
            if (t) t->SetLocalEulerAngles({-a, 0, 0});
    }

private:
    // Radians into the swing, zero being limbs straight. It is not wrapped at a full turn, so it
    // keeps growing through a long walk.
    float phase_ = 0.0f;
};

// The caller gets the base type, as FigureWalk is defined only in this source file. The agent may
// be null; the limbs then stay at rest.
engine::MonoBehaviour* AddFigureWalk(const PersonFigure& f, engine::NavMeshAgent* agent) {
    auto* walk = f.root->AddComponent<FigureWalk>();
    walk->agent = agent;
    for (Transform* t : f.leftLimbs) walk->leftLimbs.emplace_back(t);
    for (Transform* t : f.rightLimbs) walk->rightLimbs.emplace_back(t);
    return walk;
}

namespace {

// A piece of trash: a body that can be picked up.
engine::GameObject* TrashPiece(Transform* parent, bool bag) {
    // For the carton this is both mesh and collider. The bag's mesh is a sphere 0.44 m across, so
    // there the box only comes close to what is seen.
    const Vector3 size = bag ? Vector3(0.4f, 0.45f, 0.4f) : Vector3(0.45f, 0.3f, 0.35f);
    auto* go = engine::CreateMeshObject(bag ? "TrashBag" : "TrashCarton",
                                        bag ? engine::Mesh::CreateSphere(0.22f, 12, 8) : engine::Mesh::CreateBox(size),
                                        bag ? Color(0.12f, 0.14f, 0.12f) : Color(0.62f, 0.48f, 0.3f), parent);
    go->layer = GameLayers::Interact;
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    // Kinematic, so gravity and knocks leave the piece where it was put until code moves it or
    // frees the body.
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<TrashObj>();
    return go;
}

void BuildTrash(Office* office) {
    auto* go = engine::CreateGameObject("TrashManager");
    auto* manager = go->AddComponent<TrashManager>();
    manager->trashParents = engine::CreateGameObject("TrashPieces", go->transform())->transform();
    // World positions. The height of 0.25 m is near half a piece's height, so a piece centred
    // there rests about on the ground.
    for (Vector3 at : {Vector3(5, 0.25f, -12.4f), Vector3(8.2f, 0.25f, -11.8f), Vector3(14.5f, 0.25f, -12.2f),
                       Vector3(18.5f, 0.25f, -11.6f), Vector3(20, 0.25f, -9.2f), Vector3(1.2f, 0.25f, -11.4f)}) {
        auto* p = engine::CreateGameObject("TrashPoint", go->transform());
        p->transform()->SetPosition(at);
        manager->points.emplace_back(p->transform());
    }
    // The manager is given recipes, not pieces: each call builds a new object under the parent
    // passed in, and nothing is built yet. A further kind of trash is one more entry.
    manager->trash.push_back([](Transform* parent) { return TrashPiece(parent, true); });
    manager->trash.push_back([](Transform* parent) { return TrashPiece(parent, false); });
    office->trashManager = manager;

    // The green bin west of the porch; its lid swings up round its back edge.
    auto* bin = Block("TrashBox", {0.9f, 1.0f, 0.7f}, {4.4f, 0.5f, -14.6f}, Color(0.15f, 0.45f, 0.2f));
    bin->layer = GameLayers::Interact;
    auto* box = bin->AddComponent<TrashBox>();
    auto* hinge = engine::CreateGameObject("LidHinge", bin->transform());
    // The middle of the top back edge: the bin is 1.0 high and 0.7 deep about its centre, hence
    // 0.5 up and 0.35 back.
    hinge->transform()->SetLocalPosition({0, 0.5f, -0.35f});
    auto* lid = engine::CreateMeshObject("Lid", engine::Mesh::CreateBox({0.95f, 0.06f, 0.75f}),
                                         Color(0.1f, 0.35f, 0.15f), hinge->transform());
    // The lid is 0.75 deep, so moving it 0.37 forward brings its back edge to the hinge.
    lid->transform()->SetLocalPosition({0, 0.03f, 0.37f});
    // The hinge is handed over, not the lid, which would otherwise turn about its own middle.
    box->cover = hinge->transform();
    // Ten degrees past upright, so the open lid leans back.
    box->openRot = {-100, 0, 0};
    auto* point = engine::CreateGameObject("DropPoint", bin->transform());
    point->transform()->SetLocalPosition({0, 0.2f, 0});
    box->point = point->transform();

    // A heap of rubbish by the caravan, cleared where it lies.
    auto* heap = Block("BigTrash", {1.4f, 0.5f, 1.0f}, {-2.8f, 0.25f, -15.2f}, Color(0.3f, 0.27f, 0.22f));
    heap->layer = GameLayers::Interact;
    LocalBlock("Bag", {0.5f, 0.45f, 0.5f}, {0.3f, 0.4f, 0.1f}, Color(0.12f, 0.14f, 0.12f), heap->transform(), false);
    LocalBlock("Carton", {0.5f, 0.35f, 0.4f}, {-0.35f, 0.38f, -0.1f}, Color(0.62f, 0.48f, 0.3f), heap->transform(), false);
    auto* big = heap->AddComponent<BigTrash>();
    // The dust the heap leaves where it lay.
    auto* puff = engine::CreateGameObject("TrashPuff", heap->transform());
    // Switched off before OneBurst is added, so that its Start waits for the first activation.
    // Left on, the burst would be spent as the scene starts.
    puff->SetActive(false);
    puff->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* dust = puff->AddComponent<engine::ParticleSystem>();
    dust->startSize = 0.6f;
    dust->startLifetime = 1.6f;
    dust->startSpeed = 1.4f;
    dust->spread = 0.9f;
    dust->startColor = Color(0.55f, 0.5f, 0.42f, 0.8f);
    // Each puff swells from 0.6 to 1.5 over its life, while the negative gravity below makes it
    // rise.
    dust->endSizeFactor = 2.5f;
    dust->gravity = -0.3f;
    dust->drag = 2.0f;
    dust->maxParticles = 48;
    dust->material = std::make_shared<engine::ParticleMaterial>();
    puff->AddComponent<OneBurst>();
    // The whole object is passed, since switching it on is what sets off the burst.
    big->particleSystem = puff;
}

void BuildHomelessPanel(GameUi& ui) {
    // Without a panel manager there is no hire screen, but the homeless man is still placed.
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* panel = PanelUnder<HomelessPanel>(ui.manager->mainPanels->transform(), "HomelessPanel");
    panel->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    auto* box = Panel("Box", panel->transform(), kCenter, {0, 0}, {760, 440}, Color(0.08f, 0.09f, 0.12f, 0.95f));
    auto* b = box->transform();
    Label("Title", b, T("ui_homeless_title"), 44, kCenter, {0, 150}, {700, 64});
    Label("Text", b, T("ui_homeless_text"), 28, kCenter, {0, 80}, {700, 50});
    panel->weeklyWageTxt = Label("Fee", b, "", 32, kCenter, {0, 20}, {700, 50});
    // The buttons hold a Ref and test it, so a click that comes after the panel is gone does
    // nothing.
    engine::Ref<HomelessPanel> self(panel);
    ButtonWidget("Hire", b, T("ui_homeless_hire"), kCenter, {-180, -90}, {300, 76}, [self] {
        if (self) self->Hire();
    });
    ButtonWidget("Tip", b, T("ui_homeless_tip"), kCenter, {180, -90}, {300, 76}, [self] {
        if (self) self->GiveMoney();
    });
    ButtonWidget("Back", b, T("pause_back"), kCenter, {0, -175}, {260, 60}, [self] {
        if (self) self->Back();
    });
    ui.manager->AllPanels.push_back(panel);
}

void BuildHomeless(GameUi& ui, Office* office) {
    PersonFigure f = BuildPersonFigure("Homeless", nullptr);
    auto* man = f.root;
    // A worn grey coat over whatever the look gave him.
    auto* coat = engine::CreateMeshObject("Coat", engine::Mesh::CreateCapsule(0.23f, 0.9f, 12), Color(0.36f, 0.34f, 0.3f),
                                          man->transform());
    coat->transform()->SetLocalPosition({0, 1.05f, 0});
    man->layer = GameLayers::Interact;
    auto* hit = man->AddComponent<engine::BoxCollider>();
    // A trigger can be found by queries but does not push bodies away. One box covers him from the
    // feet to 2.3 m.
    hit->SetIsTrigger(true);
    hit->SetSize({0.8f, 2.3f, 0.7f});
    hit->SetCenter({0, 1.15f, 0});
    auto* homeless = man->AddComponent<Homeless>();
    const struct {
        Vector3 at;
        float facing;
    } places[] = {{{-4.6f, 0, -9.5f}, 90}, {{-4.4f, 0, -13.2f}, 60}, {{0.6f, 0, -15.6f}, 160}};
    for (const auto& p : places) {
        // The places are objects of their own, not his children, or they would move along with
        // him.
        auto* point = engine::CreateGameObject("HomelessPoint");
        point->transform()->SetPositionAndRotation(p.at, engine::Quaternion::Euler(0, p.facing, 0));
        homeless->points.emplace_back(point->transform());
    }
    man->transform()->SetPositionAndRotation(places[0].at, engine::Quaternion::Euler(0, places[0].facing, 0));
    office->homeless = man;
    BuildHomelessPanel(ui);
}

void BuildEmployee(Office* office) {
    PersonFigure f = BuildPersonFigure("Employee", nullptr);
    auto* root = f.root;
    // The office's blue overalls.
    auto* overalls = engine::CreateMeshObject("Overalls", engine::Mesh::CreateCapsule(0.215f, 0.7f, 12),
                                              Color(0.16f, 0.3f, 0.62f), root->transform());
    overalls->transform()->SetLocalPosition({0, 1.12f, 0});
    // Only parameters are declared, no clips; the visible leg swing comes from FigureWalk, which
    // reads the agent.
    auto* anim = root->AddComponent<engine::Animator>();
    for (const char* b : {"Walk", "WashMachine", "Sponge"}) anim->AddParameter(b, engine::AnimatorControllerParameterType::Bool);
    for (const char* t : {"TrashTake", "TrashThrow"}) anim->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->stoppingDistance = 0.3f;
    // Disabled here, so hiring has to enable it before he can walk.
    agent->SetEnabled(false);
    AddFigureWalk(f, agent);
    auto* e = root->AddComponent<Employee>();
    e->anim = anim;
    e->nav = agent;
    e->office = office;
    e->walkSpeedSkill = SkillManager::TreeSkill("employeeWalkSpeed");
    e->speedWashSkill = SkillManager::TreeSkill("employeeSpeedWash");
    e->washSkill = SkillManager::TreeSkill("employeeWash");
    // Both tools hang from this point and start hidden, so they follow the hand whichever is
    // shown.
    auto* hand = engine::CreateGameObject("Hand", root->transform());
    hand->transform()->SetLocalPosition({0.3f, 1.0f, 0.35f});
    e->handPos = hand->transform();
    auto* sponge = engine::CreateMeshObject("Sponge", engine::Mesh::CreateBox({0.12f, 0.06f, 0.18f}),
                                            Color(0.95f, 0.85f, 0.2f), hand->transform());
    sponge->SetActive(false);
    e->spongeObj = sponge;
    auto* machine = engine::CreateMeshObject("WashMachine", engine::Mesh::CreateCylinder(0.04f, 0.4f),
                                             Color(0.8f, 0.2f, 0.2f), hand->transform());
    machine->SetActive(false);
    e->washMachineObj = machine;
    // Found by name, so BuildTrash must have run first; if there is no such bin, trashBox stays
    // unset.
    if (auto* bin = engine::GameObject::Find("TrashBox")) e->trashBox = bin->GetComponent<TrashBox>();
    auto* idle = engine::CreateGameObject("EmployeeIdlePoint");
    idle->transform()->SetPositionAndRotation({2.6f, 0.1f, -13.4f}, engine::Quaternion::Euler(0, 180, 0));
    e->idlePoint = idle->transform();
    root->transform()->SetPositionAndRotation(idle->transform()->position(), idle->transform()->rotation());
    // Hidden last, once his parts are joined and he stands at the idle point. The office keeps the
    // object to switch on later.
    root->SetActive(false);
    office->employee = root;
}

}  // namespace

// Declared in the yard props file.
void BuildYardProps();

// The trash comes before the employee, who looks up its bin. Without an office nothing is built,
// not even the yard props.
void BuildTownStaff(GameUi& ui, Office* office) {
    if (!office) return;
    BuildYardProps();
    BuildTrash(office);
    BuildHomeless(ui, office);
    BuildEmployee(office);
}

}  // namespace scenekit
