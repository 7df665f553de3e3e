/*
 * Turns the display tree into SdlRenderer calls. With a clock set, render first runs the whole
 * drawing as a tally and may stop there; otherwise drawFrame draws the stage and what goes over
 * it. draw sets up the root transform and clip and hands the children to visit, which combines the
 * parent's State with the object's own, picks the drawing by type and recurses through containers.
 * The recursion shares filterStack_, filterDepth_, inGlow_ and the renderer's modes, so each step
 * has to put back or set again what a nested one changes.
 */
#include "platform/backend/StageRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/BitmapFontText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gfx/TtfFontEngine.h"

namespace client::platform {

namespace {

Affine toAffine(const Matrix& m) { return Affine{m.a, m.b, m.c, m.d, m.tx, m.ty}; }

} // namespace

StageRenderer::StageRenderer(SdlRenderer& out, std::shared_ptr<TtfFontEngine> fonts)
    : out_(out), fonts_(std::move(fonts)) {}

// Forgetting the tally makes the next frame count as new. An empty clock or a redrawMs of 0 turns
// the leaving out off.
void StageRenderer::drawStillScreensEvery(int64_t redrawMs, std::function<int64_t()> now) {
    stillRedrawMs_ = redrawMs;
    now_ = std::move(now);
    drawnTally_.reset();
}

void StageRenderer::render(Stage& stage) {
    if (enabled && now_ && stillRedrawMs_ > 0) {
        // The frame is tallied first (no pixels), then drawn only when it
        // differs from the one drawn last or that one is getting old.
        out_.beginTally();
        // drawOver runs in the tally as well, so it is called twice for a frame that is then
        // drawn, and must draw the same both times.
        drawFrame(stage);
        const uint64_t tally = out_.endTally();
        const int64_t at = now_();
        // drawnAt_ stays at the last real draw, so unchanged frames do not put off the redraw:
        // with 250 ms and a draw at 1000, a frame at 1200 is left out and one at 1250 is drawn.
        if (drawnTally_ && *drawnTally_ == tally && at - drawnAt_ < stillRedrawMs_) {
            // Returning here also skips afterDraw, so the frame shown before stays up.
            ++framesLeftOut_;
            return;
        }
        drawnTally_ = tally;
        drawnAt_ = at;
    }
    if (enabled) drawFrame(stage);
    ++framesDrawn_;
    if (afterDraw) afterDraw();
}

void StageRenderer::drawFrame(Stage& stage) {
    draw(stage);
    if (drawOver) drawOver();
}

void StageRenderer::draw(Stage& stage) {
    // Done before the clip is pushed, so the bars get the colour too; the top byte is forced to
    // opaque.
    out_.clear(0xFF000000 | stage.color());
    int outW = 0, outH = 0;
    out_.outputSize(outW, outH);
    // Window pixels to output pixels (a high-density display has more of the latter).
    const float density = stage.windowWidth() > 0 ? float(outW) / float(stage.windowWidth()) : 1.f;
    const Rectangle& vp = stage.viewport();
    // A viewport 1200 wide for a stage of 800 gives 1.5; at density 2 one stage unit then covers 3
    // output pixels. A stage without size falls back to 1 instead of dividing by zero.
    const float sx = stage.stageWidth() > 0 ? vp.width / stage.stageWidth() : 1.f;
    const float sy = stage.stageHeight() > 0 ? vp.height / stage.stageHeight() : 1.f;
    State root;
    root.m = Affine::translate(vp.x * density, vp.y * density) * Affine::scale(sx * density, sy * density);
    // Only the viewport shows the stage; the bars around it stay the background.
    out_.pushClip(vp.x * density, vp.y * density, vp.width * density, vp.height * density);
    // Nothing runs while the tree is drawn (the frame's logic is over), so
    // the children are walked in place.
    filterDepth_ = 0;
    // The walk starts at the children, so the stage's own transform, alpha and filter take no
    // part.
    for (const auto& child : stage.children()) visit(*child, root);
    out_.popClip();
    out_.purge();
}

// Draws one object and its subtree. drawGlow calls back into this for the same object, with a
// shifted parent state.
void StageRenderer::visit(DisplayObject& obj, const State& parent) {
    if (!obj.visible() || obj.alpha() <= 0.f || obj.disposed()) return;
    State s;
    s.m = parent.m * toAffine(obj.transformationMatrix());
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    s.alpha = parent.alpha * obj.alpha();
    // Auto takes over the parent's additive mode; a mode other than Auto and Add ends it for this
    // subtree.
    s.additive = obj.blendMode() == BlendMode::Add || (obj.blendMode() == BlendMode::Auto && parent.additive);
    s.filter = parent.filter;
    // Remembered so that the slot taken below is given back at the end and the next sibling can
    // use it again.
    const size_t filterDepth = filterDepth_;
    if (const auto& f = obj.colorFilter(); f && !f->isIdentity()) {
        // Inner filter first, then the filters of the containers around it.
        if (filterDepth_ == filterStack_.size()) filterStack_.push_back(std::make_unique<ColorFilter::Matrix>());
        ColorFilter::Matrix& combined = *filterStack_[filterDepth_++];
        combined = parent.filter ? f->concat(ColorFilter(*parent.filter)).matrix() : f->matrix();
        s.filter = &combined;
    }
    // Gets the parent's state, not s: the nested visit applies the object's own transform and
    // alpha, which would otherwise count twice.
    if (const auto& g = obj.glowFilter(); g && !inGlow_ && g->alpha > 0.f) drawGlow(obj, *g, parent);
    // Set only after the glow, whose nested visits leave their own blend mode in the renderer.
    out_.setAdditive(s.additive);

    if (auto* img = dynamic_cast<Image*>(&obj)) {
        drawImage(*img, s);
    } else if (auto* quad = dynamic_cast<Quad*>(&obj)) {
        // The top byte of the colour is an alpha of its own: 0x80 at full object alpha draws at
        // 128/255, about half.
        uint32_t argb = quad->color();
        out_.fillRect(s.m, quad->naturalWidth(), quad->naturalHeight(), argb & 0xFFFFFF,
                      s.alpha * float(argb >> 24) / 255.f, s.filter);
    } else if (auto* tf = dynamic_cast<TextField*>(&obj)) {
        drawTextField(*tf, s);
    } else if (auto* bt = dynamic_cast<BitmapFontText*>(&obj)) {
        drawBitmapText(*bt, s);
    } else if (auto* box = dynamic_cast<DisplayObjectContainer*>(&obj)) {
        bool clipped = false;
        if (const auto& clip = box->clipRect()) {
            // A rotated clip is cut to its bounding box: SDL clips by rectangles only.
            float x[4], y[4];
            s.m.apply(clip->x, clip->y, x[0], y[0]);
            s.m.apply(clip->right(), clip->y, x[1], y[1]);
            s.m.apply(clip->x, clip->bottom(), x[2], y[2]);
            s.m.apply(clip->right(), clip->bottom(), x[3], y[3]);
            // A 100 by 100 clip turned by 45 degrees becomes a box about 141 on a side, so the
            // corners around the turned square show as well.
            float l = *std::min_element(x, x + 4), r = *std::max_element(x, x + 4);
            float t = *std::min_element(y, y + 4), b = *std::max_element(y, y + 4);
            out_.pushClip(l, t, r - l, b - t);
            clipped = true;
        }
        // With nothing left of the clip the whole subtree is skipped, but the pop below must still
        // happen.
        if (!out_.clippedAway())
            for (const auto& child : box->children()) visit(*child, s);
        if (clipped) out_.popClip();
    }
    filterDepth_ = filterDepth;
}

// The object's shape in the glow colour, drawn a ring of times around its
// place (half way and all the way out), under the object itself. Glows
// inside a glowing object are not drawn again in its glow.
void StageRenderer::drawGlow(DisplayObject& obj, const GlowFilter& g, const State& parent) {
    const float r = float((g.color >> 16) & 0xFF), gr = float((g.color >> 8) & 0xFF), b = float(g.color & 0xFF);
    // The colour rows ignore the input and give a constant, the glow colour from 0 to 255; the
    // last row keeps the alpha. So 0xFF8000 paints the object's shape in 255, 128, 0.
    ColorFilter::Matrix shape{0, 0, 0, 0, r, 0, 0, 0, 0, gr, 0, 0, 0, 0, b, 0, 0, 0, 1, 0};
    // The parents' filters tint the glow as well. One member is enough for the result, as inGlow_
    // keeps a second glow from starting meanwhile.
    glowMatrix_ = parent.filter ? ColorFilter(shape).concat(ColorFilter(*parent.filter)).matrix() : shape;
    State around = parent;
    around.filter = &glowMatrix_;
    // The 24 copies overlap and add up, so each is drawn faint.
    around.alpha = parent.alpha * g.alpha * 0.35f;
    // Without this the nested visit would start the same glow again, without end.
    inGlow_ = true;
    const float reach = std::max(1.f, g.blur);
    constexpr int kSteps = 12;
    // A blur of 6 draws rings at 3 and 6; a blur below 1 counts as 1.
    for (float radius : {reach / 2, reach}) {
        for (int i = 0; i < kSteps; ++i) {
            const float ang = float(i) * 2.f * float(M_PI) / float(kSteps);
            // The shift sits between the parent's matrix and the object's, so it is in the
            // parent's units and the object's own scale does not stretch the ring.
            around.m = parent.m * Affine::translate(std::cos(ang) * radius, std::sin(ang) * radius);
            visit(obj, around);
        }
    }
    inGlow_ = false;
}

void StageRenderer::drawImage(Image& img, const State& s) {
    const auto& tex = img.texture();
    if (!tex) return;
    // Each way out from here sets smoothing back to true, which the other drawings rely on.
    out_.setSmooth(img.smoothing() == TextureSmoothing::Bilinear);
    const float w = img.naturalWidth(), h = img.naturalHeight();
    const auto& grid = img.scale9Grid();
    if (!grid || tex->width() <= 0 || tex->height() <= 0) {
        out_.drawTexture(*tex, s.m, w, h, img.color(), s.alpha, s.filter);
        out_.setSmooth(true);
        return;
    }
    // Nine pieces: the corners keep their texture size, the rest stretches.
    const float tw = tex->width(), th = tex->height();
    // cx and cy cut the texture, dx and dy the drawn image. A texture 30 wide with a grid from 10
    // to 20, drawn 100 wide, is cut at 0, 10, 20, 30 and placed at 0, 10, 90, 100: the middle 10
    // stretch to 80. Drawn 15 wide it is placed at 0, 10, 10, 15, so the middle vanishes and the
    // right edge shrinks to 5.
    const float cx[4] = {0, grid->x, grid->right(), tw};
    const float cy[4] = {0, grid->y, grid->bottom(), th};
    const float right = std::max(0.f, tw - grid->right()), bottom = std::max(0.f, th - grid->bottom());
    const float dx[4] = {0, grid->x, std::max(grid->x, w - right), w};
    const float dy[4] = {0, grid->y, std::max(grid->y, h - bottom), h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Texture::Rect piece{cx[col], cy[row], cx[col + 1] - cx[col], cy[row + 1] - cy[row]};
            float pw = dx[col + 1] - dx[col], ph = dy[row + 1] - dy[row];
            // Drops columns and rows without size, such as the left one of a grid that starts at
            // 0.
            if (piece.w <= 0 || piece.h <= 0 || pw <= 0 || ph <= 0) continue;
            const Texture sub = tex->piece(piece);
            out_.drawTexture(sub, s.m * Affine::translate(dx[col], dy[row]), pw, ph, img.color(), s.alpha, s.filter);
        }
    }
    out_.setSmooth(true);
}

void StageRenderer::drawTextField(TextField& tf, const State& s) {
    if (!fonts_) return;
    for (const TextLine& line : tf.layout().lines) {
        for (const TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            auto tex = fonts_->render(run.text, run.style.font, run.style.size, run.style.bold);
            if (!tex) continue;
            // The run's baseline is run.y + run.ascent; the rendered run has its
            // baseline at the font's ascent below its top.
            const float top = run.y + run.ascent - fonts_->metrics(run.style.font, run.style.size, run.style.bold).ascent;
            // Offsets are in the field's own units, inside s.m, so shadows and outlines turn and
            // scale with the text.
            auto at = [&](float ox, float oy) { return s.m * Affine::translate(run.x + ox, top + oy); };
            // Filters are drawn first, in list order, and the run itself last, on top of them.
            for (const TextFilter& f : tf.nativeFilters()) {
                float a = s.alpha * f.alpha;
                if (f.kind == TextFilter::Kind::Shadow) {
                    out_.drawTexture(*tex, at(f.dx, f.dy), tex->width(), tex->height(), f.color, a, s.filter);
                    continue;
                }
                // Outline and glow: the run in the filter's colour around itself.
                float r = std::max(1.f, f.strength);
                // A glow is 12 copies at half alpha, an outline 8 at full alpha; a strength below
                // 1 still moves them by 1.
                int steps = f.kind == TextFilter::Kind::Glow ? 12 : 8;
                for (int i = 0; i < steps; ++i) {
                    float ang = float(i) * 2.f * float(M_PI) / float(steps);
                    out_.drawTexture(*tex, at(std::cos(ang) * r, std::sin(ang) * r), tex->width(), tex->height(), f.color,
                                     f.kind == TextFilter::Kind::Glow ? a * 0.5f : a, s.filter);
                }
            }
            out_.drawTexture(*tex, at(0, 0), tex->width(), tex->height(), run.style.color, s.alpha, s.filter);
            // One unit below the baseline and a sixteenth of the size thick: 2 at size 32, never
            // under 1.
            if (run.style.underline)
                out_.fillRect(s.m * Affine::translate(run.x, run.y + run.ascent + 1), run.width, std::max(1.f, run.style.size / 16.f), run.style.color,
                              s.alpha, s.filter);
        }
    }
}

void StageRenderer::drawBitmapText(BitmapFontText& bt, const State& s) {
    for (const auto& g : bt.glyphs()) {
        if (!g.texture) continue;
        out_.drawTexture(*g.texture, s.m * Affine::translate(g.x, g.y), g.width, g.height, bt.color(), s.alpha, s.filter);
    }
}

// Either pointer may be null. The cache and the tally go before the events, so a listener that
// draws already gets new copies; without redrawNext a still screen could be left out as unchanged.
void restoreAfterDeviceLoss(Runtime& runtime, SdlRenderer* renderer, StageRenderer* stage, bool deviceMadeAgain) {
    if (renderer) renderer->dropCache();
    if (stage) stage->redrawNext();
    if (deviceMadeAgain) runtime.dispatchEventWith(EventType::ContextCreated);
    runtime.dispatchEventWith(EventType::TexturesRestored);
}

} // namespace client::platform
