#pragma once
// Pictures written to the data folder: the purchase photo of each owned car
// (an off-screen render on a transparent background) and the tablet camera's
// photos, plus the developer screenshot tool.
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class ICar;
class Tablet;
class TabletMainPanel;

namespace engine {
class AudioSource;
class CanvasGroup;
}  // namespace engine

// File rules shared by the photo writers, readers and deleters.
namespace PhotoFiles {
// .png, .jpg or .jpeg in any letter case.
bool IsImageFile(std::string_view path);
// The image files of a folder in listing order (other files are left out).
std::vector<std::string> ListImages(const std::string& folder);
// The files of a folder with one extension (".png"), any letter case.
std::vector<std::string> ListWithExtension(const std::string& folder, std::string_view extension);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The read-back square from the middle of a screen (px); never starts below 0.
engine::RectInt CaptureRect(int screenWidth, int screenHeight, int size);
// "screen_shot" + "MM-dd-yy _ HH-mm-ss-fff" + ".jpg".
std::string TabletPhotoName(const std::tm& local, int milliseconds);
// `name` in `folder`, or with "_1", "_2", ... before the extension while that file exists.
std::string UniquePath(const std::string& folder, const std::string& name);
// The local time now with its milliseconds.
std::tm LocalNow(int& milliseconds);
}  // namespace PhotoFiles

class CarScreenShotHandler : public engine::MonoBehaviour {
public:
    static constexpr const char* kMissingReferences = "Gerekli referanslardan biri veya daha fazlası ayarlanmamış.";
    engine::Ref<engine::Camera> cameraToUse;  // hidden between photos
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::Component> office;
    engine::Ref<engine::Transform> carScreenShotTakingPosition;

    void OnEnable() override;
    void OnDisable() override;

    // Returns the written file ("" when nothing was written).
    std::string TakeScreenshot(ICar* car);
    void DeletePhotoOfSelledCar(ICar* car);
    void DeleteAllCarScreenshots();
};

class NewPhotoCapturer : public engine::MonoBehaviour {
public:
    static constexpr int kPhotoSize = 500;  // px
    engine::Ref<engine::RawImage> photoSlot;
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::Texture2D> photo;
    engine::Ref<engine::GameObject> livePanel, photoPanel;
    bool takeSS = false;
    std::string dataPath;
    engine::Ref<engine::GameObject> flasEffect;
    engine::Ref<engine::AudioSource> sound;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Capture();
    engine::Coroutine CaptureStarting();
    // Writes the held photo; returns the file ("" without a photo).
    std::string SavePhoto();
    void RemovePhoto();
    void OpenLivePanel();
    // The read-back at the end of a camera's drawing.
    void OnEndCameraRendering(engine::Camera* cam);
};

class PhotoCapturer : public engine::MonoBehaviour {
public:
    static constexpr int kPhotoSize = 750;  // px
    engine::Ref<TabletMainPanel> tabletPanel;
    engine::Ref<Tablet> tablet;
    engine::Ref<engine::GameObject> liveModePanel, showPhotoPanel;
    std::shared_ptr<engine::RenderTexture> cameraRender;
    std::shared_ptr<engine::Texture2D> photo;
    engine::Ref<engine::Image> image;
    engine::Vector2 photoSize{750, 750};
    bool isCameraMode = false;
    std::string dataPath;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OnEnable() override;
    void OpenLiveMode();
    engine::Coroutine CapturePhoto();
    void ShowSprite();
    std::shared_ptr<engine::Texture2D> toTexture2D(engine::RenderTexture& rt);
    std::string SaveImage();
    void RemoveImage();
};

// Developer captures (only with the developer setting).
class NewSSManager : public engine::MonoBehaviour {
public:
    engine::Vector2 photoSize{500, 500};
    engine::Ref<engine::Camera> cam;
    std::string folder = "Assets/Screenshots/";

    void Update() override;
    std::string Set();
    std::string SaveCameraView(engine::Camera& camera);
};
