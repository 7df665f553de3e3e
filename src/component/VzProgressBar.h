#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "component/ITextComponent.h"
#include "component/VzComponent.h"
#include "platform/display/TextField.h"

namespace client {

// A bar that shows a fraction by clipping its picture (left to right, bottom
// to top or right to left), with an optional text "value/maximum".
class VzProgressBar : public VzComponent, public ITextComponent {
public:
    static constexpr int VzPROGRESSBAR_HORIZONTAL = 0;
    static constexpr int VzPROGRESSBAR_VERTICAL = 1;
    static constexpr int VzPROGRESSBAR_HORIZONTALRIGHT = 2;

    VzProgressBar();
    ~VzProgressBar() override;

    // The picture shows the bar's texture; the bar itself has none.
    void setBgImage(const std::string& name, const std::string& star = "", bool autosize = false) override;
    void addtexture() override;

    double maxValue() const { return mmaxValue; }
    void setMaxValue(double v);
    // The maximum times the fraction, rounded.
    double value() const;
    void setValue(double v);
    double position() const { return mPosition; }
    // The fraction, clamped to 0..1 (the component's own setPosition(x, y) stays).
    void setPosition(double p);
    using VzComponent::setPosition;
    int style() const { return mStyle; }
    void setStyle(int s);
    int getPositionWidth() const;
    void setShowtext(bool on);
    bool showtext() const { return mTextField != nullptr; }

    uint32_t fontsize() const override { return m_uFontSize; }
    void setFontsize(uint32_t size) override;
    std::string fontName() const override { return mFontName; }
    void setFontName(const std::string& name) override;
    uint32_t textColor() const override { return m_uColor; }
    void setTextColor(uint32_t rgb) override;
    // The value text; setting it does nothing (the bar writes its own).
    std::string text() const override { return mTextField ? mTextField->text() : std::string(); }
    void setText(const std::string&) override {}

    void setWidth(float w) override;
    void setHeight(float h) override;
    const std::shared_ptr<VzComponent>& picture() const { return mImage; }
    // The rectangle the picture is clipped to.
    platform::Rectangle mask() const;
    // The fraction in the text's shortest decimal form ("37", "12.5").
    static std::string shortest(double v);

    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzProgressBar>(); }
    void dispose() override;

private:
    void drawFill();
    void layoutText();

    double mPosition = 1;
    int mStyle = VzPROGRESSBAR_HORIZONTAL;
    double mmaxValue = 100;
    std::shared_ptr<VzComponent> mImage;
    std::shared_ptr<platform::TextField> mTextField;
    std::string mFontName;
    uint32_t m_uFontSize = 20;
    uint32_t m_uColor = 0xFFFFFFFF;
};

} // namespace client
