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
class TtfFontEngine;

// Draws the display tree with an SdlRenderer: stage units are mapped into the
// stage's viewport (window pixels, times the output's pixel density), then
// every visible object is drawn in tree order with its transform (rotation
// included), alpha, colour filter (its own concatenated with its parents'),
// blend mode and its containers' clip rectangles. Text fields draw their laid
// out runs with the TrueType engine (the same one that measured them), with
// outline, glow and shadow filters; bitmap-font text draws its glyphs.
class StageRenderer final : public Renderer {
public:
    StageRenderer(SdlRenderer& out, std::shared_ptr<TtfFontEngine> fonts);

    void render(Stage& stage) override;
    // Draws the stage into the current target without presenting it.
    void draw(Stage& stage);
    // Called after each render (the window draws its text entries and presents).
    std::function<void()> afterDraw;
    // When false, render() draws nothing (headless frames that nobody looks at);
    // draw() still does.
    bool enabled = true;

private:
    struct State {
        Affine m;
        float alpha = 1;
        const ColorFilter::Matrix* filter = nullptr;
        bool additive = false;
    };
    void visit(DisplayObject& obj, const State& parent);
    void drawImage(Image& img, const State& s);
    void drawTextField(TextField& tf, const State& s);
    void drawBitmapText(BitmapFontText& bt, const State& s);

    SdlRenderer& out_;
    std::shared_ptr<TtfFontEngine> fonts_;
    // Concatenated filters live here while their subtree is drawn, one per
    // depth of nested filters; kept from frame to frame.
    std::vector<std::unique_ptr<ColorFilter::Matrix>> filterStack_;
    size_t filterDepth_ = 0;
};

} // namespace client::platform
