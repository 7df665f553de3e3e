/*
 * Lays a string out as glyph pictures and keeps the size of the whole block. The constructor and
 * the setters here end in layout, which rebuilds placed_, textW_ and textH_ from nothing; bounds
 * and hit test only read the size.
 */
#include "platform/display/BitmapFontText.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Utf8.h"

namespace client::platform {

BitmapFontText::BitmapFontText(std::shared_ptr<BitmapFont> font, std::string text)
    : font_(std::move(font)), text_(std::move(text)) {
    layout();
}

void BitmapFontText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layout();
}

void BitmapFontText::setFont(std::shared_ptr<BitmapFont> font) {
    font_ = std::move(font);
    layout();
}

void BitmapFontText::setFontScale(float s) {
    // Written as a negation so that NaN is refused too; the old scale stays.
    if (!(s > 0) || !std::isfinite(s)) return;
    scale_ = s;
    layout();
}

void BitmapFontText::setHAlign(HAlign a) {
    align_ = a;
    layout();
}

void BitmapFontText::layout() {
    placed_.clear();
    textW_ = textH_ = 0;
    if (!font_ || text_.empty()) return;
    struct Line {
        size_t first, end;
        float width;
    };
    std::vector<Line> lines;
    float x = 0;
    float lineY = 0;
    size_t lineStart = 0;
    char32_t prev = 0;
    size_t pos = 0;
    auto endLine = [&] {
        // A line is a range of placed glyphs, end excluded, and not of characters, since a space
        // may place none.
        lines.push_back({lineStart, placed_.size(), x});
        textW_ = std::max(textW_, x);
        x = 0;
        prev = 0;
        lineY += font_->lineHeight() * scale_;
        lineStart = placed_.size();
    };
    while (pos < text_.size()) {
        char32_t cp = Utf8::next(text_, pos);
        if (cp == '\r') continue;
        if (cp == '\n') {
            endLine();
            continue;
        }
        const BitmapFont::Glyph* g = font_->glyph(cp);
        // prev stays, so kerning joins the neighbours on either side of the gap.
        if (!g) continue; // the font lacks it
        if (prev) x += font_->kerning(prev, cp) * scale_;
        // A glyph without a picture still moves x on.
        if (g->texture) {
            placed_.push_back({g->texture, x + g->xOffset * scale_, lineY + g->yOffset * scale_,
                               g->texture->width() * scale_, g->texture->height() * scale_});
        }
        x += g->xAdvance * scale_;
        prev = cp;
    }
    // Closes the last line, which no '\n' ends; "a\n" therefore counts as two lines high.
    endLine();
    textH_ = lineY;
    for (auto& l : lines) {
        // Needs the widest line, so it waits until all are measured: with 100 as the widest, a
        // line of 60 moves by 20 centred and by 40 to the right.
        float dx = align_ == HAlign::Left ? 0 : align_ == HAlign::Center ? (textW_ - l.width) / 2 : textW_ - l.width;
        for (size_t i = l.first; i < l.end; ++i) placed_[i].x += dx;
    }
}

Rectangle BitmapFontText::getBounds(const DisplayObject* targetSpace) const {
    return localRectIn({0, 0, textW_, textH_}, targetSpace);
}

DisplayObject* BitmapFontText::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rectangle{0, 0, textW_, textH_}.contains(local) ? this : nullptr;
}

} // namespace client::platform
