#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"

namespace client::platform {

// A line (or lines, split at "\n") of text drawn from a bitmap font, at the
// font's size times `scale`, tinted by color. Its size is the size of the
// text; alignment places each line inside the widest one. Characters the font
// lacks are skipped.
class BitmapFontText : public DisplayObject {
public:
    struct Placed {
        std::shared_ptr<Texture> texture;
        float x = 0, y = 0, width = 0, height = 0; // local coordinates
    };

    BitmapFontText(std::shared_ptr<BitmapFont> font, std::string text = {});
    static std::shared_ptr<BitmapFontText> create(std::shared_ptr<BitmapFont> font, std::string text = {}) {
        return std::make_shared<BitmapFontText>(std::move(font), std::move(text));
    }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::shared_ptr<BitmapFont>& font() const { return font_; }
    void setFont(std::shared_ptr<BitmapFont> font);
    float fontScale() const { return scale_; }
    void setFontScale(float s);
    HAlign hAlign() const { return align_; }
    void setHAlign(HAlign a);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }

    const std::vector<Placed>& glyphs() const { return placed_; }
    float textWidth() const { return textW_; }
    float textHeight() const { return textH_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

private:
    void layout();
    std::shared_ptr<BitmapFont> font_;
    std::string text_;
    float scale_ = 1;
    HAlign align_ = HAlign::Left;
    uint32_t color_ = 0xFFFFFF;
    std::vector<Placed> placed_;
    float textW_ = 0, textH_ = 0;
};

} // namespace client::platform
