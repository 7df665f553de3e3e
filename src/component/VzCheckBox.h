#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/ITextComponent.h"
#include "component/VzComponent.h"
#include "platform/display/TextField.h"

namespace client {

// A two-state control with a caption. Its picture follows the pair of flags:
// slot index 1 enabled, 11 enabled and checked, 21 disabled, 31 disabled and
// checked (a missing name falls back to slot 1). A tap toggles it and reports
// "triggered" once.
class VzCheckBox : public VzComponent, public ITextComponent {
public:
    VzCheckBox();

    bool selected() const { return mSelect; }
    void setSelected(bool v);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool v);

    std::string text() const override { return m_Text->text(); }
    void setText(const std::string& text) override;
    // One alignment word (as the label's); it takes effect at the next text.
    void setHVAlign(const std::string& word);
    std::string fontName() const override { return mFontName; }
    void setFontName(const std::string& name) override;
    uint32_t fontsize() const override { return static_cast<uint32_t>(m_Text->fontSize()); }
    void setFontsize(uint32_t size) override { m_Text->setFontSize(float(size)); }
    uint32_t textColor() const override { return m_Text->color(); }
    void setTextColor(uint32_t rgb) override { m_Text->setColor(rgb); }
    void setNativeFilter(std::vector<platform::TextFilter> filters) { m_Text->setNativeFilters(std::move(filters)); }
    platform::TextField& captionField() { return *m_Text; }
    const std::shared_ptr<platform::Image>& boxImage() const { return m_Image; }
    const std::string& touchState() const { return mState; }

    void setWidth(float w) override;
    void setHeight(float h) override;
    void addtexture() override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzCheckBox>(); }

protected:
    void onTouch(platform::TouchEvent& e) override;

private:
    void applyPicture();
    std::string m_hAlign = "left";
    std::string m_vAlign = "center";
    std::string mState = "up";
    std::string mFontName;
    bool mSelect = false, mEnabled = true;
    std::shared_ptr<platform::Image> m_Image;
    std::shared_ptr<platform::TextField> m_Text;
};

} // namespace client
