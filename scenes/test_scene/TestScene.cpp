/*
 * Assembles the demo world in one pass: render settings, camera and lights, then the props and
 * their colliders, then the vehicles, the track and the UI panel. The display car is put on its
 * own layer so that a second, disabled camera can draw it alone. The panel's button ties the parts
 * together: its click renders that camera to a PNG, swaps the body text and plays a tone.
 * Registration hands the build function to the runtime under the scene's index.
 */
#include "scenes/test_scene/TestScene.h"

#include "engine/physics/Collider.h"
#include "scenes/test_scene/TestDriving.h"
#include "scenes/test_scene/TestTrack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"

namespace scenes {

using namespace engine;

namespace {

// The position is local to the parent; with no parent it is a world position. The colour goes in
// at creation, and the two surface values are then set on the material the new object's renderer
// holds.
GameObject* Solid(const char* name, MeshPtr mesh, const Color& c, const Vector3& pos, Transform* parent = nullptr,
                  float metallic = 0.0f, float smoothness = 0.4f) {
    GameObject* go = CreateMeshObject(name, std::move(mesh), c, parent);
    go->transform()->SetLocalPosition(pos);
    auto mat = go->GetComponent<MeshRenderer>()->sharedMaterial();
    mat->SetFloat("_Metallic", metallic);
    mat->SetFloat("_Smoothness", smoothness);
    return go;
}

// The root lies at ground level. Wheel centres are 0.36 above it, the same figure the cylinder is
// made with, so the wheels just touch the ground when at.y is 0. The result has no colliders and
// is for display.
GameObject* BuildCar(const Vector3& at, float yaw) {
    GameObject* car = CreateGameObject("Car");
    car->transform()->SetPosition(at);
    car->transform()->SetEulerAngles({0, yaw, 0});
    Transform* t = car->transform();
    const Color paint(0.85f, 0.18f, 0.12f);
    Solid("Body", Mesh::CreateRoundedBox({1.8f, 0.6f, 4.0f}, 0.15f, 3), paint, {0, 0.7f, 0}, t, 0.4f, 0.75f);
    Solid("Cabin", Mesh::CreateRoundedBox({1.55f, 0.55f, 2.0f}, 0.2f, 3), Color(0.15f, 0.2f, 0.28f), {0, 1.25f, -0.25f},
          t, 0.1f, 0.9f);
    auto wheel = Mesh::CreateCylinder(0.36f, 0.28f, 20);
    const Vector3 wheels[] = {{-0.9f, 0.36f, 1.3f}, {0.9f, 0.36f, 1.3f}, {-0.9f, 0.36f, -1.3f}, {0.9f, 0.36f, -1.3f}};
    int i = 0;
    for (const Vector3& w : wheels) {
        GameObject* go = Solid(("Wheel" + std::to_string(i++)).c_str(), wheel, Color(0.08f, 0.08f, 0.08f), w, t);
        // A quarter turn about z lays the cylinder's axis along x, the line of the axle.
        go->transform()->SetLocalEulerAngles({0, 0, 90});
    }
    // Head lamps glow through the emission keyword.
    for (float x : {-0.6f, 0.6f}) {
        GameObject* lamp = Solid("HeadLight", Mesh::CreateBox({0.35f, 0.15f, 0.05f}), Color(1, 1, 0.9f), {x, 0.8f, 2.0f}, t);
        auto mat = lamp->GetComponent<MeshRenderer>()->sharedMaterial();
        mat->SetColor("_EmissionColor", Color(1.0f, 0.95f, 0.7f));
        mat->EnableKeyword("_EMISSION");
    }
    // A layer belongs to a single object and is not passed down to children, so the whole tree is
    // walked with an explicit stack. This has to come after the last part is added, or that part
    // would be absent from the photo.
    std::vector<Transform*> stack{t};
    while (!stack.empty()) {
        Transform* x = stack.back();
        stack.pop_back();
        x->gameObject()->layer = kTestSceneCarLayer;
        for (Transform* c : x->children()) stack.push_back(c);
    }
    return car;
}

// A hidden camera that sees only the car, drawn into a texture with a clear background.
Camera* BuildPhotoCamera() {
    GameObject* go = CreateGameObject("Photo Camera");
    go->transform()->SetPosition({4.5f, 2.2f, 5.5f});
    // Aimed at the spot where Build puts the display car, (0, 0, 0.5), a little above the ground.
    // Moving the car there means moving this camera too.
    go->transform()->LookAt({0, 0.8f, 0.5f});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 32;
    // The mask has one bit per layer: layer 8 gives 1 << 8 = 256, which leaves out the ground, the
    // boxes and the drivable vehicles.
    cam->cullingMask = 1 << kTestSceneCarLayer;
    cam->clearFlags = CameraClearFlags::SolidColor;
    // Zero alpha is what makes the area round the car transparent in the saved PNG.
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->targetTexture = std::make_shared<RenderTexture>(480, 270);
    // A disabled camera takes no part in the normal frame; TakePhoto calls Render on it when a
    // picture is wanted.
    cam->SetEnabled(false);
    return cam;
}

// The order matters: the camera is rendered first, its texture is then made the active target
// because ReadPixels copies from the active one, and the target is cleared again so later work
// does not go to the photo. The camera must have a target texture. A failed write only means that
// no log line appears.
void TakePhoto(Camera* cam) {
    cam->Render();
    auto rt = cam->targetTexture;
    RenderTexture::active = rt;
    Texture2D photo(rt->width(), rt->height());
    photo.ReadPixels(Rect(0, 0, (float)rt->width(), (float)rt->height()), 0, 0);
    photo.Apply();
    RenderTexture::active = nullptr;
    std::string path = Path::Combine(Application::persistentDataPath(), kTestScenePhotoFile);
    if (File::WriteAllBytes(path, photo.EncodeToPNG())) Debug::Log("TestScene: photo saved to " + path);
}

// Both anchors are the same point, so the rectangle keeps its given size when the parent's size
// changes. The y axis points up: with the anchor and pivot at the top left (0, 1), a position of
// (40, -40) lies 40 to the right and 40 down.
RectTransform* Place(Component* c, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto* rt = c->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->SetSize(size);
    return rt;
}

Text* Label(const char* name, Transform* parent, const char* text, float size, FontStyle style, TextAnchor align) {
    Text* t = UI::Create<Text>(name, parent);
    t->text = text;
    t->fontSize = size;
    t->fontStyle = style;
    t->alignment = align;
    t->color = Color(0.95f, 0.95f, 0.97f);
    return t;
}

void BuildPanel(Camera* photoCamera) {
    using L = TestSceneLayout;
    Canvas* canvas = UI::CreateCanvas("Canvas");
    canvas->referenceResolution = {L::referenceW, L::referenceH};
    Image* panel = UI::Create<Image>("Panel", canvas->transform());
    panel->color = Color(0.08f, 0.1f, 0.14f, 0.82f);
    Place(panel, {0, 1}, {0, 1}, {L::panelX, -L::panelY}, {L::panelW, L::panelH});

    Text* title = Label("Title", panel->transform(), "<b>carlot</b> test scene", 44, FontStyle::Normal,
                        TextAnchor::UpperLeft);
    Place(title, {0, 1}, {0, 1}, {28, -24}, {L::panelW - 56, 60});
    Text* body = Label("Body", panel->transform(), kTestSceneTextBefore, 30, FontStyle::Normal, TextAnchor::UpperLeft);
    Place(body, {0, 1}, {0, 1}, {28, -100}, {L::panelW - 56, 110});

    Image* buttonImage = UI::Create<Image>("Button", panel->transform());
    buttonImage->color = Color(0.95f, 0.55f, 0.1f);
    // Anchored to the middle of the panel's bottom edge. From the canvas top the panel ends at 40
    // + 340 = 380, so the button's centre is at 380 - 32 - 38 = 310 and x = 40 + 310 = 350, which
    // is what TestSceneLayout::ButtonCenter returns. Change the two together.
    Place(buttonImage, {0.5f, 0}, {0.5f, 0}, {0, L::buttonBottom}, {L::buttonW, L::buttonH});
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    button->targetGraphic = buttonImage;
    Text* caption = Label("Text", buttonImage->transform(), "Click me", 32, FontStyle::Bold, TextAnchor::MiddleCenter);
    caption->color = Color(0.1f, 0.08f, 0.05f);
    caption->GetComponent<RectTransform>()->Stretch();

    // The click changes the text and beeps.
    AudioSource* beep = canvas->gameObject()->AddComponent<AudioSource>();
    beep->playOnAwake = false;
    auto clip = AudioClip::CreateTone("beep", 880, 0.15f, 0.4f);
    // The handler holds Refs instead of raw pointers and tests each one, so a click still does the
    // remaining steps when one of the targets has been destroyed.
    Ref<Text> bodyRef = body;
    Ref<AudioSource> beepRef = beep;
    Ref<Camera> photoRef = photoCamera;
    button->onClick.Add(canvas, [bodyRef, beepRef, clip, photoRef] {
        if (Camera* c = photoRef.get()) TakePhoto(c);
        if (Text* t = bodyRef.get()) t->text = kTestSceneTextAfter;
        if (AudioSource* b = beepRef.get()) b->PlayOneShot(clip);
        Debug::Log("TestScene: button clicked");
    });
}

void Build() {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = Color(0.62f, 0.7f, 0.78f);
    // With squared exponential fog an object keeps exp(-(density * distance)^2) of its colour: at
    // 40 m that is exp(-1), about 37 percent.
    RenderSettings::fogDensity = 0.025f;
    RenderSettings::skyColor = Color(0.45f, 0.62f, 0.85f);
    RenderSettings::ambientLight = Color(0.32f, 0.34f, 0.4f);

    GameObject* cam = CreateGameObject("Main Camera");
    // Camera::main() finds the camera by this tag; the scripted views in the other scene files
    // move the camera they get that way.
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 3.2f, -8.5f});
    cam->transform()->LookAt({0, 0.8f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    camera->farClipPlane = 300;
    cam->AddComponent<AudioListener>();

    GameObject* sunGo = CreateGameObject("Sun");
    sunGo->transform()->SetEulerAngles({50, -35, 0});
    auto* sun = sunGo->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = Color(1.0f, 0.95f, 0.85f);
    sun->intensity = 1.1f;
    sun->shadows = LightShadows::Soft;
    RenderSettings::sun = sun;

    GameObject* lampGo = CreateGameObject("Lamp");
    lampGo->transform()->SetPosition({3.5f, 2.0f, -1.0f});
    auto* lamp = lampGo->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->color = Color(1.0f, 0.7f, 0.3f);
    lamp->intensity = 1.5f;
    lamp->range = 6;

    GameObject* post = CreateGameObject("Post");
    auto* volume = post->AddComponent<Volume>();
    volume->profile->Add<Bloom>()->intensity = 0.6f;
    volume->profile->Add<ColorAdjustments>()->postExposure = 0.1f;

    Solid("Ground", Mesh::CreatePlane(80, 80, 8), Color(0.36f, 0.42f, 0.3f), {0, 0, 0});
    // Each box is centred at half its edge length so that it rests on the ground: 0.5 for the unit
    // cube, 0.75 for 1.5 and 0.4 for 0.8.
    Solid("Red box", PrimitiveMesh(PrimitiveType::Cube), Color(0.8f, 0.15f, 0.15f), {-4.5f, 0.5f, 3});
    GameObject* blue = Solid("Blue box", Mesh::CreateBox({1.5f, 1.5f, 1.5f}), Color(0.15f, 0.3f, 0.85f), {4.5f, 0.75f, 4});
    blue->transform()->SetEulerAngles({0, 30, 0});
    Solid("Yellow box", Mesh::CreateBox({0.8f, 0.8f, 0.8f}), Color(0.95f, 0.8f, 0.1f), {-3.2f, 0.4f, -1.5f});
    Solid("Ball", Mesh::CreateSphere(0.6f), Color(0.9f, 0.9f, 0.92f), {3.0f, 0.6f, -2.5f}, nullptr, 0.8f, 0.8f);
    Solid("Post", Mesh::CreateCapsule(0.2f, 2.4f), Color(0.3f, 0.3f, 0.32f), {3.5f, 1.2f, -0.2f});
    BuildCar({0, 0, 0.5f}, 205);
    // Solid ground and boxes for the drivable vehicles.
    GameObject* floor = CreateGameObject("Ground collider");
    // The box is 1 high and centred at -0.5, so its top face is at y = 0, level with the visible
    // plane.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    // Names and edge lengths repeat those of the boxes made above and must change with them. The
    // lookup is by name, so it has to follow their creation; a name that is not found is skipped.
    const std::pair<const char*, float> boxes[] = {{"Red box", 1.0f}, {"Blue box", 1.5f}, {"Yellow box", 0.8f}};
    for (const auto& [name, edge] : boxes)
        if (GameObject* box = GameObject::Find(name)) box->AddComponent<BoxCollider>()->SetSize({edge, edge, edge});
    // The vehicles come first because the track hands the player's car to the pursuer, the car
    // manager and the player rig.
    BuildTestSceneTrack(BuildTestSceneVehicles());
    BuildPanel(BuildPhotoCamera());
    Debug::Log("TestScene: built");
}

}  // namespace

void RegisterTestScene() { Runtime::Current().RegisterScene(kTestSceneIndex, "TestScene", Build); }

}  // namespace scenes
