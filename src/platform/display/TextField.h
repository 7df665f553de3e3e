#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextLayout.h"

namespace client::platform {

// A box of text, plain or in the simple markup (see parseHtmlText). Its own
// size is the box (setting width/height resizes the box, not the scale);
// autoSize lets the box follow the text. The text is laid out at once on each
// change, measured by fontEngine(), and "textredrawed" is dispatched after
// every new layout.
class TextField : public DisplayObject {
public:
    TextField(float w = 0, float h = 0, std::string text = {});
    static std::shared_ptr<TextField> create(float w = 0, float h = 0, std::string text = {}) {
        return std::make_shared<TextField>(w, h, std::move(text));
    }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool isHtmlText() const { return html_; }
    void setIsHtmlText(bool html);
    // Markup line breaks count only in a multi-line field.
    bool mutiLine() const { return mutiLine_; }
    void setMutiLine(bool v);

    const std::string& fontName() const { return style_.font; }
    void setFontName(std::string f);
    float fontSize() const { return style_.size; }
    void setFontSize(float s);
    uint32_t color() const { return style_.color; } // 0xRRGGBB
    void setColor(uint32_t rgb);
    bool bold() const { return style_.bold; }
    void setBold(bool b);
    bool underline() const { return style_.underline; }
    void setUnderline(bool u);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    float leading() const { return leading_; }
    void setLeading(float px);
    // May the renderer draw the field together with others.
    bool batchable() const { return batchable_; }
    void setBatchable(bool b) { batchable_ = b; }
    const std::vector<TextFilter>& nativeFilters() const { return filters_; }
    void setNativeFilters(std::vector<TextFilter> f) { filters_ = std::move(f); }

    // The laid out text (for renderers), in field coordinates.
    const TextLayout& layout() const { return layout_; }
    // The rectangle the text covers in field coordinates.
    Rectangle textBounds() const { return layout_.bounds; }
    int numLines() const { return static_cast<int>(layout_.lines.size()); }
    // The box, before scaling.
    float boxWidth() const { return w_; }
    float boxHeight() const { return h_; }

    float width() const override;
    float height() const override;
    void setWidth(float w) override;
    void setHeight(float h) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

    // Lays the text out again (after a new font engine is registered).
    void relayout();

private:
    std::string text_;
    bool html_ = false, mutiLine_ = false;
    TextStyle style_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    TextAutoSize autoSize_ = TextAutoSize::None;
    bool wordWrap_ = false, batchable_ = false;
    float leading_ = 0;
    std::vector<TextFilter> filters_;
    float w_, h_;
    TextLayout layout_;
    bool laying_ = false, again_ = false;
};

} // namespace client::platform
