/*
 * Produces, names and deletes the game's picture files. The purchase photo is made in one call:
 * the car is moved to a photo spot, rendered off screen, written and put back. The tablet photos
 * take several steps, with a coroutine hiding the live view before the pixels are read, and the
 * result is held in memory until it is saved or replaced. The PhotoFiles helpers supply the name,
 * extension and time rules the components share.
 */
#include "trading/tablet/CarPhotos.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "base/hub/HubPaths.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/ICar.h"
#include "base/helpers/HVUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "trading/tablet/Tablet.h"

namespace PhotoFiles {

namespace {
// Taking each byte as unsigned char matters: std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return out;
}
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// The extension is compared with its dot and in lower case, so "A.JPG" passes as ".jpg"; a name
// without an extension fails.
bool IsImageFile(std::string_view path) {
    const std::string ext = Lower(engine::Path::GetExtension(path));
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::vector<std::string> ListImages(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& f : engine::Directory::GetFiles(folder))
        if (IsImageFile(f)) out.push_back(f);
    return out;
}

std::vector<std::string> ListWithExtension(const std::string& folder, std::string_view extension) {
    std::vector<std::string> out;
    for (auto& f : engine::Directory::GetFiles(folder))
        if (EqualsIgnoreCase(engine::Path::GetExtension(f), extension)) out.push_back(f);
    return out;
}

// Centres the square: 1920 x 1080 with size 500 starts at (710, 290). A width of 400 would give
// -50, which is raised to 0.
engine::RectInt CaptureRect(int screenWidth, int screenHeight, int size) {
    // A screen smaller than the photo reads from its corner; the rest stays transparent.
    return {std::max(0, (screenWidth - size) / 2), std::max(0, (screenHeight - size) / 2), size, size};
}

std::string TabletPhotoName(const std::tm& t, int ms) {
    // tm_mon counts from 0 and tm_year from 1900, so 2 prints as 03 and 124 as 24. The clamp holds
    // the milliseconds to three digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "screen_shot%02d-%02d-%02d _ %02d-%02d-%02d-%03d.jpg", t.tm_mon + 1, t.tm_mday,
                  t.tm_year % 100, t.tm_hour, t.tm_min, t.tm_sec, std::clamp(ms, 0, 999));
    return buf;
}

std::string UniquePath(const std::string& folder, const std::string& name) {
    std::string path = engine::Path::Combine(folder, name);
    const std::string stem = engine::Path::GetFileNameWithoutExtension(name);
    const std::string ext = engine::Path::GetExtension(name);
    // Each suffix is put on the original stem, so they don't pile up: with "a.jpg" and "a_1.jpg"
    // present the result is "a_2.jpg".
    for (int i = 1; engine::File::Exists(path); ++i)
        path = engine::Path::Combine(folder, stem + "_" + std::to_string(i) + ext);
    return path;
}

std::tm LocalNow(int& milliseconds) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two can't belong to different
    // moments.
    milliseconds = (int)(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm out{};
    localtime_r(&secs, &out);
    return out;
}

}  // namespace PhotoFiles

// ---------------- purchase photos ----------------

void CarScreenShotHandler::OnEnable() {
    // The subscriptions are keyed by this object, and the lambdas hold a plain pointer to it, so
    // OnDisable must remove the same three.
    auto& ev = EventManager::OfficeEvents;
    ev.OnTakePhotoOfPurchasedCar.Add(this, [this](ICar* car) { TakeScreenshot(car); });
    ev.OnDeletePhotoOfSelledCar.Add(this, [this](ICar* car) { DeletePhotoOfSelledCar(car); });
    ev.OnDeleteAllCarScreenshots.Add(this, [this] { DeleteAllCarScreenshots(); });
}

void CarScreenShotHandler::OnDisable() {
    auto& ev = EventManager::OfficeEvents;
    ev.OnTakePhotoOfPurchasedCar.Remove(this);
    ev.OnDeletePhotoOfSelledCar.Remove(this);
    ev.OnDeleteAllCarScreenshots.Remove(this);
}

std::string CarScreenShotHandler::TakeScreenshot(ICar* car) {
    // Checked before the camera or the car is touched, so a failed call leaves the scene as it
    // was. office is only required to be set; the photo doesn't use it.
    if (!cameraToUse || !renderTexture || !office || !carScreenShotTakingPosition) {
        engine::Debug::LogError(kMissingReferences);
        return {};
    }
    if (!car || !car->GetCarData() || !car->GetTransform()) return {};
    engine::Camera* cam = cameraToUse.get();
    cam->gameObject()->SetActive(true);
    // The camera's settings are kept for the restore at the end. There is no return between here
    // and there, so a new early exit would have to restore the camera and the car itself.
    const auto clear = cam->clearFlags;
    const auto background = cam->backgroundColor;
    const auto target = cam->targetTexture;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha is what makes the area around the car transparent in the PNG.
    cam->backgroundColor = engine::Color(0, 0, 0, 0);

    const std::string folder = EventManager::GetGameCarSSSavePath();
    engine::Directory::CreateDirectory(folder);
    // Listed before writing, to find an earlier photo of this car whose name differs only in
    // letter case.
    const auto files = engine::Directory::GetFiles(folder);

    engine::Transform* t = car->GetTransform();
    // The real car is moved, not a copy. Its place is kept here and given back before the method
    // returns.
    const auto pos = t->position();
    const auto rot = t->rotation();
    t->SetPositionAndRotation(carScreenShotTakingPosition->position(), carScreenShotTakingPosition->rotation());

    cam->targetTexture = renderTexture;
    cam->Render();
    const bool headless = !engine::Camera::renderHook;
    auto shot = std::make_shared<engine::Texture2D>(renderTexture->width(), renderTexture->height());
    auto previous = engine::RenderTexture::active;
    // ReadPixels reads from the active render target, so the texture is made active for the read
    // and the previous target is then put back.
    engine::RenderTexture::active = renderTexture;
    shot->ReadPixels(engine::Rect(0, 0, (float)renderTexture->width(), (float)renderTexture->height()), 0, 0);
    engine::RenderTexture::active = previous;
    if (headless) {
        // No renderer: a block in the car's colour on the cleared background stands in for the car.
        engine::Color c = car->GetCarData()->currentColorHex.empty()
                              ? engine::Color(0.6f, 0.6f, 0.65f, 1.0f)
                              : HVHelper::GetColorByHex(car->GetCarData()->currentColorHex);
        c.a = 1.0f;
        auto& img = shot->mutableImage();
        // Fills the middle half of the height and the middle two thirds of the width: in a 600 x
        // 400 image, x 100 to 499 and y 100 to 299.
        for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
            for (int x = img.width / 6; x < img.width * 5 / 6; ++x) img.Set(x, y, engine::ToColor32(c));
    }
    const auto png = shot->EncodeToPNG();

    const std::string name = HVHelper::GetCarImageDataPathForCarData(*car->GetCarData());
    std::string path = engine::Path::Combine(folder, name);
    for (auto& f : files)
        if (PhotoFiles::EqualsIgnoreCase(engine::Path::GetFileName(f), name)) {
            // Overwrites the file under its existing spelling; on a case-sensitive file system the
            // new spelling would leave two photos of one car.
            path = f;
            break;
        }
    const bool written = engine::File::WriteAllBytesAtomic(path, png);
    if (headless) engine::Debug::Log("No renderer: wrote a placeholder car photo " + path);
    if (!written) engine::Debug::LogWarning("Car photo could not be written: " + path);
    // The picture cached for this path may be the earlier photo, so its entry is dropped once the
    // file has been written.
    HVHelper::RemoveCarImageCache(path);

    t->SetPositionAndRotation(pos, rot);
    cam->clearFlags = clear;
    cam->backgroundColor = background;
    cam->targetTexture = target;
    // Switched off last, which returns the camera to its hidden state between photos.
    cam->gameObject()->SetActive(false);
    return written ? path : std::string();
}

void CarScreenShotHandler::DeletePhotoOfSelledCar(ICar* car) {
    if (!car || !car->GetCarData()) return;
    const std::string folder = EventManager::GetGameCarSSSavePath();
    const std::string name = HVHelper::GetCarImageDataPathForCarData(*car->GetCarData());
    // The same letter-case rule as the writer, so a file it overwrote is the one removed.
    for (auto& f : PhotoFiles::ListWithExtension(folder, ".png"))
        if (PhotoFiles::EqualsIgnoreCase(engine::Path::GetFileName(f), name)) {
            // There is no break here, unlike in the writer: files whose names differ only in
            // letter case are all removed.
            engine::File::Delete(f);
            HVHelper::RemoveCarImageCache(f);
        }
    // Also drops the entry under the plain name, which covers a cached picture whose file is gone
    // or spelled differently.
    HVHelper::RemoveCarImageCache(engine::Path::Combine(folder, name));
}

void CarScreenShotHandler::DeleteAllCarScreenshots() {
    const std::string folder = EventManager::GetGameCarSSSavePath();
    engine::Directory::CreateDirectory(folder);
    // Only .png files go; other files in the folder stay. The cache is then emptied as a whole
    // rather than entry by entry.
    for (auto& f : PhotoFiles::ListWithExtension(folder, ".png")) engine::File::Delete(f);
    HVHelper::ClearCarImageCache();
}

// ---------------- tablet camera ----------------

void NewPhotoCapturer::Awake() {
    dataPath = engine::Application::persistentDataPath() + "/ScreenShots";
    engine::Directory::CreateDirectory(dataPath);
}

void NewPhotoCapturer::OnEnable() {
    // Called for cameras as they finish drawing, whether or not a photo is wanted; takeSS decides
    // if the callback does anything.
    engine::RenderPipelineManager::endCameraRendering.Add(this, [this](engine::Camera* c) { OnEndCameraRendering(c); });
}

void NewPhotoCapturer::OnDisable() { engine::RenderPipelineManager::endCameraRendering.Remove(this); }

void NewPhotoCapturer::Capture() { StartCoroutine(CaptureStarting()); }

// Hides the live panel and flashes for 0.1 s, then waits another 0.1 s so the flash is gone from
// the picture. Nothing is read here: setting takeSS last hands the work to OnEndCameraRendering.
engine::Coroutine NewPhotoCapturer::CaptureStarting() {
    if (livePanel) livePanel->SetActive(false);
    if (flasEffect) flasEffect->SetActive(true);
    if (sound) sound->Play();
    co_await engine::WaitForSeconds(0.1f);
    if (flasEffect) flasEffect->SetActive(false);
    co_await engine::WaitForSeconds(0.1f);
    takeSS = true;
}

void NewPhotoCapturer::OnEndCameraRendering(engine::Camera* cam) {
    if (!takeSS) return;
    if (cam && cam->targetTexture) return;  // only a screen camera's frame is the photo
    // Cleared at once so that one Capture gives one photo, even when several cameras draw to the
    // screen.
    takeSS = false;
    const auto r = PhotoFiles::CaptureRect(engine::Screen::width, engine::Screen::height, kPhotoSize);
    photo = std::make_shared<engine::Texture2D>(kPhotoSize, kPhotoSize);
    photo->ReadPixels(engine::Rect((float)r.x, (float)r.y, (float)r.width, (float)r.height), 0, 0);
    if (engine::ScreenCapture::lastFrame.empty()) {
        // Headless: no frame to read; a grey square keeps the same path working.
        photo->mutableImage().Fill({120, 120, 128, 255});
        engine::Debug::Log("No screen frame: the tablet photo is a placeholder");
    }
    // Comes after both the read and the placeholder fill, so the slot shows the final pixels.
    photo->Apply();
    if (photoSlot) photoSlot->texture = photo;
    if (photoPanel) photoPanel->SetActive(true);
}

std::string NewPhotoCapturer::SavePhoto() {
    // After a successful save the photo has been released, so a second call returns "" instead of
    // writing a duplicate.
    if (!photo) return {};
    engine::Directory::CreateDirectory(dataPath);
    int ms = 0;
    const std::tm now = PhotoFiles::LocalNow(ms);
    const std::string path = PhotoFiles::UniquePath(dataPath, PhotoFiles::TabletPhotoName(now, ms));
    if (!engine::File::WriteAllBytesAtomic(path, photo->EncodeToJPG(75))) {
        engine::Debug::LogWarning("Photo could not be written: " + path);
        // The photo is still held at this point, so saving can be tried again.
        return {};
    }
    engine::Debug::Log("Tablet photo saved: " + path);
    photo = nullptr;
    return path;
}

// Lets go of the held photo only; the slot's texture and the panels are not changed, and
// OpenLivePanel does the switch back.
void NewPhotoCapturer::RemovePhoto() { photo = nullptr; }

void NewPhotoCapturer::OpenLivePanel() {
    if (livePanel) livePanel->SetActive(true);
    if (photoPanel) photoPanel->SetActive(false);
}

// ---------------- camera page ----------------

void PhotoCapturer::OnEnable() {
    // A tablet set directly wins; otherwise it is taken from the panel, and without either the
    // camera is not opened.
    if (!tablet && tabletPanel) tablet = tabletPanel->tablet;
    if (tablet) tablet->OpenCamera();
    if (EventManager::UIEvents.OnTabletStateChanged.IsSet()) EventManager::UIEvents.OnTabletStateChanged(false);
}

// Also the way back after a photo, since both SaveImage and RemoveImage end here.
void PhotoCapturer::OpenLiveMode() {
    if (!tablet && tabletPanel) tablet = tabletPanel->tablet;
    if (liveModePanel) liveModePanel->SetActive(true);
    if (showPhotoPanel) showPhotoPanel->SetActive(false);
}

// Makes the page invisible through alpha, waits for the frame to end and then copies the camera's
// render texture into photo.
engine::Coroutine PhotoCapturer::CapturePhoto() {
    if (canvasGroup) canvasGroup->alpha = 0;
    if (liveModePanel) liveModePanel->SetActive(false);
    co_await engine::WaitForEndOfFrame();
    if (cameraRender) photo = toTexture2D(*cameraRender);
    // Called even when there is no cameraRender, because ShowSprite is what sets the alpha back to
    // 1.
    ShowSprite();
}

void PhotoCapturer::ShowSprite() {
    if (showPhotoPanel) showPhotoPanel->SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1;
    if (image && photo) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = photo;
        // The sprite covers the whole texture as long as photoSize matches kPhotoSize; both are
        // 750 by default, so change them together.
        sprite->rect = engine::Rect(0, 0, photoSize.x, photoSize.y);
        image->sprite = sprite;
    }
}

std::shared_ptr<engine::Texture2D> PhotoCapturer::toTexture2D(engine::RenderTexture& rt) {
    auto tex = std::make_shared<engine::Texture2D>(kPhotoSize, kPhotoSize);
    const auto previous = engine::RenderTexture::active;
    // The empty deleter makes this a pointer that doesn't own rt, which belongs to the caller. It
    // must not stay active after this method, so the previous target is restored below.
    engine::RenderTexture::active = std::shared_ptr<engine::RenderTexture>(&rt, [](engine::RenderTexture*) {});
    tex->ReadPixels(engine::Rect(0, 0, (float)rt.width(), (float)rt.height()), 0, 0);
    engine::RenderTexture::active = previous;
    tex->Apply();
    return tex;
}

std::string PhotoCapturer::SaveImage() {
    std::string path;
    // Without a photo or a dataPath nothing is written and the result is "", but the page still
    // returns to live mode.
    if (photo && !dataPath.empty()) {
        engine::Directory::CreateDirectory(dataPath);
        // A random number names the file; a taken name gets a suffix instead of replacing a photo.
        path = PhotoFiles::UniquePath(dataPath, "screen_shot" + std::to_string(engine::Random::Range(0, 1000)) + ".jpg");
        // Clearing the path is how a failed write is reported to the caller.
        if (!engine::File::WriteAllBytesAtomic(path, photo->EncodeToJPG(75))) path.clear();
    }
    OpenLiveMode();
    return path;
}

// Changes the panels only; photo keeps its texture until a later capture replaces it.
void PhotoCapturer::RemoveImage() { OpenLiveMode(); }

// ---------------- developer screenshots ----------------

void NewSSManager::Update() {
    // GetKeyDown reports the press and not the holding of the key, so one press takes one
    // screenshot.
    if (engine::Input::GetKeyDown(engine::Key::U)) Set();
}

std::string NewSSManager::Set() {
    engine::Directory::CreateDirectory(folder);
    int ms = 0;
    const std::tm t = PhotoFiles::LocalNow(ms);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Screenshot_%02d-%02d-%04d-%02d-%02d-%02d.png", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    const std::string path = engine::Path::Combine(folder, buf);
    // Success shows only in the log: the path is returned whether or not the capture worked.
    if (engine::ScreenCapture::CaptureScreenshot(path)) engine::Debug::Log("Screenshot: " + path);
    return path;
}

// Doesn't render anything itself: the pixels come from the render target that is active on entry,
// so the caller has to draw the view and activate its target first. Afterwards the active target
// and the camera's target are both cleared, not restored.
std::string NewSSManager::SaveCameraView(engine::Camera& camera) {
    auto tex = std::make_shared<engine::Texture2D>((int)photoSize.x, (int)photoSize.y);
    tex->ReadPixels(engine::Rect(0, 0, photoSize.x, photoSize.y), 0, 0);
    engine::RenderTexture::active = nullptr;
    camera.targetTexture = nullptr;
    // The name is fixed, so a new capture takes the place of the last one.
    const std::string path = engine::Application::persistentDataPath() + "/cameracapture.png";
    engine::ImageCodec::WritePNG(path, tex->image());
    return path;
}
