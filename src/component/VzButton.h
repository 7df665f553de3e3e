#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/ActionGate.h"
#include "component/ITextComponent.h"
#include "component/VzButtonParam.h"
#include "component/VzComponent.h"
#include "platform/display/TextField.h"

namespace client {

// The kit's pressable control: a picture for each of its states (slot indexes
// 1 up, 11 over, 21 down, 31 disabled), an optional caption and front image,
// taps reported as "triggered" with an optional cool-down, and click
// statistics. A missing state picture shows the up picture (at 90 % when
// pressed, at half opacity when disabled). The button is one touch target.
class VzButton : public VzComponent, public ITextComponent {
public:
    static constexpr const char* ButtonState_UP = "up";
    static constexpr const char* ButtonState_DOWN = "down";
    static constexpr const char* ButtonState_OVER = "over";
    static constexpr const char* ButtonState_DISABLED = "disabled";

    explicit VzButton(std::optional<VzButtonParam> param = std::nullopt, const std::string& text = "",
                      const std::string& atlas = "atlas");
    ~VzButton() override;

    const std::string& state() const { return mState; }
    // Shows the state; a name other than the four throws std::invalid_argument
    // "Invalid button state: <name>".
    void setState(const std::string& state);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool v);
    // True shows the down state and makes the button ignore touches.
    void Selected(bool v);
    bool isSelected() const { return isSelevcted; }

    // ---- caption
    std::string text() const override;
    void setText(const std::string& text) override;
    platform::TextField* getTextField() const { return mTextField.get(); }
    std::string fontName() const override;
    void setFontName(const std::string& name) override;
    float fontSize() const;
    void setFontSize(float size);
    uint32_t fontsize() const override { return static_cast<uint32_t>(fontSize()); }
    void setFontsize(uint32_t size) override { setFontSize(float(size)); }
    uint32_t fontColor() const;
    void setFontColor(uint32_t rgb);
    uint32_t textColor() const override { return fontColor(); }
    void setTextColor(uint32_t rgb) override { setFontColor(rgb); }
    bool fontBold() const;
    void setFontBold(bool b);
    platform::VAlign textVAlign() const;
    void setTextVAlign(platform::VAlign a);
    platform::HAlign textHAlign() const;
    void setTextHAlign(platform::HAlign a);
    std::vector<platform::TextFilter> fontnativeFilters() const;
    void setFontnativeFilters(std::vector<platform::TextFilter> filters);
    // The caption's offset from the button's corner; a shown caption moves at once.
    void setTextFieldXY(int x, int y) {
        mTextFieldX = x, mTextFieldY = y;
        if (mTextField) layoutCaption();
    }

    // ---- pictures
    const std::shared_ptr<platform::Texture>& upState() const { return mUpState; }
    const std::shared_ptr<platform::Texture>& downState() const { return mDownState; }
    const std::shared_ptr<platform::Texture>& overState() const { return mOverState; }
    const std::shared_ptr<platform::Texture>& disabledState() const { return mDisabledState; }
    void setUpState(std::shared_ptr<platform::Texture> t);
    void setDownState(std::shared_ptr<platform::Texture> t);
    void setOverState(std::shared_ptr<platform::Texture> t);
    void setDisabledState(std::shared_ptr<platform::Texture> t);
    float scaleWhenDown() const { return mScaleWhenDown; }
    void setScaleWhenDown(float v) { mScaleWhenDown = v; }
    float alphaWhenDisabled() const { return mAlphaWhenDisabled; }
    void setAlphaWhenDisabled(float v) { mAlphaWhenDisabled = v; }
    uint32_t color() const { return mBody->color(); }
    void setColor(uint32_t rgb) { mBody->setColor(rgb); }
    // Created on first request, on top of the contents.
    std::shared_ptr<platform::Sprite> overlay();
    bool useHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool v) { mUseHandCursor = v; }
    const std::shared_ptr<platform::Sprite>& contents() const { return mContents; }
    const std::shared_ptr<platform::Image>& body() const { return mBody; }

    // ---- front image
    void setFgImage(const std::string& fgname, const std::string& star = "");
    std::shared_ptr<VzComponent> getFrontImage();
    void setForcedSize();

    // Sizes the body to its picture and the button to the body.
    void readjustSize(bool resetTextBounds = true);

    // ---- taps
    // Adds a "triggered" listener and sets the button's one cool-down (the
    // last call wins; 0 switches it off). The cool-down is the action gate's
    // rule on the button's own key, without a reply to wait for.
    ListenerId addActionListener(Listener listener, int delay = 0);
    void removeActionListener(ListenerId id);
    // A tap made by code: "triggered" (not bubbling, no data) unless the
    // cool-down runs or the bound action is held; no click statistics.
    void onClick();
    int coolDown() const { return _delayCD; }
    // Binds the button to an action of a gate: while the action is held (its
    // request sent and unanswered, or its gap running) the button shows the
    // disabled look and takes no taps, and it comes back by itself. The
    // handler enters the gate when it sends.
    void gateBy(const std::shared_ptr<ActionGate>& gate, ActionGate::Key key);
    // True while the bound action is held.
    bool gateHeld() const;

    void addtexture() override;
    void clone(VzComponent& tmpl) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzButton>(); }
    platform::DisplayObject* hitTest(platform::Point local) override;
    void dispose() override;

protected:
    void onTouch(platform::TouchEvent& e) override;
    // Reports a recognised tap unless the cool-down runs.
    void reportTap(const platform::Touch& touch);
    platform::TextField& caption();
    void layoutCaption();
    void placeFront(int decade, int shift);

    std::shared_ptr<platform::Texture> mUpState, mDownState, mOverState, mDisabledState;
    std::shared_ptr<platform::Sprite> mContents;
    std::shared_ptr<platform::Image> mBody;
    std::shared_ptr<platform::TextField> mTextField;
    std::shared_ptr<platform::Sprite> mOverlay;
    std::optional<std::vector<platform::TextFilter>> mNativeFilters;
    float mScaleWhenDown = 1, mAlphaWhenDisabled = 1;
    int mTextFieldX = 0, mTextFieldY = 0;
    bool mUseHandCursor = true, mEnabled = true;
    std::string mState = ButtonState_UP;
    std::optional<VzButtonParam> btnParam;
    // Whether a tap may be reported now (gate and cool-down); a reported one
    // starts the cool-down.
    bool tapAllowed();
    void showGate();
    void unbindGate();

    int _delayCD = 0;
    ActionGate mCoolDown;
    std::weak_ptr<ActionGate> mGate;
    ActionGate::Key mGateKey;
    int mGateWatch = 0;
    bool mShowsHeld = false;
    std::shared_ptr<VzComponent> m_frontImage;
    bool isSelevcted = false;
};

} // namespace client
