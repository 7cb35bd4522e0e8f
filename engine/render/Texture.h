#pragma once
// Textures: CPU-side RGBA8 images with PNG/JPG encode and decode, and render
// targets that cameras draw into and that pixels are read back from.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class TextureFormat { RGBA32 = 4, RGB24 = 3, ARGB32 = 5 };

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// Plain RGBA8 pixel buffer, rows bottom to top (row 0 is the bottom, as read back from a GPU).
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    void Resize(int w, int h, Color32 fill = {0, 0, 0, 0});
    Color32 Get(int x, int y) const;  // clamped to the edges
    void Set(int x, int y, Color32 c);
    void Fill(Color32 c);
    bool empty() const { return pixels.empty(); }
};

// stb-backed image files. Encoders write rows top to bottom as files expect.
namespace ImageCodec {
std::vector<std::uint8_t> EncodePNG(const PixelBuffer& image);
std::vector<std::uint8_t> EncodeJPG(const PixelBuffer& image, int quality = 75);
// The most pixels an image may have to be decoded (64 MB of RGBA): a header
// that claims more is refused before any pixel is decoded.
inline constexpr std::int64_t kMaxDecodedPixels = 4096LL * 4096;
// Width and height from the header alone; false when the bytes are no image.
bool ReadSize(const std::uint8_t* data, std::size_t size, int& width, int& height);
// PNG, JPG (and the other formats stb reads); false leaves `out` untouched
// (also for an image over kMaxDecodedPixels). A `maxSide` > 0 scales the
// picture down (box filter) until neither side is longer: list thumbnails.
bool Decode(const std::uint8_t* data, std::size_t size, PixelBuffer& out, int maxSide = 0);
bool WritePNG(const std::string& path, const PixelBuffer& image);
}  // namespace ImageCodec

Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

class Texture {
public:
    virtual ~Texture() = default;
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Bumped on every pixel upload so the GPU side knows to refresh its copy.
    std::uint64_t revision() const { return revision_; }

protected:
    void Touch() { ++revision_; }

private:
    std::uint64_t revision_ = 1;
};

class RenderTexture;

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    TextureFormat format() const { return format_; }

    Color GetPixel(int x, int y) const { return ToColor(image_.Get(x, y)); }
    void SetPixel(int x, int y, const Color& c) { image_.Set(x, y, ToColor32(c)); }
    std::vector<Color32> GetPixels32() const { return image_.pixels; }
    void SetPixels32(const std::vector<Color32>& pixels);
    // Uploads pending pixel changes (the GPU copy refreshes on next use).
    void Apply() { Touch(); }
    bool Reinitialize(int width, int height);

    // Copies a rectangle of the active render texture (or the last screen
    // frame when none is active) into this texture at (destX, destY).
    void ReadPixels(const Rect& source, int destX, int destY);

    std::vector<std::uint8_t> EncodeToPNG() const { return ImageCodec::EncodePNG(image_); }
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const { return ImageCodec::EncodeJPG(image_, quality); }
    // Replaces size and pixels from PNG/JPG bytes; false (texture unchanged) on bad data.
    bool LoadImage(const std::vector<std::uint8_t>& bytes, int maxSide = 0);

    const PixelBuffer& image() const { return image_; }
    PixelBuffer& mutableImage() { return image_; }

private:
    PixelBuffer image_;
    TextureFormat format_;
};

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }
    bool Create() { created_ = true; return true; }
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

    // The target ReadPixels reads from; nullptr reads the screen.
    static inline std::shared_ptr<RenderTexture> active;

    // CPU copy of the last frame drawn into this target (filled by the renderer).
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }
    void MarkRendered() { Touch(); }
    // The GPU holds a newer frame than pixels(); ReadPixels fetches it through readbackHook.
    bool gpuNewer = false;
    static inline std::function<void(RenderTexture&)> readbackHook;

private:
    int width_;
    int height_;
    int depth_;
    bool created_ = false;
    PixelBuffer pixels_;
};

// Screen read-back. With a window, a capture draws the current state (3D and
// UI) and reads it; headless there is no picture beyond lastFrame.
struct ScreenCapture {
    static inline PixelBuffer lastFrame;
    // Installed by the desktop backend: draws the frame now and reads it into the buffer.
    static inline std::function<void(PixelBuffer&)> frameHook;
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    static bool CaptureScreenshot(const std::string& path);
    static void ResetForTests() {
        lastFrame = {};
        frameHook = nullptr;
    }
};

}  // namespace engine
