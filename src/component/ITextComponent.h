#pragma once
#include <cstdint>
#include <string>

namespace client {

// A control with a text: the UI manager sets font, size, colour and text from
// the layout through this interface.
class ITextComponent {
public:
    virtual ~ITextComponent() = default;
    virtual uint32_t fontsize() const = 0;
    virtual void setFontsize(uint32_t size) = 0;
    virtual std::string fontName() const = 0;
    virtual void setFontName(const std::string& name) = 0;
    virtual uint32_t textColor() const = 0;
    virtual void setTextColor(uint32_t rgb) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

} // namespace client
