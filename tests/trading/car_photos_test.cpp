// Car photos: the purchase photo's one name for writer, reader and deleter,
// the letter-case rule, delete-all, the tablet photo's square and name, and
// what the photo folder lists.
#include <gtest/gtest.h>

#include <fstream>

#include "TradeWorld.h"
#include "base/hub/HubPaths.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarHelpers.h"
#include "base/helpers/HVUi.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "trading/tablet/CarPhotos.h"

namespace {

using tradetest::TradeWorld;
namespace fs = std::filesystem;

// Writes a small file and creates its folder if needed, replacing the content of an existing file.
// The stream is a temporary, so the file is closed and complete when this returns. The default
// content cannot be decoded as an image.
void Touch(const fs::path& p, const std::string& bytes = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Fixture with a photo handler wired by hand: a hidden camera, a small render texture and a pose
// where the car is placed for the picture. Tests either call the handler directly or raise the
// office events, then look at the folder and at the image cache in HVHelper.
class CarPhotoTest : public TradeWorld {
protected:
    CarScreenShotHandler* handler = nullptr;
    engine::Camera* cam = nullptr;
    void SetUp() override {
        TradeWorld::SetUp();
        // Tests compare the number of cached images with exact values, so the count must not carry
        // over from an earlier test.
        HVHelper::ResetForTests();
        auto* go = engine::CreateGameObject("Photos");
        handler = go->AddComponent<CarScreenShotHandler>();
        auto* camGo = engine::CreateGameObject("PhotoCam", go->transform());
        cam = camGo->AddComponent<engine::Camera>();
        // The camera starts hidden, so a test can tell that taking a photo puts it back into that
        // state.
        camGo->SetActive(false);
        handler->cameraToUse = cam;
        // The photo takes this size: tests expect a width of 64 and find the car at the centre
        // pixel, 32, 20.
        handler->renderTexture = std::make_shared<engine::RenderTexture>(64, 40);
        handler->office = handler;  // any component stands for the office here
        auto* pose = engine::CreateGameObject("Pose", go->transform());
        // Far from where the test car stands, so a car that was not moved back would show up in
        // its position.
        pose->transform()->SetPosition({50, 0, 50});
        handler->carScreenShotTakingPosition = pose->transform();
    }
    // Gives the path without creating the folder; one test relies on it still being absent after a
    // refused photo.
    fs::path Folder() const { return fs::path(EventManager::GetGameCarSSSavePath()); }
};

TEST_F(CarPhotoTest, OneNameForWriterReaderAndDeleter) {
    auto* car = Car();
    // The price is part of the file name, so it must be set before the photo is taken and stay
    // unchanged until the photo is deleted, or reader and deleter would look for another file.
    car->data->customerSellPrice = 15000;
    car->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(HVHelper::GetCarImageDataPathForCarData(*car->data), "Brand Model_car_screenshot_VIN123_15000.png");
    // The capture has to exist before the photo is taken, or the message would be missed.
    engine::LogCapture log;
    const std::string path = handler->TakeScreenshot(car);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).filename(), "Brand Model_car_screenshot_VIN123_15000.png");
    EXPECT_TRUE(log.Contains("placeholder car photo"));
    // The car is back where it stood and the camera hidden again.
    EXPECT_FLOAT_EQ(car->transform()->position().x, 1.0f);
    EXPECT_FALSE(cam->gameObject()->activeSelf());
    // The render texture is released from the camera as well, not just the camera hidden.
    EXPECT_EQ(cam->targetTexture, nullptr);

    auto sprite = HVHelper::GetCarImageOfDeviceData(*car->data);
    ASSERT_NE(sprite, nullptr);
    auto img = std::static_pointer_cast<engine::Texture2D>(sprite->texture)->image();
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.Get(0, 0).a, 0);        // transparent background
    EXPECT_EQ(img.Get(32, 20).a, 255);    // the car in the middle
    // Reading the photo put it into the cache. The delete below must drop that entry along with
    // the file, or the last check would still get the old picture.
    EXPECT_EQ(HVHelper::CarImageCacheCount(), 1);

    handler->DeletePhotoOfSelledCar(car);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(HVHelper::CarImageCacheCount(), 0);
    EXPECT_EQ(HVHelper::GetCarImageOfDeviceData(*car->data), nullptr);  // no file, no image
}

TEST_F(CarPhotoTest, TheChannelsReachTheHandler) {
    auto* car = Car();
    // The test never calls the handler here: it must have subscribed to both channels by itself.
    EventManager::OfficeEvents.OnTakePhotoOfPurchasedCar(car);
    EXPECT_TRUE(fs::exists(HVHelper::GetCarImageFullPathOnDevice(*car->data)));
    EventManager::OfficeEvents.OnDeletePhotoOfSelledCar(car);
    EXPECT_FALSE(fs::exists(HVHelper::GetCarImageFullPathOnDevice(*car->data)));
}

TEST_F(CarPhotoTest, LetterCaseRuleIsTheSameForOverwriteAndDelete) {
    auto* car = Car();
    const std::string name = HVHelper::GetCarImageDataPathForCarData(*car->data);
    std::string upper = name;
    // toupper needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    for (auto& c : upper) c = (char)std::toupper((unsigned char)c);
    // The extension goes back to lower case, so that the stem alone differs in case from the name
    // the handler would build.
    upper.replace(upper.size() - 4, 4, ".png");
    Touch(Folder() / upper, "old");
    const std::string path = handler->TakeScreenshot(car);
    EXPECT_EQ(fs::path(path).filename(), upper);  // the existing file is overwritten
    // Where the file system tells upper from lower case, a plain write would leave two files side
    // by side. One file means the handler searched for a match ignoring case.
    EXPECT_EQ(engine::Directory::GetFiles(Folder().string()).size(), 1u);
    // The old content was three bytes long, so a larger file proves that the photo was really
    // written over it.
    EXPECT_GT(fs::file_size(path), 3u);
    handler->DeletePhotoOfSelledCar(car);
    EXPECT_TRUE(engine::Directory::GetFiles(Folder().string()).empty());
}

TEST_F(CarPhotoTest, NamesAreSafeForTheFileSystem) {
    auto* car = Car();
    // Left as it is, the slash would turn the photo into a file in a subfolder called AC, which
    // the listing and the deleter would not look for there.
    car->data->brand = "AC/DC";
    car->data->model = "Mk:II?";
    car->data->customerSellPrice = 1234.5f;
    const std::string name = HVHelper::GetCarImageDataPathForCarData(*car->data);
    // The slash, the colon and the question mark each become one underscore. The price keeps its
    // fraction, 1234.5, whereas a whole one such as 15000 is written without a decimal point.
    EXPECT_EQ(name, "AC_DC Mk_II__car_screenshot_VIN123_1234.5.png");
    const std::string path = handler->TakeScreenshot(car);
    EXPECT_EQ(fs::path(path).parent_path(), Folder());
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(CarPhotoTest, MissingReferencesWriteNothing) {
    auto* car = Car();
    handler->carScreenShotTakingPosition = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(handler->TakeScreenshot(car), "");
    EXPECT_TRUE(log.Contains(CarScreenShotHandler::kMissingReferences));
    // The references are checked before anything touches the disk, so not even the folder appears.
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(CarPhotoTest, DeleteAllRemovesOnlyPurchasePhotos) {
    Touch(Folder() / "a_car_screenshot_1_1.png");
    // The extension decides, whatever its letter case: this file goes too, although its name lacks
    // the usual pattern.
    Touch(Folder() / "B.PNG");
    Touch(Folder() / "notes.txt");
    Touch(Folder() / "shot.jpg");
    HVHelper::GetPhotoAtPath((Folder() / "a_car_screenshot_1_1.png").string());  // unreadable: not cached
    handler->DeleteAllCarScreenshots();
    std::vector<std::string> left;
    for (auto& f : engine::Directory::GetFiles(Folder().string())) left.push_back(fs::path(f).filename().string());
    // The comparison includes the order, so it also relies on GetFiles returning names
    // alphabetically.
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "shot.jpg"}));
    EXPECT_EQ(HVHelper::CarImageCacheCount(), 0);
}

TEST(PhotoFiles, CaptureRectangle) {
    struct Case {
        int w, h, x, y;
    } cases[] = {{1280, 720, 390, 110}, {1920, 1080, 710, 290}, {501, 501, 0, 0}, {400, 300, 0, 0}, {1000, 320, 250, 0}};
    for (const auto& c : cases) {
        const auto r = PhotoFiles::CaptureRect(c.w, c.h, 500);
        EXPECT_EQ(r.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, 500);
        EXPECT_EQ(r.height, 500);
    }
}

TEST(PhotoFiles, TabletPhotoName) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so the 11 below is December and appears as
    // 12 in the name.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 29;
    t.tm_hour = 6;
    t.tm_min = 9;
    t.tm_sec = 4;
    // Month, day and two-digit year come first, then the time. The parts are padded with zeros,
    // the last one to three digits, so 35 becomes 035.
    EXPECT_EQ(PhotoFiles::TabletPhotoName(t, 35), "screen_shot12-29-26 _ 06-09-04-035.jpg");
    t.tm_year = 2031 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    EXPECT_EQ(PhotoFiles::TabletPhotoName(t, 999), "screen_shot01-02-31 _ 06-09-04-999.jpg");
}

TEST(PhotoFiles, ImageFilesAndUniqueNames) {
    // The process id keeps test programs running at the same time out of each other's folder;
    // leftovers under the same id are cleared first.
    const fs::path dir = fs::temp_directory_path() / ("carlot_photofiles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The last extension alone counts, in either letter case: b.JPEG is listed, f.jpg.bak is not.
    for (const char* f : {"a.jpg", "b.JPEG", "c.png", "d.txt", "e", "f.jpg.bak"}) Touch(dir / f);
    std::vector<std::string> names;
    for (auto& f : PhotoFiles::ListImages(dir.string())) names.push_back(fs::path(f).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.JPEG", "c.png"}));
    EXPECT_EQ(fs::path(PhotoFiles::UniquePath(dir.string(), "new.jpg")).filename(), "new.jpg");
    EXPECT_EQ(fs::path(PhotoFiles::UniquePath(dir.string(), "a.jpg")).filename(), "a_1.jpg");
    // UniquePath picks a free name but creates nothing, so the file must be written here before
    // the next number, a_2, is offered.
    Touch(dir / "a_1.jpg");
    EXPECT_EQ(fs::path(PhotoFiles::UniquePath(dir.string(), "a.jpg")).filename(), "a_2.jpg");
    EXPECT_TRUE(PhotoFiles::ListImages((dir / "missing").string()).empty());
    fs::remove_all(dir);
}

TEST(PhotoFiles, EncodeRoundTrips) {
    engine::PixelBuffer img;
    img.Resize(8, 6, {0, 0, 0, 0});
    // One coloured pixel away from the middle: a flipped image or swapped colour channels would
    // change the comparison.
    img.Set(3, 2, {200, 40, 10, 255});
    engine::PixelBuffer png;
    auto bytes = engine::ImageCodec::EncodePNG(img);
    ASSERT_TRUE(engine::ImageCodec::Decode(bytes.data(), bytes.size(), png));
    EXPECT_EQ(png.pixels, img.pixels);  // lossless, alpha kept

    engine::Texture2D tex(500, 500);
    tex.mutableImage().Fill({120, 130, 140, 255});
    auto jpg = tex.EncodeToJPG(75);
    engine::Texture2D back(500, 500);
    ASSERT_TRUE(back.LoadImage(jpg));
    EXPECT_EQ(back.width(), 500);
    // JPEG loses detail, so the green value may be off by up to 4 of 255. GetPixel returns
    // fractions of one, hence the scaling.
    EXPECT_NEAR(back.GetPixel(250, 250).g * 255, 130, 4);
}

// ---- the tablet camera ----

class TabletCameraTest : public TradeWorld {};

TEST_F(TabletCameraTest, CaptureSaveAndDiscard) {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    // Stands in for the screen content that the capture reads, at the same size as the screen set
    // above.
    engine::ScreenCapture::lastFrame.Resize(1280, 720, {10, 20, 30, 255});
    engine::ScreenCapture::lastFrame.Set(390, 110, {250, 0, 0, 255});  // the square's lower-left corner
    auto* go = engine::CreateGameObject("Capturer");
    auto* cap = go->AddComponent<NewPhotoCapturer>();
    cap->livePanel = engine::CreateGameObject("Live", go->transform());
    cap->photoPanel = engine::CreateGameObject("Photo", go->transform());
    cap->photoPanel->SetActive(false);
    cap->flasEffect = engine::CreateGameObject("Flash", go->transform());
    cap->flasEffect->SetActive(false);
    EXPECT_EQ(cap->dataPath, engine::Application::persistentDataPath() + "/ScreenShots");
    EXPECT_TRUE(fs::is_directory(cap->dataPath));
    EXPECT_EQ(cap->SavePhoto(), "");  // nothing captured yet

    // This hides the live view and starts the flash; the picture itself is taken later, so the
    // flash is not in it.
    cap->Capture();
    EXPECT_FALSE(cap->livePanel->activeSelf());
    EXPECT_TRUE(cap->flasEffect->activeSelf());
    Step(0.15f, 0.05f);
    EXPECT_FALSE(cap->flasEffect->activeSelf());
    Step(0.1f, 0.05f);
    // The request is now armed but nothing is grabbed until a camera has finished rendering. The
    // test raises that event by hand.
    EXPECT_TRUE(cap->takeSS);
    engine::RenderPipelineManager::endCameraRendering.Invoke(nullptr);
    EXPECT_FALSE(cap->takeSS);
    ASSERT_NE(cap->photo, nullptr);
    EXPECT_EQ(cap->photo->width(), 500);
    // The marked screen pixel at 390, 110 has become the photo's 0, 0, which shows that the square
    // was cut from the right place.
    EXPECT_EQ(cap->photo->image().Get(0, 0).r, 250);
    EXPECT_TRUE(cap->photoPanel->activeSelf());

    const std::string path = cap->SavePhoto();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(cap->dataPath));
    EXPECT_EQ(fs::path(path).filename().string().rfind("screen_shot", 0), 0u);
    // The starting size does not matter: loading the file resizes the texture to the picture's
    // 500.
    engine::Texture2D read(1, 1);
    ASSERT_TRUE(read.LoadImage(*engine::File::ReadAllBytes(path)));
    EXPECT_EQ(read.width(), 500);
    EXPECT_EQ(cap->SavePhoto(), "");  // the photo is written once

    cap->OpenLivePanel();
    EXPECT_TRUE(cap->livePanel->activeSelf());
    EXPECT_FALSE(cap->photoPanel->activeSelf());
    // The last frame and its size are static, so they are reset to keep them from reaching later
    // tests.
    engine::ScreenCapture::ResetForTests();
}

}  // namespace
