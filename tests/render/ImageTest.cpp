/*
 * Checks that pixels survive encoding, decoding and read-back: PNG exactly, JPG within a
 * tolerance, and a screen frame through a file. Encoded images are loaded into a 1 x 1 texture, so
 * the right size afterwards shows that loading resizes it. The screen test fills the static last
 * frame by hand, and its temporary folder carries the process id to keep parallel runs apart.
 */
#include "RenderTestSupport.h"
#include "engine/core/Files.h"

#include <filesystem>

using namespace engine;

namespace {

using ImageTest = RenderFixture;

// Red grows along x and green along y, so a flipped or swapped image can't pass as equal. Alpha
// alternates between 0 and 255, so colour under transparent pixels is tested too. Both sizes must
// be above 1 because of the divisions; at width 17, x = 8 gives red 8 * 255 / 16 = 127.
Texture2D Gradient(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.mutableImage().Set(x, y, Color32{(std::uint8_t)(x * 255 / (w - 1)), (std::uint8_t)(y * 255 / (h - 1)), 128,
                                               (std::uint8_t)((x + y) % 2 ? 255 : 0)});
    return t;
}

TEST_F(ImageTest, PngRoundTripIsExactWithAlpha) {
    Texture2D src = Gradient(17, 9);
    auto png = src.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 17);
    EXPECT_EQ(back.height(), 9);
    EXPECT_EQ(back.GetPixels32(), src.GetPixels32());  // rows keep their bottom-up order
}

TEST_F(ImageTest, JpgRoundTripIsClose) {
    Texture2D src(32, 16);
    src.mutableImage().Fill({200, 40, 90, 255});
    auto jpg = src.EncodeToJPG(90);
    ASSERT_GT(jpg.size(), 2u);
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(jpg));
    Color32 c = back.image().Get(16, 8);
    // JPG is lossy, so even a flat colour may shift a little; it stores no alpha, which comes back
    // as 255.
    EXPECT_NEAR(c.r, 200, 6);
    EXPECT_NEAR(c.g, 40, 6);
    EXPECT_NEAR(c.b, 90, 6);
    EXPECT_EQ(c.a, 255);
}

TEST_F(ImageTest, BadBytesLeaveTheTextureUnchanged) {
    Texture2D t = Gradient(4, 4);
    auto before = t.GetPixels32();
    // No bytes, too few bytes, and a PNG signature that breaks off after its first four.
    const std::vector<std::vector<std::uint8_t>> bad = {{}, {1, 2, 3}, {0x89, 'P', 'N', 'G', 0, 0, 0}};
    for (const auto& bytes : bad) EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.GetPixels32(), before);
    Texture2D empty(1, 1);
    empty.mutableImage().Resize(0, 0);
    EXPECT_TRUE(empty.EncodeToPNG().empty());
}

TEST_F(ImageTest, ReadPixelsFromScreenAndScreenshotFile) {
    ScreenCapture::lastFrame.Resize(8, 8, {10, 20, 30, 255});
    ScreenCapture::lastFrame.Set(7, 7, {255, 0, 0, 255});
    Texture2D t(4, 4);
    t.ReadPixels(Rect(6, 6, 4, 4), 0, 0);  // overhangs the frame: outside reads transparent
    // The read starts at (6, 6), so texture pixel (1, 1) is frame pixel (7, 7), the red one, while
    // (3, 3) would be (9, 9), past the 8 x 8 frame.
    EXPECT_EQ(t.image().Get(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.image().Get(0, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(t.image().Get(3, 3), (Color32{0, 0, 0, 0}));

    auto dir = std::filesystem::temp_directory_path() / ("carlot_img_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(*File::ReadAllBytes(path)));
    EXPECT_EQ(loaded.image().Get(7, 7), (Color32{255, 0, 0, 255}));
    std::filesystem::remove_all(dir);

    ScreenCapture::ResetForTests();
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(path));
}

}  // namespace
