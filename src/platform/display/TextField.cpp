/*
 * Keeps a text box and its finished layout in step. Property setters that affect the layout store
 * a changed value and call relayout, which turns the text into styled pieces, measures them first
 * if the box follows the text, and builds layout_. Bounds and hit tests use the box, not the area
 * the glyphs cover.
 */
#include "platform/display/TextField.h"

#include <cmath>

#include "platform/display/FontEngine.h"

namespace client::platform {

// A negative or NaN size becomes 0.
TextField::TextField(float w, float h, std::string text) : text_(std::move(text)), w_(w > 0 ? w : 0), h_(h > 0 ? h : 0) {
    relayout();
}

// The return leaves the calling setter, so setting an equal value costs no layout and sends no
// event. The value is evaluated twice and must have no side effects.
#define CLIENT_TEXT_SETTER(field, value) \
    do {                                  \
        if ((field) == (value)) return;   \
        (field) = (value);                \
        relayout();                       \
    } while (0)

void TextField::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    relayout();
}
void TextField::setIsHtmlText(bool html) { CLIENT_TEXT_SETTER(html_, html); }
void TextField::setMutiLine(bool v) { CLIENT_TEXT_SETTER(mutiLine_, v); }
void TextField::setFontName(std::string f) {
    if (style_.font == f) return;
    style_.font = std::move(f);
    relayout();
}
void TextField::setFontSize(float s) {
    if (!(s > 0) || !std::isfinite(s)) return;
    CLIENT_TEXT_SETTER(style_.size, s);
}
// Masked before the comparison: 0xFF00FF00 on a field that is already 0x00FF00 changes nothing.
void TextField::setColor(uint32_t rgb) { CLIENT_TEXT_SETTER(style_.color, rgb & 0xFFFFFF); }
void TextField::setBold(bool b) { CLIENT_TEXT_SETTER(style_.bold, b); }
void TextField::setUnderline(bool u) { CLIENT_TEXT_SETTER(style_.underline, u); }
void TextField::setHAlign(HAlign a) { CLIENT_TEXT_SETTER(hAlign_, a); }
void TextField::setVAlign(VAlign a) { CLIENT_TEXT_SETTER(vAlign_, a); }
void TextField::setAutoSize(TextAutoSize a) { CLIENT_TEXT_SETTER(autoSize_, a); }
void TextField::setWordWrap(bool w) { CLIENT_TEXT_SETTER(wordWrap_, w); }
void TextField::setLeading(float px) {
    if (!std::isfinite(px)) return;
    CLIENT_TEXT_SETTER(leading_, px);
}

#undef CLIENT_TEXT_SETTER

void TextField::relayout() {
    // A "textredrawed" listener may change the field again; that change is
    // laid out after it returns instead of inside it.
    if (laying_) {
        again_ = true;
        return;
    }
    laying_ = true;
    // Bounds the loop for a listener that changes the field on every event: at most 8 layouts run
    // in one call.
    int rounds = 0;
    do {
        again_ = false;
        std::vector<TextLayout::Piece> pieces;
        if (html_) pieces = parseHtmlText(text_, style_, mutiLine_);
        else if (!text_.empty()) pieces.push_back({text_, style_});

        bool followsWidth = autoSize_ == TextAutoSize::Horizontal || autoSize_ == TextAutoSize::Both;
        bool followsHeight = autoSize_ == TextAutoSize::Vertical || autoSize_ == TextAutoSize::Both;
        // A box whose width follows the text does not wrap.
        float wrap = wordWrap_ && !followsWidth ? w_ : 0;
        FontEngine& engine = fontEngine();
        if (followsWidth || followsHeight) {
            // Only the size of this trial layout is used, so its alignment doesn't matter. The
            // real build has to come second because centring and right alignment need the final
            // box.
            TextLayout probe = TextLayout::build(pieces, engine, wrap, w_, h_, HAlign::Left, VAlign::Top, leading_);
            // Rounded up so that the text still fits: 40.2 gives a box of 41.
            if (followsWidth) w_ = std::ceil(probe.textWidth);
            if (followsHeight) h_ = std::ceil(probe.textHeight);
        }
        layout_ = TextLayout::build(pieces, engine, wrap, w_, h_, hAlign_, vAlign_, leading_);
        // Sent while laying_ is still set, so a setter called by the listener only marks again_
        // and the loop does the work.
        if (hasEventListener(EventType::TextRedrawn)) dispatchEventWith(EventType::TextRedrawn);
    } while (again_ && ++rounds < 8);
    laying_ = false;
}

float TextField::width() const { return w_ * std::fabs(scaleX()); }
float TextField::height() const { return h_ * std::fabs(scaleY()); }

// The argument is the width after scaling: with scaleX 2, setWidth(100) makes a box of 50 and
// width() returns 100. A scale near zero is taken as 1 to avoid dividing by it. When autoSize
// follows the width, relayout replaces the value with the text's own.
void TextField::setWidth(float w) {
    if (!std::isfinite(w)) return;
    float sx = std::fabs(scaleX()) > 1e-8f ? std::fabs(scaleX()) : 1;
    float nw = w / sx;
    if (nw < 0) nw = 0;
    if (nw == w_) return;
    w_ = nw;
    relayout();
}

void TextField::setHeight(float h) {
    if (!std::isfinite(h)) return;
    float sy = std::fabs(scaleY()) > 1e-8f ? std::fabs(scaleY()) : 1;
    float nh = h / sy;
    if (nh < 0) nh = 0;
    if (nh == h_) return;
    h_ = nh;
    relayout();
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const { return localRectIn({0, 0, w_, h_}, targetSpace); }

DisplayObject* TextField::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Empty parts of the box are hit as well; a box with no width or height is never hit.
    return Rectangle{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

} // namespace client::platform
