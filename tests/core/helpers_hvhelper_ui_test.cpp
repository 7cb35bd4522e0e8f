/*
 * Checks the HVHelper functions that touch files, sprites and scene objects: photo and tier-sprite
 * caches, canvas fades, panel slides and pop-up placement, plus the anchored-axis setters. The
 * fixture resets process state before and after each test, because caches and scene objects would
 * otherwise carry over. Images are written as real PNG files under a temporary folder, and
 * animations are driven by stepping the runtime by hand, with no waiting on a clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/helpers/Extensions.h"
#include "base/hub/HubPaths.h"
#include "model/cars/CarHelpers.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/ProcessState.h"

namespace {

class HVHelperUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Goes first so that the reset cannot undo the paths set below.
        carlot::test::ResetProcessState();
        tmp_ = std::filesystem::temp_directory_path() /
               (std::string("carlot-hvhelper-ui-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tmp_);
        std::filesystem::create_directories(tmp_ / "assets" / "Resources");
        engine::Application::SetPersistentDataPath((tmp_ / "data").string());
        engine::Application::SetAssetsPath((tmp_ / "assets").string());
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        std::filesystem::remove_all(tmp_);
    }
    // ASSERT_TRUE returns from the enclosing function, which must therefore return void; a failure
    // here ends this helper, not the calling test.
    static void WritePng(const std::string& path, int w, int h) {
        engine::PixelBuffer image;
        image.Resize(w, h, {255, 0, 0, 255});
        ASSERT_TRUE(engine::ImageCodec::WritePNG(path, image));
    }
    static void Frames(int n, float dt = 0.1f) { engine::Runtime::Current().StepFrames(n, dt); }
    std::filesystem::path tmp_;
};

// The price is part of the photo's file name, so two cars that differ just in price have separate
// photos.
CarData SomeCar(float price) {
    CarData car;
    car.brand = "Rissan";
    car.model = "Vega";
    car.specialID = "s1";
    car.customerSellPrice = price;
    return car;
}

TEST_F(HVHelperUiTest, CarPhotoIsDecodedOnceAndCachedByPath) {
    const CarData car = SomeCar(2000.5f);
    EXPECT_EQ(HVHelper::GetCarImageOfDeviceData(car), nullptr);  // no file: nothing, nothing cached
    EXPECT_EQ(HVHelper::CarImageCacheCount(), 0);

    const std::string folder = EventManager::GetGameCarSSSavePath();
    engine::Directory::CreateDirectory(folder);
    const std::string path = engine::Path::Combine(folder, HVHelper::GetCarImageDataPathForCarData(car));
    WritePng(path, 64, 32);
    auto sprite = HVHelper::GetCarImageOfDeviceData(car);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width(), 64);
    EXPECT_EQ(sprite->texture->height(), 32);
    EXPECT_EQ(HVHelper::GetCarImageOfDeviceData(car), sprite);

    engine::File::Delete(path);  // still served from the cache
    EXPECT_EQ(HVHelper::GetCarImageOfDeviceData(car), sprite);
    // Paths that are not in the cache are ignored: the count stays at 1.
    HVHelper::RemoveCarImageCache("");
    HVHelper::RemoveCarImageCache("not/cached.png");
    EXPECT_EQ(HVHelper::CarImageCacheCount(), 1);
    // With the file deleted and the entry dropped, the next lookup has nowhere to read from and
    // gives null.
    HVHelper::RemoveCarImageCache(path);
    EXPECT_EQ(HVHelper::GetCarImageOfDeviceData(car), nullptr);

    WritePng(path, 8, 8);
    HVHelper::GetCarImageOfDeviceData(car);
    HVHelper::ClearCarImageCache();
    EXPECT_EQ(HVHelper::CarImageCacheCount(), 0);
}

TEST_F(HVHelperUiTest, OldCommaNamedPhotoStillShowsAndBrokenFileGivesNothing) {
    const CarData car = SomeCar(2000.5f);
    const std::string folder = EventManager::GetGameCarSSSavePath();
    engine::Directory::CreateDirectory(folder);
    WritePng(engine::Path::Combine(folder, "Rissan Vega_car_screenshot_s1_2000,5.png"), 4, 4);
    EXPECT_NE(HVHelper::GetCarImageOfDeviceData(car), nullptr);

    const CarData other = SomeCar(10.0f);
    // The file exists under the current name but holds plain text, so the lookup gets as far as
    // decoding and fails there: null plus one log line.
    engine::File::WriteAllText(engine::Path::Combine(folder, HVHelper::GetCarImageDataPathForCarData(other)), "no png");
    engine::LogCapture capture;
    EXPECT_EQ(HVHelper::GetCarImageOfDeviceData(other), nullptr);
    // Has to be an ASSERT: the next line indexes the first entry, which would be out of range if
    // nothing was logged.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text.rfind("Car photo could not be read: ", 0), 0u) << capture.Lines()[0].text;
}

TEST_F(HVHelperUiTest, TierSpritesLoadOnceOrWarnWhileMissing) {
    engine::LogCapture capture;
    EXPECT_EQ(HVHelper::GetTierBackgroundSprite("Epic"), nullptr);
    EXPECT_EQ(HVHelper::GetTierBackgroundSprite("Rare"), nullptr);  // tries again while empty
    // Two calls, two warnings: an empty result is not remembered, so sprites added later can still
    // be found.
    EXPECT_EQ(capture.Count("Resources path 'CarTierSprites' altında herhangi bir sprite bulunamadı."), 2);

    const auto folder = tmp_ / "assets" / "Resources" / "CarTierSprites";
    std::filesystem::create_directories(folder);
    WritePng((folder / "Epic.png").string(), 2, 2);
    WritePng((folder / "Rare.png").string(), 2, 2);
    capture.Clear();
    auto epic = HVHelper::GetTierBackgroundSprite("Epic");
    ASSERT_NE(epic, nullptr);
    EXPECT_EQ(epic->name, "Epic");
    EXPECT_NE(HVHelper::GetTierBackgroundSprite("Rare"), nullptr);
    // Once sprites have loaded, an unknown tier gives null without a warning.
    EXPECT_EQ(HVHelper::GetTierBackgroundSprite("Legendary"), nullptr);
    EXPECT_EQ(capture.Lines().size(), 0u);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(HVHelper::GetTierBackgroundSprite("Epic"), epic);  // loaded once, kept
}

TEST_F(HVHelperUiTest, BarsAndObjectLists) {
    auto* bar = engine::CreateGameObject("Bar");
    HVHelper::SetUIBar(bar->transform(), 0.25f);
    EXPECT_EQ(bar->transform()->localScale(), engine::Vector3(0.25f, 1, 1));
    auto* a = engine::CreateGameObject("A");
    auto* b = engine::CreateGameObject("B");
    HVHelper::SetActiveList({a, b}, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(HVHelperUiTest, FadesShowAndHideTheGroup) {
    auto* go = engine::CreateGameObject("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    go->SetActive(false);
    HVHelper::OnFadeUpPanel(group, 0.5f);
    EXPECT_TRUE(go->activeSelf());
    // Read before any frame runs: the call itself activates the object and sets alpha to 0, and
    // the frames then raise it.
    EXPECT_EQ(group->alpha, 0.0f);
    // Ten frames of 0.1 s make 1 s, well past the 0.5 s fade.
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    bool done = false;
    // The third argument switches the object off once the fade ends; with false, as further down,
    // it stays active at alpha 0.
    HVHelper::OnFadeDownPanelWithAction(group, 0.5f, true, [&] { done = true; });
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(done);

    go->SetActive(true);
    group->alpha = 1.0f;
    HVHelper::OnFadeDownPanel(group, 0.5f, false);
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(HVHelperUiTest, PanelSlidesSnapToWholeUnits) {
    auto* rt = engine::CreateGameObject("Panel")->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = {0, 0};
    HVHelper::OnPanelAnimationUpOrDown(rt, 333.0f);
    // Looks at positions during the slide as well as at its end: steps of 0.13 s would normally
    // land between whole units if the tween did not snap.
    for (int i = 0; i < 7; ++i) {
        Frames(1, 0.13f);
        EXPECT_EQ(rt->anchoredPosition.y, std::round(rt->anchoredPosition.y));
    }
    Frames(10);
    EXPECT_EQ(rt->anchoredPosition.y, 333.0f);
    HVHelper::OnPanelAnimationLeftOrRight(rt, -50.0f);
    Frames(12);
    EXPECT_EQ(rt->anchoredPosition.x, -50.0f);
}

TEST_F(HVHelperUiTest, PopUpPlacedAtEachButtonCorner) {
    // The offset is the pop-up size less half the button size: 200 - 50 = 150 across and 100 - 20
    // = 80 up. Left anchors make x positive and right ones negative; bottom makes y positive and
    // top negative. An anchor value of 9 ends at the centre.
    const struct {
        AnchorPosition anchor;
        engine::Vector2 expected;
    } cases[] = {
        {AnchorPosition::BottomLeft, {200 - 50, 100 - 20}},  {AnchorPosition::BottomRight, {50 - 200, 100 - 20}},
        {AnchorPosition::TopLeft, {200 - 50, 20 - 100}},     {AnchorPosition::TopRight, {50 - 200, 20 - 100}},
        {AnchorPosition::Center, {0, 0}},                    {(AnchorPosition)9, {0, 0}},
    };
    for (const auto& c : cases) {
        auto* button = engine::CreateGameObject("Button")->AddComponent<engine::RectTransform>();
        button->SetSize({100, 40});
        auto* popupGo = engine::CreateGameObject("Popup");
        auto* popup = popupGo->AddComponent<engine::RectTransform>();
        popup->SetSize({200, 100});
        // Starts scaled and inactive, so the checks below prove that the helper sets scale and
        // activity itself.
        popupGo->transform()->SetLocalScale({2, 2, 2});
        popupGo->SetActive(false);
        HVHelper::PositionUIAtButtonPosition(popup, button, c.anchor);
        EXPECT_TRUE(popupGo->activeSelf());
        EXPECT_EQ(popupGo->transform()->parent(), button->transform());
        EXPECT_EQ(popupGo->transform()->localScale(), engine::Vector3(1, 1, 1));
        EXPECT_EQ(popup->anchoredPosition, c.expected) << (int)c.anchor;
    }
}

TEST_F(HVHelperUiTest, AnchoredAxes) {
    auto* go = engine::CreateGameObject("Widget");
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = {1, 2};
    TransformExtensions::SetAnchoredX(rt, 5);
    EXPECT_EQ(rt->anchoredPosition, engine::Vector2(5, 2));
    TransformExtensions::SetAnchoredY(rt, 7);
    EXPECT_EQ(rt->anchoredPosition, engine::Vector2(5, 7));
    // Anchored positions have two axes, so z goes to the local position, and the anchored x and y
    // must stay as they were.
    TransformExtensions::SetAnchoredZ(rt, 3);
    EXPECT_EQ(go->transform()->localPosition().z, 3.0f);
    EXPECT_EQ(rt->anchoredPosition, engine::Vector2(5, 7));
}

}  // namespace
