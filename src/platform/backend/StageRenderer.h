#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/backend/Affine.h"
#include "platform/display/ColorFilter.h"
#include "platform/display/Renderer.h"

namespace client::platform {

class DisplayObject;
class Image;
class TextField;
class BitmapFontText;
class SdlRenderer;
struct GlowFilter;
class TtfFontEngine;

// Draws the display tree with an SdlRenderer: stage units are mapped into the
// stage's viewport (window pixels, times the output's pixel density), then
// every visible object is drawn in tree order with its transform (rotation
// included), alpha, colour filter (its own concatenated with its parents'),
// blend mode, glow and its containers' clip rectangles. Text fields draw their laid
// out runs with the TrueType engine (the same one that measured them), with
// outline, glow and shadow filters; bitmap-font text draws its glyphs.
class Runtime;

class StageRenderer final : public Renderer {
public:
    StageRenderer(SdlRenderer& out, std::shared_ptr<TtfFontEngine> fonts);

    void render(Stage& stage) override;
    // Draws the stage into the current target without presenting it.
    void draw(Stage& stage);
    // Draws over the stage in each frame render() draws (the window's text entries).
    std::function<void()> drawOver;
    // Called after each frame render() draws (the window presents it).
    std::function<void()> afterDraw;
    // When false, render() draws nothing (headless frames that nobody looks at);
    // draw() still does.
    bool enabled = true;

    // A still screen: with a clock, a frame whose drawing would be that of
    // the last frame drawn is left out (the frame's update has run all the
    // same) until redrawMs have passed since that draw, so a screen where
    // nothing moves is drawn a few times a second and one that moves every
    // frame. Without one (the default) every frame is drawn.
    void drawStillScreensEvery(int64_t redrawMs, std::function<int64_t()> now);
    // The next frame is drawn whatever it shows (the window was exposed).
    void redrawNext() { drawnTally_.reset(); }
    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t framesLeftOut() const { return framesLeftOut_; }

private:
    struct State {
        Affine m;
        float alpha = 1;
        const ColorFilter::Matrix* filter = nullptr;
        bool additive = false;
    };
    void visit(DisplayObject& obj, const State& parent);
    void drawGlow(DisplayObject& obj, const GlowFilter& g, const State& parent);
    void drawImage(Image& img, const State& s);
    void drawTextField(TextField& tf, const State& s);
    void drawBitmapText(BitmapFontText& bt, const State& s);

    // What render() draws: the stage, then what goes over it.
    void drawFrame(Stage& stage);

    SdlRenderer& out_;
    std::shared_ptr<TtfFontEngine> fonts_;
    int64_t stillRedrawMs_ = 0;
    std::function<int64_t()> now_;
    std::optional<uint64_t> drawnTally_; // of the last frame drawn
    int64_t drawnAt_ = 0;
    int64_t framesDrawn_ = 0, framesLeftOut_ = 0;
    // Concatenated filters live here while their subtree is drawn, one per
    // depth of nested filters; kept from frame to frame.
    std::vector<std::unique_ptr<ColorFilter::Matrix>> filterStack_;
    size_t filterDepth_ = 0;
    // While a glow's shape is drawn: its colour matrix (glows do not nest).
    ColorFilter::Matrix glowMatrix_{};
    bool inGlow_ = false;
};

// The device lost its copies of the textures (its targets were reset) or was
// made again: the copies go, they are made again from the textures' own
// pixels as they are drawn, the next frame is drawn whole, and the runtime
// hears "contextCreated" (a new device) and then "texturesRestored".
void restoreAfterDeviceLoss(Runtime& runtime, SdlRenderer* renderer, StageRenderer* stage, bool deviceMadeAgain);

} // namespace client::platform
