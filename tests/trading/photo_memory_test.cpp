// Thousands of photos and one with a giant header: only what is shown is
// decoded (as thumbnails), the caches stay bounded, the giant is left out.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

#include "TradeWorld.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/HubPaths.h"
#include "engine/core/Files.h"
#include "trading/tablet/SaleSite.h"

namespace fs = std::filesystem;

namespace {

long PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// A PNG whose header claims `side` x `side` RGBA pixels (the data does not follow).
std::vector<std::uint8_t> GiantHeaderPng(std::uint32_t side) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(side >> (8 * i)));
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(side >> (8 * i)));
    for (std::uint8_t b : {8, 6, 0, 0, 0}) out.push_back(b);
    out.insert(out.end(), {0, 0, 0, 0});  // CRC, not checked by the reader
    out.insert(out.end(), {0, 0, 0x10, 0, 'I', 'D', 'A', 'T'});
    out.resize(out.size() + 0x1000, 0x55);
    return out;
}

class PhotoMemory : public tradetest::TradeWorld {};

TEST_F(PhotoMemory, ThreeThousandPhotosAndAGiantStayUnder400MB) {
    const fs::path folder = EventManager::GetPhotoDataPath();
    fs::create_directories(folder);
    engine::PixelBuffer photo;
    photo.Resize(512, 512, {90, 120, 200, 255});  // 1 MB decoded, as a tablet photo
    const auto png = engine::ImageCodec::EncodePNG(photo);
    std::vector<std::string> files;
    for (int i = 0; i < 3000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo_%04d.png", i);
        files.push_back((folder / name).string());
        ASSERT_TRUE(engine::File::WriteAllBytes(files.back(), png));
    }
    const std::string giant = (folder / "photo_giant.png").string();
    ASSERT_TRUE(engine::File::WriteAllBytes(giant, GiantHeaderPng(16000)));
    files.push_back(giant);
    int w = 0, h = 0;
    const auto giantBytes = GiantHeaderPng(16000);
    ASSERT_TRUE(engine::ImageCodec::ReadSize(giantBytes.data(), giantBytes.size(), w, h));
    EXPECT_EQ(w, 16000);

    // The photo chooser: a page of slots.
    auto* go = engine::CreateGameObject("Chooser");
    go->SetActive(false);
    auto* chooser = go->AddComponent<GetPhotosPanel>();
    for (int i = 0; i < 12; ++i)
        chooser->photoSlots.push_back(engine::CreateGameObject("Slot", go->transform())->AddComponent<TabletPhotoSlot>());
    go->SetActive(true);  // lists the folder
    EXPECT_EQ(chooser->photoCount, 3001);
    EXPECT_EQ(chooser->cachePhotos.size(), 12u);
    for (const auto& [path, tex] : chooser->cachePhotos) EXPECT_LE(std::max(tex->width(), tex->height()), 500) << path;

    // My cars' list: every photo asked for once.
    for (const auto& f : files) {
        auto sprite = HVHelper::GetPhotoAtPath(f);
        EXPECT_EQ(sprite == nullptr, f == giant) << f;
    }
    EXPECT_LE(HVHelper::CarImageCacheCount(), 96);
    EXPECT_GT(HVHelper::CarImageCacheCount(), 0);
    EXPECT_LT(PeakMegabytes(), 400);
    HVHelper::ClearCarImageCache();
}

}  // namespace
