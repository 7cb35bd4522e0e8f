/*
 * Holds the CPU side of images: pixel access, PNG and JPG coding, textures, render targets and
 * screenshots. Pixel buffers store their rows bottom-up while image files run top-down, so
 * encoding and decoding both flip the rows. Encoders report failure with an empty result, which
 * WritePNG relies on. ReadPixels and the screenshot methods share ScreenCapture::lastFrame as the
 * screen's image, and hooks let a backend refresh pixels before they are read.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

// Static stb copies: other parts of the engine may carry their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#include <stb_image_write.h>
#include "engine/core/ProcessState.h"
#pragma GCC diagnostic pop

namespace engine {

// Negative sizes become 0, and the old content is replaced by the fill, not rescaled. The cast
// comes before the multiplication so that the product is computed as size_t instead of int.
void PixelBuffer::Resize(int w, int h, Color32 fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign((std::size_t)width * height, fill);
}

// Reading outside the image repeats the nearest edge pixel, whereas Set ignores a position
// outside. An empty buffer has no edge to repeat and gives transparent black.
Color32 PixelBuffer::Get(int x, int y) const {
    if (pixels.empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[(std::size_t)y * width + x];
}

void PixelBuffer::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[(std::size_t)y * width + x] = c;
}

void PixelBuffer::Fill(Color32 c) { std::fill(pixels.begin(), pixels.end(), c); }

Color32 ToColor32(const Color& c) {
    // Rounds to the nearest step instead of truncating: 0.5 becomes 127.5 and then 128. Values
    // outside 0 to 1 are clamped first, as they would wrap in a byte.
    auto q = [](float v) { return (std::uint8_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color ToColor(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

namespace {

// Rows top to bottom, as image files store them.
std::vector<std::uint8_t> TopDownBytes(const PixelBuffer& image, int channels) {
    std::vector<std::uint8_t> out((std::size_t)image.width * image.height * channels);
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, output row 0 reads stored row 2.
        const Color32* src = &image.pixels[(std::size_t)(image.height - 1 - y) * image.width];
        std::uint8_t* dst = &out[(std::size_t)y * image.width * channels];
        for (int x = 0; x < image.width; ++x) {
            dst[x * channels + 0] = src[x].r;
            dst[x * channels + 1] = src[x].g;
            dst[x * channels + 2] = src[x].b;
            if (channels == 4) dst[x * channels + 3] = src[x].a;
        }
    }
    return out;
}

// The stb writers may deliver their output in several pieces, so each is added to the end of the
// vector passed as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

namespace ImageCodec {

std::vector<std::uint8_t> EncodePNG(const PixelBuffer& image) {
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0) return out;
    auto rows = TopDownBytes(image, 4);
    // A failed write may have left some bytes behind; clearing them keeps empty as the sign of
    // failure.
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, rows.data(), image.width * 4))
        out.clear();
    return out;
}

std::vector<std::uint8_t> EncodeJPG(const PixelBuffer& image, int quality) {
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0) return out;
    // JPG has no alpha, so three channels are passed on and transparency is lost.
    auto rows = TopDownBytes(image, 3);
    if (!stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 3, rows.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

bool ReadSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    // stb takes the length as an int, so anything larger is refused before the cast below.
    if (!data || size == 0 || size > (std::size_t)INT32_MAX) return false;
    int n = 0;
    return stbi_info_from_memory(data, (int)size, &width, &height, &n) == 1 && width > 0 && height > 0;
}

bool Decode(const std::uint8_t* data, std::size_t size, PixelBuffer& out, int maxSide) {
    int w = 0, h = 0, n = 0;
    if (!ReadSize(data, size, w, h)) return false;
    // The header's size is checked before the full decode, so an oversized image is turned down
    // without allocating its pixels. The product is 64-bit because 65536 x 65536 doesn't fit an
    // int.
    if (std::int64_t(w) * h > kMaxDecodedPixels) {
        Debug::LogWarning("Image of " + std::to_string(w) + "x" + std::to_string(h) +
                          " pixels is larger than the game decodes; left out");
        return false;
    }
    // Asks for four channels whatever the file holds, so the code below can count on 4 bytes per
    // pixel; n receives the file's own channel count and isn't used.
    unsigned char* px = stbi_load_from_memory(data, (int)size, &w, &h, &n, 4);
    if (!px) return false;
    struct Free {
        unsigned char* p;
        ~Free() { stbi_image_free(p); }
    } guard{px};
    // Each output pixel averages the block of source pixels it covers.
    int step = 1;
    while (maxSide > 0 && (w + step - 1) / step > maxSide) ++step;
    while (maxSide > 0 && (h + step - 1) / step > maxSide) ++step;
    // At full size whole rows are copied in reverse order, which needs Color32 to be exactly four
    // bytes in r, g, b, a order.
    if (step == 1) {
        out.Resize(w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&out.pixels[(std::size_t)y * w], px + (std::size_t)(h - 1 - y) * w * 4, (std::size_t)w * 4);
        return true;
    }
    // Rounds up so that a partial block at the edge still gets a pixel. A 1000x600 image with
    // maxSide 300 reaches step 4, as step 3 would still leave 334 columns, and comes out as
    // 250x150.
    const int ow = (w + step - 1) / step, oh = (h + step - 1) / step;
    out.Resize(ow, oh);
    for (int oy = 0; oy < oh; ++oy)
        for (int ox = 0; ox < ow; ++ox) {
            unsigned sum[4] = {0, 0, 0, 0}, count = 0;
            // Blocks at the far edges can be smaller: a width of 10 at step 4 gives blocks of 4, 4
            // and 2. Dividing by the counted pixels keeps those edges from darkening.
            for (int y = oy * step; y < std::min(h, (oy + 1) * step); ++y)
                for (int x = ox * step; x < std::min(w, (ox + 1) * step); ++x, ++count) {
                    const unsigned char* p = px + ((std::size_t)y * w + x) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            // Rows are stored bottom-up.
            Color32& o = out.pixels[(std::size_t)(oh - 1 - oy) * ow + ox];
            o = {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                 static_cast<std::uint8_t>(sum[2] / count), static_cast<std::uint8_t>(sum[3] / count)};
        }
    return true;
}

bool WritePNG(const std::string& path, const PixelBuffer& image) {
    auto bytes = EncodePNG(image);
    if (bytes.empty()) {
        Debug::LogError("PNG encoding failed for " + path);
        return false;
    }
    return File::WriteAllBytesAtomic(path, bytes);
}

}  // namespace ImageCodec

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/) : format_(format) {
    // A new texture is opaque white until written.
    image_.Resize(width, height, {255, 255, 255, 255});
}

// A list of the wrong length is refused whole, because the image's width and height must go on
// matching its pixel count.
void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != image_.pixels.size()) {
        Debug::LogError("Texture2D.SetPixels32: pixel count does not match the texture size");
        return;
    }
    image_.pixels = pixels;
}

// Discards the old pixels and starts again in opaque white. A size that isn't positive leaves the
// texture as it was.
bool Texture2D::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    image_.Resize(width, height, {255, 255, 255, 255});
    Touch();
    return true;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    // When the GPU holds a newer picture than the CPU copy, it is fetched before the copy below
    // reads it. Clearing the flag spares later reads the same transfer until it is set again.
    if (auto& rt = RenderTexture::active; rt && rt->gpuNewer && RenderTexture::readbackHook) {
        RenderTexture::readbackHook(*rt);
        rt->gpuNewer = false;
    }
    const PixelBuffer& from = RenderTexture::active ? RenderTexture::active->pixels() : ScreenCapture::lastFrame;
    int sx = (int)source.x, sy = (int)source.y;
    int w = (int)source.width, h = (int)source.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int fx = sx + x, fy = sy + y;
            Color32 c{0, 0, 0, 0};
            // Source positions outside the image write transparent black instead of leaving the
            // old pixel; destinations outside this texture are dropped by Set.
            if (fx >= 0 && fy >= 0 && fx < from.width && fy < from.height)
                c = from.pixels[(std::size_t)fy * from.width + fx];
            image_.Set(destX + x, destY + y, c);
        }
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, int maxSide) {
    // Decoding into a local buffer keeps the current image intact when the bytes can't be read. On
    // success the texture takes on the decoded size.
    PixelBuffer decoded;
    if (!ImageCodec::Decode(bytes.data(), bytes.size(), decoded, maxSide)) return false;
    image_ = std::move(decoded);
    Touch();
    return true;
}

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth) {
    // Uses the members, not the parameters, since they have already been raised to at least 1.
    pixels_.Resize(width_, height_);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    if (frameHook) frameHook(lastFrame);
    auto tex = std::make_shared<Texture2D>(std::max(1, lastFrame.width), std::max(1, lastFrame.height));
    // With no frame to copy, the result stays the 1x1 opaque white texture built above, so the
    // caller gets a texture either way.
    if (!lastFrame.empty()) tex->mutableImage() = lastFrame;
    tex->Apply();
    return tex;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (frameHook) frameHook(lastFrame);
    // Unlike the texture variant, this one fails when there is no frame, and no file is written.
    if (lastFrame.empty()) {
        Debug::LogWarning("No frame has been drawn yet; screenshot not written: " + path);
        return false;
    }
    return ImageCodec::WritePNG(path, lastFrame);
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::ScreenCapture, engine::ResetOrder::Engine, &engine::ScreenCapture::ResetForTests);
