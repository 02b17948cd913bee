/*
 * Walks the canvases listed by the world's EventSystem and turns their images and text into ImGui
 * draw-list vertices. Draw sets the screen values in the shared mapping_, DrawCanvas adds the
 * canvas's own, and its visitor sets toCanvas for one element at a time. DrawImage and DrawText
 * then append vertices in element space, and MapVertices moves just those new vertices to the
 * screen. That order matters, because Mapping::Screen reads whatever mapping_ holds at that
 * moment. lines_ and angles_ are scratch buffers, refilled by each text or radial fill that uses
 * them.
 */
#include "engine/render/canvas_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/render/imgui_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

ImU32 ToImColor(const Color& c) {
    const Color32 b(c);
    return IM_COL32(b.r, b.g, b.b, b.a);
}

// Where a ray from `c` (inside or on the rect) in direction `d` leaves the rect.
Vector2 ExitPoint(const Rect& r, Vector2 c, Vector2 d) {
    // The nearest side hit along `d` wins. Components within 1e-7 of zero are skipped, so an
    // axis-parallel ray never divides by almost nothing. From (5, 5) in a 10 by 10 rect at the
    // origin, direction (1, 0) gives t = 5 and the point (10, 5).
    float t = FLT_MAX;
    if (d.x > 1e-7f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.yMin() - c.y) / d.y);
    // With no usable direction, or when rounding puts `c` just outside, the point collapses onto
    // `c` itself.
    if (t == FLT_MAX || t < 0) t = 0;
    return c + d * t;
}

}  // namespace

Vector2 CanvasDrawer::Mapping::Screen(Vector2 elementPoint) const {
    // Undoes the y negation used while drawing, so toCanvas receives y-up coordinates.
    const Vector2 c = toCanvas.Apply({elementPoint.x, -elementPoint.y});
    if (!worldSpace) {
        // With an identity toCanvas, offset (100, 50), scale 2 and screen height 600, element
        // point (10, -5) becomes (10, 5), then (220, 110), and is returned as (220, 490).
        const Vector2 s = (c + overlayOffset) * overlayScale;
        return {s.x, screenHeight - s.y};
    }
    const Vector3 ndc = canvasToClip.MultiplyPoint({c.x, c.y, 0});
    // Maps -1..1 onto the camera's pixel rect, measured from the bottom; the return flips y to run
    // from the top.
    const float sx = viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width;
    const float sy = viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height;
    return {sx, screenHeight - sy};
}

void CanvasDrawer::Draw(World& world, ImDrawList& list, const ImGuiLayer& fonts, int /*screenWidth*/,
                        int screenHeight, const CanvasTextureSource* textures, float pointsPerPixel) {
    // Reset before the early return, so a world without an EventSystem reports zero elements, not
    // the last frame's count.
    elements_ = 0;
    const EventSystem* events = world.FindSystem<EventSystem>();
    if (!events) return;
    mapping_.screenHeight = static_cast<float>(screenHeight);
    mapping_.pointsPerPixel = pointsPerPixel > 0 ? pointsPerPixel : 1.0f;
    // Elements are drawn in their own coordinates, which may lie anywhere: no clipping until
    // they are mapped to the screen.
    list.PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f), false);
    for (Canvas* canvas : events->canvasesInDrawOrder())
        if (canvas && canvas->isActiveAndEnabled()) DrawCanvas(*canvas, list, fonts, textures);
    list.PopClipRect();
}

void CanvasDrawer::DrawCanvas(Canvas& canvas, ImDrawList& list, const ImGuiLayer& fonts,
                              const CanvasTextureSource* textures) {
    Mapping& m = mapping_;
    // Set first, because Screen picks its branch from this flag and the values of the other branch
    // may be left over from an earlier canvas.
    m.worldSpace = canvas.renderMode() == RenderMode::WorldSpace;
    float canvasPixels = 1;  // screen pixels per canvas unit, near the canvas centre
    if (!m.worldSpace) {
        const Vector3 o = canvas.CanvasToWorld({0, 0});
        m.overlayScale = canvas.scaleFactor();
        // Dividing by the scale here lets Screen add the offset before multiplying, which puts
        // canvas point (0, 0) exactly at `o`.
        m.overlayOffset = Vector2(o.x, o.y) / m.overlayScale;
        canvasPixels = m.overlayScale;
    } else {
        const Camera* cam = dynamic_cast<const Camera*>(canvas.worldCamera());
        // The main camera replaces a missing or disabled canvas camera. A camera that has a target
        // texture ends the canvas here, with no second fallback.
        if (!cam || !cam->isActiveAndEnabled()) cam = Camera::main();
        if (!cam || cam->targetTexture) return;
        const Matrix4x4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
        m.canvasToClip = viewProj * canvas.transform()->localToWorldMatrix();
        m.viewport = cam->pixelRect();
        // A canvas reaching behind the camera would fold over itself when projected: skip it.
        const Vector2 size = canvas.size();
        const Vector3 eye = cam->transform()->position(), fwd = cam->transform()->forward();
        // The two bits of `i` choose the signs of x and y, giving all four corners. The dot
        // product is a corner's depth along the view direction; since the canvas is flat, four
        // corners beyond the near plane mean its whole rectangle is beyond it.
        for (int i = 0; i < 4; ++i) {
            const Vector2 corner((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y);
            if (Vector3::Dot(canvas.CanvasToWorld(corner) - eye, fwd) <= cam->nearClipPlane) return;
        }
        // Screen goes through toCanvas, which may still hold the previous canvas's last element,
        // so it must be identity before one canvas unit is measured. The clip matrix and viewport
        // have to be set by now too.
        m.toCanvas = Affine2();
        canvasPixels = (m.Screen({1, 0}) - m.Screen({0, 0})).magnitude();
    }

    VisitCanvas(canvas, [&](GameObject& go, const ElementLayout& layout) {
        if (layout.groupAlpha <= ElementLayout::kInvisibleAlpha) return true;  // a child group may opt out
        const Image* image = go.GetComponent<Image>();
        const Text* text = go.GetComponent<Text>();
        if (!image && !text) return true;
        m.toCanvas = layout.toCanvas;
        // The square root of the area scale gives one average factor for choosing a font size:
        // scaling by 2 and 8 has determinant 16 and gives 4. The absolute value keeps mirrored
        // elements valid.
        const float elementScale = std::sqrt(std::fabs(layout.toCanvas.determinant()));
        if (elementScale < 1e-6f) return true;  // scaled to nothing
        if (image && image->enabled()) {
            // Remembers where this element's vertices start. Image and text are mapped separately,
            // and no vertex may pass through MapVertices twice.
            const int first = list.VtxBuffer.Size;
            DrawImage(*image, layout, list, textures);
            MapVertices(list, first, m);
            // Counts enabled images and texts, not objects: one object with both adds two, and one
            // too transparent to draw still counts.
            ++elements_;
        }
        if (text && text->enabled()) {
            const int first = list.VtxBuffer.Size;
            DrawText(*text, layout, list, fonts, canvasPixels * elementScale);
            MapVertices(list, first, m);
            ++elements_;
        }
        return true;
    });
}

void CanvasDrawer::MapVertices(ImDrawList& list, int firstVertex, const Mapping& mapping) const {
    // Only positions change, so texture coordinates, colours and the indices already written stay
    // valid.
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImDrawVert& v = list.VtxBuffer[i];
        const Vector2 s = mapping.Screen({v.pos.x, v.pos.y});
        v.pos = ImVec2(s.x * mapping.pointsPerPixel, s.y * mapping.pointsPerPixel);
    }
}

// ---- images ---------------------------------------------------------------------------------

void CanvasDrawer::DrawImage(const Image& image, const ElementLayout& layout, ImDrawList& list,
                             const CanvasTextureSource* textures) {
    Color c = image.color() * image.tint();
    c.a *= layout.groupAlpha;
    // Returns before the texture is pushed, so the push and pop below stay paired.
    if (c.a <= 0.002f) return;
    const ImU32 col = ToImColor(c);
    Rect r = layout.rect;
    const Sprite* sprite = image.sprite().get();
    void* texture = sprite && textures ? textures->TextureFor(sprite->textureId) : nullptr;
    Rect uv = sprite ? sprite->uv : Rect(0, 0, 1, 1);
    if (image.preserveAspect() && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.width > 0 && r.height > 0) {
        // Fits the sprite's proportions inside the rect around the same centre. A square sprite in
        // a 200 by 100 rect has want = 1 against 2, so the width shrinks to 100. Fills below cut
        // this fitted rect, not the layout's.
        const float want = sprite->size.x / sprite->size.y;
        const Vector2 centre = r.center();
        Vector2 size(r.width, r.height);
        if (r.width / r.height > want) size.x = r.height * want;
        else size.y = r.width / want;
        r = Rect(centre - size * 0.5f, size);
    }
    // Without a texture the current ImGui one stays bound and vertices use its white pixel. The
    // all-zero uv rect tells AddRadialFill to do the same.
    if (texture) list.PushTextureID(texture);
    else uv = Rect(0, 0, 0, 0);

    // Element space has y up; ImGui's y runs down, so y values are negated while drawing and the
    // vertex mapping turns them back. Textures keep their rows bottom first, so v grows with y.
    auto uvAt = [&](Vector2 p) {
        if (!texture) return ImGui::GetIO().Fonts->TexUvWhitePixel;
        // Coordinates are relative to the whole of `r`, even for a partial quad, so a fill crops
        // the sprite instead of squeezing it: a left fill of 0.25 ends a quarter of the way across
        // the uv rect. A zero-sized side yields 0 rather than a division by zero.
        const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
        const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return ImVec2(uv.x + fx * uv.width, uv.y + fy * uv.height);
    };
    auto quad = [&](Rect q) {
        const Vector2 a(q.xMin(), q.yMin()), b(q.xMax(), q.yMax());
        // ImGui's Prim calls write into reserved space, so the counts must match what follows: two
        // triangles sharing four vertices.
        list.PrimReserve(6, 4);
        list.PrimQuadUV(ImVec2(a.x, -b.y), ImVec2(b.x, -b.y), ImVec2(b.x, -a.y), ImVec2(a.x, -a.y), uvAt({a.x, b.y}),
                        uvAt({b.x, b.y}), uvAt({b.x, a.y}), uvAt({a.x, a.y}), col);
    };

    // An amount of 1 or more takes the plain quad whatever the fill method; zero or less adds no
    // geometry.
    if (image.type() != Image::Type::Filled || image.fillAmount() >= 1.0f) {
        quad(r);
    } else if (image.fillAmount() > 0.0f) {
        const float f = image.fillAmount();
        const bool cw = image.fillClockwise();
        const int o = image.fillOrigin();
        switch (image.fillMethod()) {
            case Image::FillMethod::Horizontal:
                // For a 100-wide rect at x = 0 and f = 0.3, a right origin covers 70 to 100 and a
                // left origin 0 to 30.
                quad(o == Image::OriginHorizontal::Right ? Rect(r.xMax() - r.width * f, r.y, r.width * f, r.height)
                                                         : Rect(r.x, r.y, r.width * f, r.height));
                break;
            case Image::FillMethod::Vertical:
                quad(o == Image::OriginVertical::Top ? Rect(r.x, r.yMax() - r.height * f, r.width, r.height * f)
                                                     : Rect(r.x, r.y, r.width, r.height * f));
                break;
            case Image::FillMethod::Radial90: {
                // Centre at the origin corner; the clockwise start edge of each corner.
                static constexpr float kCwStart[4] = {90, 0, -90, 180};
                // Order is bottom-left, top-left, top-right, bottom-right, matching the angle
                // table. Angles are degrees with y up, so a negative sweep is clockwise.
                // Bottom-left at half fill runs from 90 to 45 clockwise, or from 0 to 45 the other
                // way.
                const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                                            {r.xMax(), r.yMin()}};
                const int i = std::clamp(o, 0, 3);
                AddRadialFill(list, r, corners[i], cw ? kCwStart[i] : kCwStart[i] - 90, (cw ? -90.0f : 90.0f) * f, col, uv);
                break;
            }
            case Image::FillMethod::Radial180: {
                static constexpr float kCwStart[4] = {180, 90, 0, 270};
                const Vector2 c2 = r.center();
                // Bottom, left, top and right edge midpoints, in the order of the angle table.
                // From the bottom, clockwise starts at 180 and passes up through 90;
                // counter-clockwise starts at 0.
                const Vector2 mids[4] = {{c2.x, r.yMin()}, {r.xMin(), c2.y}, {c2.x, r.yMax()}, {r.xMax(), c2.y}};
                const int i = std::clamp(o, 0, 3);
                AddRadialFill(list, r, mids[i], cw ? kCwStart[i] : kCwStart[i] - 180, (cw ? -180.0f : 180.0f) * f, col,
                              uv);
                break;
            }
            case Image::FillMethod::Radial360: {
                // Bottom, right, top, left. A full turn has one start edge for both directions, so
                // only the sweep's sign changes.
                static constexpr float kStart[4] = {-90, 0, 90, 180};
                const int i = std::clamp(o, 0, 3);
                AddRadialFill(list, r, r.center(), kStart[i], (cw ? -360.0f : 360.0f) * f, col, uv);
                break;
            }
        }
    }
    if (texture) list.PopTextureID();
}

void CanvasDrawer::AddRadialFill(ImDrawList& list, const Rect& rect, Vector2 centre, float startDeg, float sweepDeg,
                                 uint32_t color, const Rect& uv) {
    // The swept edge points, plus every rect corner passed on the way: between two successive
    // angles the boundary is one straight edge, so each slice is an exact triangle.
    angles_.clear();
    // angles_ holds unsigned offsets from the start edge; the direction is put back when the
    // slices are written.
    angles_.push_back(0);
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - centre;
        // A corner fill has its centre on one of these corners, which then has no direction to
        // measure.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg - startDeg;  // offset from the start
        if (sweepDeg < 0) a = -a;
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360;
        // Both ends are added separately, so corners must lie strictly between them. From the
        // centre of a square, start 90 and sweep -90 keep only the top-right corner at offset 45,
        // giving 0, 45, 90 and two triangles.
        if (a > 0 && a < std::fabs(sweepDeg)) angles_.push_back(a);
    }
    angles_.push_back(std::fabs(sweepDeg));
    std::sort(angles_.begin(), angles_.end());

    const bool textured = uv.width != 0 || uv.height != 0;
    auto uvAt = [&](Vector2 p) {
        if (!textured) return ImGui::GetIO().Fonts->TexUvWhitePixel;
        const float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        const float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
        return ImVec2(uv.x + fx * uv.width, uv.y + fy * uv.height);
    };
    const float dirSign = sweepDeg < 0 ? -1.0f : 1.0f;
    const int slices = static_cast<int>(angles_.size()) - 1;
    if (slices <= 0) return;
    list.PrimReserve(slices * 3, slices * 3);
    for (int i = 0; i < slices; ++i) {
        const float a0 = (startDeg + dirSign * angles_[static_cast<size_t>(i)]) * Mathf::Deg2Rad;
        const float a1 = (startDeg + dirSign * angles_[static_cast<size_t>(i) + 1]) * Mathf::Deg2Rad;
        const Vector2 p0 = ExitPoint(rect, centre, {std::cos(a0), std::sin(a0)});
        const Vector2 p1 = ExitPoint(rect, centre, {std::cos(a1), std::sin(a1)});
        // Read before the vertices are written, because PrimWriteVtx advances the current index.
        const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        list.PrimWriteVtx(ImVec2(centre.x, -centre.y), uvAt(centre), color);
        list.PrimWriteVtx(ImVec2(p0.x, -p0.y), uvAt(p0), color);
        list.PrimWriteVtx(ImVec2(p1.x, -p1.y), uvAt(p1), color);
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    }
}

// ---- text -----------------------------------------------------------------------------------

void CanvasDrawer::DrawText(const Text& text, const ElementLayout& layout, ImDrawList& list, const ImGuiLayer& fonts,
                            float pixelScale) {
    const std::string& s = text.plainText();
    if (s.empty()) return;
    Color base = text.color() * text.tint();
    base.a *= layout.groupAlpha;
    if (base.a <= 0.002f) return;
    const float size = static_cast<float>(text.fontSize());
    // The font is picked for the size on screen, while layout stays in element units: font size 20
    // at pixelScale 2 asks for 40, which keeps enlarged text sharp.
    ImFont* font = fonts.CanvasFont(size * pixelScale);
    if (!font) return;
    const Rect& r = layout.rect;
    const float scale = size / font->FontSize;
    const float lineHeight = size * (text.lineSpacing() > 0 ? text.lineSpacing() : 1.0f);

    // Lines: explicit breaks, then greedy word wrap at the rect's width.
    lines_.clear();
    const char* begin = s.data();
    const char* end = begin + s.size();
    // A rect no wider than 1 turns wrapping off, leaving only explicit breaks.
    const float wrap = r.width > 1 ? r.width : FLT_MAX;
    for (const char* p = begin; p < end;) {
        const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!stop) stop = end;
        const char* q = p;
        do {
            // Spaces after a cut are dropped, so "hello world" cut after "hello" gives byte ranges
            // 0-5 and 6-11, and the second line starts at its word.
            const char* cut = wrap < FLT_MAX ? font->CalcWordWrapPositionA(scale, q, stop, wrap) : stop;
            if (cut <= q) cut = q + 1;  // a single glyph wider than the rect still goes somewhere
            if (cut > stop) cut = stop;
            lines_.push_back({static_cast<int>(q - begin), static_cast<int>(cut - begin)});
            q = cut;
            while (q < stop && *q == ' ') ++q;
        } while (q < stop);  // an empty line still gets its (empty) entry from the first pass
        p = stop + 1;
    }

    const TextAnchor anchor = text.alignment();
    // The anchor counts row by row: 5 gives column 2 and row 1, middle right.
    const int col = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
    const float total = lineHeight * static_cast<float>(lines_.size());
    float top = r.yMax();  // y up
    // `top` is the upper edge of the first line. With a rect from 0 to 100 and two lines of 20,
    // middle gives 70 and lower gives 40.
    if (row == 1) top = r.center().y + total * 0.5f;
    if (row == 2) top = r.yMin() + total;

    const std::vector<TextRun>& runs = text.runs();
    for (size_t li = 0; li < lines_.size(); ++li) {
        const auto [ls, le] = lines_[li];
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0, begin + ls, begin + le).x;
        float x = r.xMin();
        if (col == 1) x = r.center().x - width * 0.5f;
        if (col == 2) x = r.xMax() - width;
        const float y = -(top - lineHeight * static_cast<float>(li));  // y down for ImGui
        if (runs.empty()) {
            list.AddText(font, size, ImVec2(x, y), ToImColor(base), begin + ls, begin + le);
            continue;
        }
        for (const TextRun& run : runs) {
            const int a = std::max(ls, run.start), b = std::min(le, run.start + run.length);
            if (a >= b) continue;
            // A tagged colour replaces the text's own, alpha included; tint and group alpha still
            // apply.
            Color c = run.tagged ? run.color : text.color();
            c = c * text.tint();
            c.a *= layout.groupAlpha;
            // The part of the line before this run moves the pen.
            const float before = font->CalcTextSizeA(size, FLT_MAX, 0, begin + ls, begin + a).x;
            list.AddText(font, size, ImVec2(x + before, y), ToImColor(c), begin + a, begin + b);
        }
    }
}

}  // namespace engine
