/*
 * Turns the engine's UI items into ImGui draw lists and renders them through ImGui's OpenGL
 * backend. Draw handles the window: it rebuilds fonts if the scale changed, draws the screen
 * items, then an open dropdown's list. DrawTargets does the same for world canvases with a target
 * texture, and skips the GL work when KeptPicture finds the picture unchanged. Both go through
 * DrawItems, which relies on screenH to flip y and on the marks gathered just before. Init needs a
 * live ImGui context, and DrawTargets does nothing until Draw has completed once. Text is measured
 * and drawn by the same layout code, so sizes given to the UI agree with what appears.
 */
#include "engine/backend/desktop/UiDrawer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/UiScale.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/backend/desktop/KeptPicture.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"

namespace engine::desktop {

namespace {

constexpr float kAtlasSize = 32.0f;  // raster size; drawn sizes scale from it

// Latin, Latin-1, Latin Extended-A (Turkish), Cyrillic, general punctuation, currency signs.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F,
                                0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0};

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// The order is the index FontFor computes: 1 for bold plus 2 for italic.
const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                             "DejaVuSans-BoldOblique.ttf"};

// The extra alpha is multiplied in before clamping, and channels that a tint pushed above 1 are
// cut to 1.
ImU32 ToU32(const Color& c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a * alpha)));
}

// One word or one space in a single style. The measured width is kept so that drawing need not
// measure again.
struct Segment {
    std::string text;
    ImFont* font;
    float size;
    Color color;
    float width;
};
// A height of 0 means not yet known; LayoutText fills it in before returning.
struct Line {
    std::vector<Segment> segs;
    float width = 0, height = 0;
};

}  // namespace

struct UiDrawer::Impl {
    GlRenderer* renderer = nullptr;
    ImFont* fonts[4] = {};
    // The scale the atlas was last built for; Draw compares against it to decide on a rebuild.
    float atlasScale = 0.0f;
    // Height used by ToImGui. DrawTargets changes it for each canvas and puts the window's value
    // back.
    int screenH = 0;
    // Whether the pointer was over the dropdown list in the latest Draw; WantsPointer reports it.
    bool overOwned = false;
    bool framed = false;  // a window frame has been drawn
    Ref<Dropdown> openDropdown;
    std::unique_ptr<ImDrawList> targetList;  // made once the ImGui context exists
    std::vector<Canvas*> worldCanvases;      // kept between frames
    // What each world canvas last drew into its target: drawing into another
    // framebuffer costs a software GL a flush of all its threads, so a board
    // whose picture would come out the same keeps last frame's.
    std::unordered_map<const Canvas*, KeptPicture> keptTargets;

    template <class T>
    static std::span<const std::byte> Bytes(const ImVector<T>& v) {
        // A view into the vector, not a copy, so it holds only until the draw list is next reset
        // or grows.
        return std::as_bytes(std::span<const T>(v.Data, (std::size_t)v.Size));
    }
    // Sums up what a canvas is about to draw. The spans point into dl, so the result must be
    // compared or kept before the next canvas reuses that list.
    PictureInputs Inputs(const Canvas* c, const std::shared_ptr<RenderTexture>& rt, const ImDrawList& dl) {
        PictureInputs in;
        in.owner = c;
        in.target = rt;
        in.framebuffer = renderer->TargetFramebuffer(rt);  // made or remade first, so a new one never matches
        in.textureChanges = renderer->textureChanges();
        // Equal bytes prove nothing when a callback draws or another target is shown, since either
        // can change while the command stays the same.
        for (const ImDrawCmd& cmd : dl.CmdBuffer)
            if (cmd.UserCallback || renderer->IsTargetTexture((unsigned)(std::intptr_t)cmd.TextureId))
                in.samplesTargets = true;
        in.commands = Bytes(dl.CmdBuffer);
        in.vertices = Bytes(dl.VtxBuffer);
        in.indices = Bytes(dl.IdxBuffer);
        return in;
    }

    ImFont* FontFor(bool bold, bool italic) {
        // A missing bold or italic face falls back to the regular one.
        ImFont* f = fonts[(bold ? 1 : 0) + (italic ? 2 : 0)];
        return f ? f : fonts[0];
    }

    bool BuildFonts(float scale) {
        ImGuiIO& io = ImGui::GetIO();
        // Clearing the atlas destroys its fonts, so all four pointers are stale until the loop
        // below replaces them.
        io.Fonts->Clear();
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        // A scale of 1.5 rasters at 48 pixels; the clamp keeps the raster between 24 and 64.
        float px = std::round(kAtlasSize * std::clamp(scale, 0.75f, 2.0f));
        for (int i = 0; i < 4; ++i) {
            std::string path = std::string(kFontDir) + kFontFiles[i];
            fonts[i] = File::Exists(path) ? io.Fonts->AddFontFromFileTTF(path.c_str(), px, &cfg, kGlyphRanges) : nullptr;
        }
        // Only the regular face needs a substitute, as FontFor leans on it for the rest.
        if (!fonts[0]) {
            Debug::LogWarning("DejaVu Sans not found (fonts-dejavu-core); using the built-in font");
            fonts[0] = io.Fonts->AddFontDefault();
        }
        io.FontDefault = fonts[0];
        atlasScale = scale;
        // Glyphs have moved within the atlas, so the GL texture has to be rebuilt along with it.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        return ImGui_ImplOpenGL3_CreateFontsTexture();
    }

    // ---- text ----
    std::vector<Line> LayoutText(const Text& t, float size, float maxWidth) {
        // Breaks the text into words and single spaces, each measured in its run's style, and
        // fills lines greedily up to maxWidth.
        std::vector<TextRun> runs;
        if (t.richText)
            runs = ParseRichText(t.text);
        else {
            TextRun plain;
            plain.text = t.text;
            runs.push_back(std::move(plain));
        }
        bool baseBold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldItalic;
        bool baseItalic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldItalic;
        // Sizes given inside rich text are in the text's own units. With fontSize 20 drawn at 30
        // the factor is 1.5, so a run of size 40 is drawn at 60.
        float scaleOfSize = t.fontSize > 0 ? size / t.fontSize : 1.0f;
        // Starting with one line keeps lines.back() valid and gives empty text a line of its own.
        std::vector<Line> lines(1);
        // The floor of 0.1 keeps heights above zero, which matters because 0 marks an unset
        // height.
        float lineGap = 1.15f * std::max(0.1f, t.lineSpacing);
        auto push = [&](const std::string& word, ImFont* f, float sz, const Color& c) {
            float w = f->CalcTextSizeA(sz, FLT_MAX, 0, word.c_str(), word.c_str() + word.size()).x;
            Line& ln = lines.back();
            bool isSpace = word == " ";
            // Only a line that already holds something wraps, so a word wider than maxWidth takes
            // a line by itself. With a limit of 100, a 60 wide word, a 5 wide space and a 50 wide
            // word reach 115: the space is dropped and the last word starts a new line.
            if (t.wordWrap && !ln.segs.empty() && ln.width + w > maxWidth + 0.5f && !isSpace) {
                // Trailing spaces do not count on a wrapped line.
                while (!ln.segs.empty() && ln.segs.back().text == " ") {
                    ln.width -= ln.segs.back().width;
                    ln.segs.pop_back();
                }
                lines.emplace_back();
            }
            Line& cur = lines.back();
            // Spaces that would open a later line vanish; on the first line they are kept as
            // indentation.
            if (isSpace && cur.segs.empty() && lines.size() > 1) return;
            cur.segs.push_back({word, f, sz, c, w});
            cur.width += w;
            // The largest segment sets the height of the whole line.
            cur.height = std::max(cur.height, sz * lineGap);
        };
        // A run does not start a new line, but it does end the current word, so a style change
        // inside a word makes two segments.
        for (const TextRun& r : runs) {
            ImFont* f = FontFor(baseBold || r.bold, baseItalic || r.italic);
            float sz = r.size ? *r.size * scaleOfSize : size;
            Color c = r.color ? *r.color : t.color;
            std::string word;
            // Going byte by byte works for UTF-8, because no byte of a multi-byte character equals
            // a space or newline.
            for (char ch : r.text) {
                if (ch == '\n') {
                    if (!word.empty()) push(word, f, sz, c);
                    word.clear();
                    // A blank line takes the height of the run it occurs in, so empty paragraphs
                    // keep their room.
                    if (lines.back().height == 0) lines.back().height = sz * lineGap;
                    lines.emplace_back();
                } else if (ch == ' ') {
                    if (!word.empty()) push(word, f, sz, c);
                    word.clear();
                    push(" ", f, sz, c);
                } else {
                    word += ch;
                }
            }
            if (!word.empty()) push(word, f, sz, c);
        }
        // Catches a last line left empty, by empty text or a closing newline.
        for (Line& l : lines)
            if (l.height == 0) l.height = size * lineGap;
        return lines;
    }

    static ImVec2 BlockSize(const std::vector<Line>& lines) {
        ImVec2 s(0, 0);
        for (auto& l : lines) {
            s.x = std::max(s.x, l.width);
            s.y += l.height;
        }
        return s;
    }

    // Draws a text item; returns where the text ends (for the caret).
    ImVec2 DrawText(ImDrawList* dl, const Text& t, const ImVec2& p0, const ImVec2& p1, float scale, float alpha) {
        float w = p1.x - p0.x, h = p1.y - p0.y;
        float size = t.fontSize * scale;
        // Used as it is for fixed sizes; auto-sized text is laid out again below.
        std::vector<Line> lines = LayoutText(t, size, w);
        if (t.autoSize) {
            float hi = t.fontSizeMax * scale, lo = t.fontSizeMin * scale;
            size = hi;
            // Starts at the largest size and shrinks by 12 % until the block fits or the minimum
            // is reached: from 40 it tries 35.2, then about 31. Wrapping depends on size, hence
            // the fresh layout each time.
            for (int i = 0; i < 12; ++i) {
                lines = LayoutText(t, size, w);
                ImVec2 b = BlockSize(lines);
                if ((b.x <= w + 0.5f && b.y <= h + 0.5f) || size <= lo) break;
                size = std::max(lo, size * 0.88f);
            }
        }
        ImVec2 block = BlockSize(lines);
        // Alignment counts row by row through a 3 by 3 grid from the top left: 4 gives column 1
        // and row 1, the middle.
        int a = (int)t.alignment;
        int col = a % 3, row = a / 3;
        float y = row == 0 ? p0.y : (row == 1 ? p0.y + (h - block.y) * 0.5f : p1.y - block.y);
        ImVec2 end = p0;
        for (const Line& l : lines) {
            float x = col == 0 ? p0.x : (col == 1 ? p0.x + (w - l.width) * 0.5f : p1.x - l.width);
            for (const Segment& s : l.segs) {
                // Moves smaller text down in a taller line. At line spacing 1, size 20 beside size
                // 40 has 23 of the 46 pixels and starts 23 lower.
                float dy = (l.height - s.size * 1.15f * std::max(0.1f, t.lineSpacing)) ;
                // Only the drawn position is rounded to whole pixels; x keeps its fraction, so
                // rounding errors do not add up along the line.
                dl->AddText(s.font, s.size, ImVec2(std::round(x), std::round(y + dy)), ToU32(s.color, alpha),
                            s.text.c_str(), s.text.c_str() + s.text.size());
                x += s.width;
            }
            // Right end and top of this line; the last line's value is what the caret gets.
            end = ImVec2(x, y);
            y += l.height;
        }
        // Empty text still needs a caret position, placed where the first letter would appear.
        if (lines.size() == 1 && lines[0].segs.empty()) {
            float x = col == 0 ? p0.x : (col == 1 ? p0.x + w * 0.5f : p1.x);
            end = ImVec2(x, row == 0 ? p0.y : (row == 1 ? p0.y + (h - size * 1.15f) * 0.5f : p1.y - size * 1.15f));
        }
        return end;
    }

    Vector2 Measure(const Text& t) {
        if (!fonts[0]) return {};
        // Measured at the unscaled font size with unlimited width, so only newlines break lines.
        std::vector<Line> lines = LayoutText(t, t.fontSize, FLT_MAX);
        ImVec2 b = BlockSize(lines);
        return {b.x, b.y};
    }

    // ---- images ----
    void DrawFilledImage(ImDrawList* dl, const Image& img, ImTextureID tex, ImVec2 p0, ImVec2 p1, ImVec2 uv0,
                         ImVec2 uv1, ImU32 col) {
        float amount = Mathf::Clamp01(img.fillAmount);
        if (amount <= 0.0f) return;
        if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
            bool horiz = img.fillMethod == FillMethod::Horizontal;
            // Origin 0: left / bottom.
            if (horiz) {
                // Position and texture are cut by the same share, so the image is revealed rather
                // than squeezed: 0.25 of a 100 wide image shows its first quarter in 25 pixels.
                float cut = p0.x + (p1.x - p0.x) * amount, ucut = uv0.x + (uv1.x - uv0.x) * amount;
                if (img.fillOrigin == 0) {
                    p1.x = cut;
                    uv1.x = ucut;
                } else {
                    p0.x = p1.x - (p1.x - p0.x) * amount;
                    uv0.x = uv1.x - (uv1.x - uv0.x) * amount;
                }
            } else {
                // Screen y grows down; bottom is p1.y.
                float hgt = (p1.y - p0.y) * amount;
                // uv0 goes with the top edge and uv1 with the bottom. The span may be negative,
                // and the sums below hold either way.
                float vspan = (uv1.y - uv0.y) * amount;
                if (img.fillOrigin == 0) {
                    p0.y = p1.y - hgt;
                    uv0.y = uv1.y - vspan;
                } else {
                    p1.y = p0.y + hgt;
                    uv1.y = uv0.y + vspan;
                }
            }
            dl->AddImage(tex, p0, p1, uv0, uv1, col);
            return;
        }
        // Radial fills: a fan from the centre (Radial360), a corner (Radial90) or an edge midpoint (Radial180).
        ImVec2 c((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
        float total = 360.0f;
        float start = 0.0f;  // degrees, 0 = up, clockwise positive (screen)
        if (img.fillMethod == FillMethod::Radial360) {
            const float starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
            // The clamp keeps an out of range origin inside the table.
            start = starts[std::clamp(img.fillOrigin, 0, 3)];
            // A turned image turns its fan (radial menus turn one image per sector).
            start -= img.transform()->rotation().eulerAngles().z;
        } else if (img.fillMethod == FillMethod::Radial180) {
            total = 180.0f;
            // Edge midpoints in the order bottom, left, top, right. From the bottom, the fan
            // starts at 270 (left) and sweeps clockwise over the top to the right.
            const ImVec2 pivots[4] = {{c.x, p1.y}, {p0.x, c.y}, {c.x, p0.y}, {p1.x, c.y}};
            const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
            c = pivots[std::clamp(img.fillOrigin, 0, 3)];
            start = starts[std::clamp(img.fillOrigin, 0, 3)];
        } else {
            total = 90.0f;
            // Corners from bottom left, clockwise. The bottom left fan starts pointing up and
            // turns towards the right.
            const ImVec2 pivots[4] = {{p0.x, p1.y}, {p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}};
            const float starts[4] = {0.0f, 90.0f, 180.0f, 270.0f};
            c = pivots[std::clamp(img.fillOrigin, 0, 3)];
            start = starts[std::clamp(img.fillOrigin, 0, 3)];
        }
        float sweep = total * amount * (img.fillClockwise ? 1.0f : -1.0f);
        // One step for every 6 degrees, two at least: a 90 degree sweep takes 15 steps, 17
        // vertices and 45 indices.
        int steps = std::max(2, (int)std::ceil(std::fabs(sweep) / 6.0f));
        // The diagonal is at least as long as any way from the pivot to the edge, so it serves as
        // an upper bound for the walk below.
        float radius = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // Texture coordinates follow from the position in the rect, so the picture stays still
        // while the fan opens. The small floor avoids dividing by zero on an empty rect.
        auto uvAt = [&](ImVec2 p) {
            float u = (p.x - p0.x) / std::max(1e-3f, p1.x - p0.x), v = (p.y - p0.y) / std::max(1e-3f, p1.y - p0.y);
            return ImVec2(uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v);
        };
        auto clampToRect = [&](ImVec2 dir) {
            // Walk from the centre along dir until the rect edge.
            float t = radius;
            // Only sides the ray heads towards are tested, and the nearest wins. From the centre
            // of a 100 by 60 rect, pointing right, t is 50.
            if (dir.x > 1e-6f) t = std::min(t, (p1.x - c.x) / dir.x);
            if (dir.x < -1e-6f) t = std::min(t, (p0.x - c.x) / dir.x);
            if (dir.y > 1e-6f) t = std::min(t, (p1.y - c.y) / dir.y);
            if (dir.y < -1e-6f) t = std::min(t, (p0.y - c.y) / dir.y);
            return ImVec2(c.x + dir.x * t, c.y + dir.y * t);
        };
        // Must come before the reservation, so the triangles land in a command that uses this
        // texture.
        dl->PushTextureID(tex);
        // The counts have to match the writes below exactly: the centre plus steps + 1 rim points,
        // and three indices per step.
        dl->PrimReserve(steps * 3, steps + 2);
        // Read after PrimReserve, which may restart the index count when 16-bit indices run out.
        ImDrawIdx base = (ImDrawIdx)dl->_VtxCurrentIdx;
        dl->PrimWriteVtx(c, uvAt(c), col);
        for (int i = 0; i <= steps; ++i) {
            float deg = start + sweep * (float)i / steps;
            float r = deg * Mathf::Deg2Rad;
            // Angle 0 gives (0,-1), which is up on a screen whose y grows downwards.
            ImVec2 p = clampToRect(ImVec2(std::sin(r), -std::cos(r)));
            dl->PrimWriteVtx(p, uvAt(p), col);
        }
        for (int i = 0; i < steps; ++i) {
            dl->PrimWriteIdx(base);
            dl->PrimWriteIdx((ImDrawIdx)(base + 1 + i));
            dl->PrimWriteIdx((ImDrawIdx)(base + 2 + i));
        }
        dl->PopTextureID();
    }

    // Height of what is drawn into now: the window, or a world canvas's target.
    ImVec2 ToImGui(float x, float y) const { return ImVec2(x, (float)screenH - y); }

    // Check marks show while their toggle is on; the focused field draws a caret.
    struct Marks {
        // Raw pointers, good only for the pass that gathered them.
        std::unordered_map<const Graphic*, const Toggle*> checks;
        InputField* focused = nullptr;
    };
    // Walked in place, into a map kept between frames.
    Marks marks;
    // Returns the shared member, so a later call overwrites what an earlier caller received.
    const Marks& GatherMarks() {
        Marks& k = marks;
        k.checks.clear();
        k.focused = nullptr;
        ComponentIndex& index = ComponentIndex::Of(Runtime::Current());
        index.ForEach<Toggle>([&k](Toggle* t) {
            // If two toggles name the same graphic, the one visited last decides.
            if (t->graphic) k.checks[t->graphic.get()] = t;
        });
        index.ForEach<InputField>([&k](InputField* f) {
            if (f->isFocused()) k.focused = f;
        });
        return k;
    }

    // An item without a canvas counts as a screen item.
    static bool OnScreen(const UIDrawItem& it) { return !it.canvas || !it.canvas->isWorldSpace(); }

    // World canvases, each into its target texture; run before the 3D pass shows them.
    void DrawTargets() {
        // The shared draw data (fonts, white pixel) is set up by the first window frame.
        if (!framed) return;
        std::vector<Canvas*>& canvases = worldCanvases;
        canvases.clear();
        ComponentIndex::Of(Runtime::Current()).ForEach<Canvas>([&canvases](Canvas* c) {
            // The target is checked here, so the loop below can use it without testing again.
            if (c->isWorldSpace() && c->targetTexture && c->isRootCanvas()) canvases.push_back(c);
        });
        if (canvases.empty()) return;
        // Collected once for all canvases; DrawItems picks out each canvas's share.
        const std::vector<UIDrawItem> items = UI::CollectDrawList();
        const Marks& marks = GatherMarks();
        const int screen = screenH;
        ImGuiIO& io = ImGui::GetIO();
        // The list borrows the ImGui context's shared data, so it must not outlive that context;
        // Shutdown releases it.
        if (!targetList) targetList = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        ImDrawList& dl = *targetList;
        for (Canvas* c : canvases) {
            const std::shared_ptr<RenderTexture>& rt = c->targetTexture;
            const float w = (float)rt->width(), h = (float)rt->height();
            // The reset also drops the clip and texture stacks, so both need a base entry before
            // anything is drawn.
            dl._ResetForNewFrame();
            dl.PushClipRect(ImVec2(0, 0), ImVec2(w, h));
            dl.PushTextureID(io.Fonts->TexID);
            // ToImGui must now flip against the target's height rather than the window's.
            screenH = (int)h;
            DrawItems(&dl, items, marks, c);
            dl.PopTextureID();
            dl.PopClipRect();
            // Taken after DrawItems, so uploads made while the list was being built are already in
            // the change count.
            const PictureInputs inputs = Inputs(c, rt, dl);
            KeptPicture& kept = keptTargets[c];
            if (kept.Same(inputs)) continue;
            // Wraps the single list in the form ImGui's renderer expects, at one pixel per unit
            // and outside ImGui's own frame.
            ImDrawList* lists[1] = {&dl};
            ImDrawData data;
            data.Valid = true;
            data.CmdListsCount = 1;
            data.CmdLists = lists;
            data.TotalVtxCount = dl.VtxBuffer.Size;
            data.TotalIdxCount = dl.IdxBuffer.Size;
            data.DisplayPos = ImVec2(0, 0);
            data.DisplaySize = ImVec2(w, h);
            data.FramebufferScale = ImVec2(1, 1);
            // An empty page shows a dark screen, not last frame's picture.
            if (renderer->BindTarget(rt, Color(0.02f, 0.02f, 0.03f, 1.0f))) {
                ImGui_ImplOpenGL3_RenderDrawData(&data);
                renderer->UnbindTarget(*rt);
                // Recorded only once the picture has really been drawn; Keep copies the bytes,
                // since dl is reused for the next canvas.
                kept.Keep(inputs);
            } else {
                // The target could not be bound, so the next frame must try again even if its
                // inputs match.
                kept.Forget();
            }
        }
        screenH = screen;
        // Entries of destroyed canvases are swept only when the map has grown well past need, with
        // 3 canvases above 14 entries. Their keys are never dereferenced; a reused address is
        // caught by the owner check in Same.
        if (keptTargets.size() > 2 * canvases.size() + 8)
            std::erase_if(keptTargets, [](const auto& e) { return !e.second.alive(); });
    }

    // `only`: draw that canvas's items alone; null: the screen's.
    void DrawItems(ImDrawList* dl, const std::vector<UIDrawItem>& items, const Marks& marks,
                   const Canvas* only = nullptr) {
        const auto& checks = marks.checks;
        InputField* focused = marks.focused;
        for (const UIDrawItem& it : items) {
            if (only ? it.canvas != only : !OnScreen(it)) continue;
            Graphic* g = it.graphic;
            if (!g || it.alpha <= 0.0f) continue;
            // Hides the check mark of a toggle that is off.
            if (auto c = checks.find(g); c != checks.end() && !c->second->isOn()) continue;
            // Engine rects have y up from the bottom, so the top left corner uses y + height. On a
            // 720 high screen, y 100 and height 50 become 570 to 620.
            ImVec2 p0 = ToImGui(it.rect.x, it.rect.y + it.rect.height), p1 = ToImGui(it.rect.x + it.rect.width, it.rect.y);
            ImVec2 c0 = ToImGui(it.clip.x, it.clip.y + it.clip.height), c1 = ToImGui(it.clip.x + it.clip.width, it.clip.y);
            // Skipped before the clip is pushed, as are the other early exits, so each push meets
            // its pop at the end of the loop.
            if (c1.x <= c0.x || c1.y <= c0.y) continue;
            dl->PushClipRect(c0, c1, true);
            Color tint = Color::white();
            // Only the control's target graphic takes its state colour; a label inside the same
            // button keeps its own.
            if (Selectable* s = g->GetComponentInParent<Selectable>(); s && s->targetGraphic.get() == g) {
                switch (s->currentSelectionState()) {
                    case SelectionState::Normal: tint = s->colors.normalColor; break;
                    case SelectionState::Highlighted: tint = s->colors.highlightedColor; break;
                    case SelectionState::Pressed: tint = s->colors.pressedColor; break;
                    case SelectionState::Selected: tint = s->colors.selectedColor; break;
                    case SelectionState::Disabled: tint = s->colors.disabledColor; break;
                }
            }
            Color col = g->color * tint;
            // Hover lightens a control about 8 % towards white, whatever its own tints.
            if (Selectable* s = g->GetComponentInParent<Selectable>();
                s && s->targetGraphic.get() == g && s->currentSelectionState() == SelectionState::Highlighted) {
                constexpr float kHoverLift = 0.08f;
                // Moves each channel 8 % of its remaining way to 1: 0.5 becomes 0.54, and 1 stays
                // 1.
                col.r += (1.0f - col.r) * kHoverLift;
                col.g += (1.0f - col.g) * kHoverLift;
                col.b += (1.0f - col.b) * kHoverLift;
            }
            if (auto* img = dynamic_cast<Image*>(g)) {
                ImTextureID tex = nullptr;
                ImVec2 uv0(0, 1), uv1(1, 0);  // GL textures have their first row at the bottom
                if (img->sprite && img->sprite->texture) {
                    auto& t = img->sprite->texture;
                    tex = (ImTextureID)(std::intptr_t)renderer->TextureId(t);
                    const Rect& r = img->sprite->rect;
                    if (r.width > 0 && r.height > 0 && t->width() > 0 && t->height() > 0) {
                        // Sprite rects are in texture pixels from the bottom. In a 64 by 64
                        // texture, the rect (0,32,32,32) gives uv0 (0,1) and uv1 (0.5,0.5).
                        uv0 = ImVec2(r.x / t->width(), (r.y + r.height) / t->height());
                        uv1 = ImVec2((r.x + r.width) / t->width(), r.y / t->height());
                    }
                    if (img->preserveAspect) {
                        float tw = r.width > 0 ? r.width : (float)t->width(), th = r.height > 0 ? r.height : (float)t->height();
                        float bw = p1.x - p0.x, bh = p1.y - p0.y;
                        // The smaller ratio fits both ways: a 100 by 50 sprite in a 200 by 200 box
                        // gets 2 and is drawn 200 by 100, centred.
                        float k = std::min(bw / std::max(1.0f, tw), bh / std::max(1.0f, th));
                        ImVec2 mid((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
                        p0 = ImVec2(mid.x - tw * k * 0.5f, mid.y - th * k * 0.5f);
                        p1 = ImVec2(mid.x + tw * k * 0.5f, mid.y + th * k * 0.5f);
                    }
                }
                // Without a texture the image samples the font atlas's white pixel at every
                // corner, which leaves a flat rectangle in its colour.
                if (!tex) tex = ImGui::GetIO().Fonts->TexID;
                if (tex == ImGui::GetIO().Fonts->TexID) uv0 = uv1 = ImGui::GetIO().Fonts->TexUvWhitePixel;
                ImU32 u32 = ToU32(col, it.alpha);
                if (img->type == ImageType::Filled)
                    DrawFilledImage(dl, *img, tex, p0, p1, uv0, uv1, u32);
                else
                    dl->AddImage(tex, p0, p1, uv0, uv1, u32);
            } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                if (raw->texture) {
                    ImTextureID tex = (ImTextureID)(std::intptr_t)renderer->TextureId(raw->texture);
                    const Rect& r = raw->uvRect;
                    dl->AddImage(tex, p0, p1, ImVec2(r.x, r.y + r.height), ImVec2(r.x + r.width, r.y), ToU32(col, it.alpha));
                } else {
                    dl->AddRectFilled(p0, p1, ToU32(col, it.alpha));
                }
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                // Text is coloured by its segments, so only the alpha of the state tint reaches
                // it.
                ImVec2 end = DrawText(dl, *text, p0, p1, it.scale, it.alpha * tint.a);
                // The caret blinks on unscaledTime, visible for the first 0.6 of each second.
                if (focused && focused->textComponent.get() == text && std::fmod(Time::unscaledTime, 1.0f) < 0.6f) {
                    float h = text->fontSize * it.scale * 1.1f;
                    dl->AddLine(ImVec2(end.x + 1, end.y), ImVec2(end.x + 1, end.y + h), ToU32(text->color, it.alpha),
                                std::max(1.0f, it.scale * 2.0f));
                }
            }
            dl->PopClipRect();
        }
    }

    void DrawDropdownList(float uiScale) {
        // Cleared first, so with no open list the pointer is given back at once.
        overOwned = false;
        Dropdown* d = openDropdown.get();
        if (!d) return;
        Rect r = UI::GetScreenRect(d);
        ImVec2 pos = ToImGui(r.x, r.y);
        // The rect's y is its lower edge, so the list opens directly below the control.
        ImGui::SetNextWindowPos(pos);
        // At least 120 scaled units wide; a height of 0 lets ImGui fit it to the options.
        ImGui::SetNextWindowSize(ImVec2(std::max(r.width, 120.0f * uiScale), 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 2.0f);
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize;
        if (ImGui::Begin("##dropdown", nullptr, flags)) {
            // Brings the atlas font to 18 scaled pixels. At uiScale and atlasScale 1.5 the factor
            // is 0.5625, and 48 times that is 27.
            ImGui::SetWindowFontScale(uiScale * 18.0f / (kAtlasSize * atlasScale));
            for (int i = 0; i < (int)d->options.size(); ++i) {
                // The index as ID keeps options with the same text apart.
                ImGui::PushID(i);
                if (ImGui::Selectable(d->options[i].text.c_str(), i == d->value())) d->Select(i);
                ImGui::PopID();
            }
            // The flag keeps the list hovered while an option is held down; otherwise that press
            // would count as a click outside.
            overOwned = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
            // A click anywhere else closes the list, as the blocker behind a list would.
            if (!overOwned && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) d->Hide();
        }
        // ImGui requires End after Begin whatever Begin returned.
        ImGui::End();
        ImGui::PopStyleVar();
    }
};

UiDrawer::UiDrawer() : impl_(std::make_unique<Impl>()) {}
UiDrawer::~UiDrawer() = default;

bool UiDrawer::Init(GlRenderer& renderer) {
    impl_->renderer = &renderer;
    bool ok = impl_->BuildFonts(1.0f);
    ImGui::GetStyle().AntiAliasedFill = true;
    Impl* impl = impl_.get();
    // The hook holds a plain pointer to Impl, so Shutdown has to clear it before this drawer is
    // destroyed.
    UI::textMeasurer = [impl](const Text& t) { return impl->Measure(t); };
    UI::ForgetLayout();  // texts are measured by the fonts from now on
    return ok;
}

bool UiDrawer::WantsPointer() const { return impl_->overOwned; }

void UiDrawer::Draw(int width, int height) {
    Impl& m = *impl_;
    float uiScale = UIScale::Effective(width, height);
    // Raster the fonts near the size they are drawn at.
    float atlas = std::clamp(std::round(uiScale * 2.0f) / 2.0f, 1.0f, 2.0f);
    // The atlas scale moves in steps of 0.5 (a uiScale of 1.3 gives 1.5), so small window changes
    // do not rebuild it. This has to happen before ImGui::NewFrame, which locks the atlas until
    // the frame ends.
    if (atlas != m.atlasScale) {
        m.BuildFonts(atlas);
        UI::ForgetLayout();  // new fonts may measure the texts a little differently
    }
    m.screenH = height;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Work in drawable pixels, as the engine's screen does.
    ImGuiIO& io = ImGui::GetIO();
    // ImGui marks a missing pointer with -FLT_MAX, which must not be scaled. In an 800 wide window
    // with 1600 drawable pixels, x 100 becomes 200.
    if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0 && io.MousePos.x > -FLT_MAX / 2) {
        io.MousePos.x *= width / io.DisplaySize.x;
        io.MousePos.y *= height / io.DisplaySize.y;
    }
    // Set after the SDL backend's NewFrame, which writes the window's size here, and before
    // ImGui::NewFrame reads it.
    io.DisplaySize = ImVec2((float)width, (float)height);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    const std::vector<UIDrawItem> items = UI::CollectDrawList();
    Dropdown* open = nullptr;
    ComponentIndex::Of(Runtime::Current()).ForEach<Dropdown>([&open](Dropdown* d) {
        // If several dropdowns are expanded, the last one visited is shown.
        if (d->isExpanded() && d->isActiveAndEnabled()) open = d;
    });
    m.openDropdown = open;
    // The background list lies beneath ImGui's windows, so the dropdown list covers the rest of
    // the UI.
    m.DrawItems(ImGui::GetBackgroundDrawList(), items, m.GatherMarks());
    m.DrawDropdownList(uiScale);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    m.framed = true;
}

void UiDrawer::DrawTargets() { impl_->DrawTargets(); }

void UiDrawer::Shutdown() {
    // From here the UI can no longer call into Impl; layouts measured with these fonts are dropped
    // too.
    UI::textMeasurer = nullptr;
    UI::ForgetLayout();
    impl_->targetList.reset();
    impl_->openDropdown = nullptr;
}

}  // namespace engine::desktop
