#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/ITextComponent.h"
#include "component/VzComponent.h"
#include "platform/display/TextField.h"

namespace client {

// The kit's text control: plain text (through the masked-word filter when it
// is on) or markup text in one text field, with alignment and automatic size.
// After each redraw of its field the label takes the field's size.
class VzLabel : public VzComponent, public ITextComponent {
public:
    VzLabel();
    ~VzLabel() override;

    // The field, created on first access.
    platform::TextField& m_TextField();
    // A label with a tap listener is tapped on its text, which otherwise
    // takes no touches (a caption lets them through to what lies below).
    ListenerId addEventListener(const std::string& type, Listener fn) override;
    bool hasTextField() const { return _m_TextField != nullptr; }

    // The text as last set: plain text before filtering, markup after its sizes were scaled.
    std::string text() const override { return m_Text; }
    void setText(const std::string& text) override;
    // Markup text; every size='n' (lower case, quoted) is scaled by the
    // stage's content scale factor first.
    void setHtmlText(const std::string& markup);
    // The markup with its sizes scaled by factor (halves rounded up).
    static std::string scaleMarkupSizes(const std::string& markup, float factor);

    std::string fontName() const override { return mFontName; }
    void setFontName(const std::string& name) override;
    uint32_t fontsize() const override { return static_cast<uint32_t>(m_uFontSize); }
    void setFontsize(uint32_t size) override;
    uint32_t textColor() const override { return m_uColor; }
    void setTextColor(uint32_t rgb) override;
    void setWordWrap(bool v) { m_wordwrap = v; }
    bool batchable();
    void setBatchable(bool v);
    void setNativeFilter(std::vector<platform::TextFilter> filters);
    void setAutoSize(platform::TextAutoSize mode);
    void setHVAlign(const std::string& word);
    void setHAlign(const std::string& name);
    void setVAlign(const std::string& name);
    platform::HAlign hAlign() const;
    platform::VAlign vAlign() const;
    platform::Rectangle gettextBounds();

    void setWidth(float w) override;
    void setHeight(float h) override;
    void clone(VzComponent& tmpl) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzLabel>(); }
    void dispose() override;

private:
    std::shared_ptr<platform::TextField> _m_TextField;
    std::string m_Text;
    uint32_t m_uColor = 0xFFFFFFFF;
    int32_t m_uFontSize = 16;
    std::string m_hAlign = "center";
    std::string m_vAlign = "center";
    bool m_wordwrap = false;
    std::string mFontName;
    ListenerId redrawListener_ = 0;
};

} // namespace client
