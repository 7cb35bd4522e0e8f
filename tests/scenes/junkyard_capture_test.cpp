// Window captures of the junkyard seen from its gate and of the main menu's
// car list over a save with three photographed cars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/hub/HubPaths.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/CarSaveData.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "model/office/OfficeSaveData.h"
#include "support/ProcessState.h"
#include "support/WindowCapture.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

using namespace window_capture;

// The yard's dirt and the rusty wrecks on it.
bool Dirt(Color32 c) { return c.r > 70 && c.r < 130 && c.g > 58 && c.g < 110 && c.b > 40 && c.b < 85 && c.r > c.b + 20; }
bool Rust(Color32 c) { return c.r > 45 && c.r > c.g + 18 && c.g > c.b && c.r > c.b + 30; }

TEST(WindowCapture, JunkyardFromTheGate) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_junk_capture_" + std::to_string(::getpid()));
    const Shot shot = Capture(dir, "junkyard", "--scene 2 --frames 300 --fixed-dt 0.05 --seed 5", "CARLOT_SCRIPTED_UI=junk=yard");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("Junkyard: wrecks="), std::string::npos) << shot.log;
    const engine::PixelBuffer& img = shot.img;
    // The dirt yard fills the lower half; wrecks stand on it along the horizon band.
    EXPECT_GT(Share(img, 0, 400, kW, kH, Dirt, 4), 0.8f);
    EXPECT_GT(Share(img, 0, 270, kW, 370, Rust, 2), 0.01f);
    fs::remove_all(dir);
}

// A photo of one flat colour, as the purchase camera would leave it.
void Photo(const std::string& path, Color32 c) {
    engine::PixelBuffer img;
    img.Resize(64, 36, c);
    engine::File::WriteAllBytes(path, engine::ImageCodec::EncodePNG(img));
}

TEST(WindowCapture, MainMenuCarList) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_inventory_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // A started game with three cars in the office and their photos.
        engine::Application::SetPersistentDataPath((dir / "data").string());
        auto data = std::make_shared<GameData>();
        data->firstLogin = 1;
        data->officeData->officeName = "Scrap Kings";
        const char* names[] = {"Fiyat Pikko", "Koda Fenix", "Porch Zenda"};
        const Color32 colours[] = {{220, 40, 40, 255}, {40, 200, 60, 255}, {40, 90, 230, 255}};
        const std::string photos = EventManager::GetGameCarSSSavePath();
        engine::Directory::CreateDirectory(photos);
        for (int i = 0; i < 3; ++i) {
            CarSaveData s;
            s.name = names[i];
            s.specialID = "VIN" + std::to_string(i);
            s.buyPrice = 5000.0f * float(i + 1);
            data->officeData->carsData.push_back(s);
            Photo(engine::Path::Combine(photos, HVHelper::GetCarImageDataPathForCarSaveData(s)), colours[i]);
        }
        GameDataHandler::SetGameData(data);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        // The menu's first-visit tutorial is behind him.
        engine::PlayerPrefs::SetString("mm_tutorial_key", "-");
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        carlot::test::ResetProcessState();
    }
    const Shot shot = Capture(dir, "inventory", "--scene 1 --frames 200 --fixed-dt 0.05", "CARLOT_SCRIPTED_UI=junk=inventory");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    ASSERT_NE(shot.log.find("CarInventory: tiles=3"), std::string::npos) << shot.log;
    const engine::PixelBuffer& img = shot.img;
    // The three photos in the first row of tiles, in save order, on the slate card.
    auto red = [](Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    auto green = [](Color32 c) { return c.g > 160 && c.r < 90 && c.b < 110; };
    auto blue = [](Color32 c) { return c.b > 190 && c.r < 90 && c.g < 130; };
    EXPECT_GT(Share(img, 215, 150, 325, 205, red), 0.8f);
    EXPECT_GT(Share(img, 462, 150, 572, 205, green), 0.8f);
    EXPECT_GT(Share(img, 708, 150, 818, 205, blue), 0.8f);
    // The fourth tile of the row is unused: the card shows through.
    EXPECT_GT(Share(img, 950, 150, 1060, 205, Slate), 0.8f);
    fs::remove_all(dir);
}

}  // namespace
