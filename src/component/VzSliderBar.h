#pragma once
#include <memory>
#include <string>

#include "component/VzComponent.h"

namespace client {

class VzButton;

// A knob dragged along a track; its place is a ratio from 0 to 1. A press
// puts the knob's centre under the finger; each drag step fires "triggered"
// (not bubbling, no data).
class VzSliderBar : public VzComponent {
public:
    static constexpr int VzSLIDERBAR_TYPE_HORIZONTAL = 0;
    static constexpr int VzSLIDERBAR_TYPE_VERTICAL = 1;

    VzSliderBar();
    ~VzSliderBar() override;

    void setSliderBgImage(const std::string& name, const std::string& star = "");
    float ratio() const { return m_fRatio; }
    // Clamped to 0..1; the knob moves there; no event.
    void setRatio(float r);
    int style() const { return mStyle; }
    void setStyle(int s) { mStyle = s; }
    int state() const { return mState; }
    const std::shared_ptr<VzButton>& slider() const { return m_slider; }
    // The slider's length less the knob's along the axis.
    float trackLength() const;

    platform::DisplayObject* hitTest(platform::Point local) override;
    ListenerId addEventListener(const std::string& type, Listener fn) override;
    void removeEventListener(const std::string& type, ListenerId id) override;
    void removeEventListeners(const std::string& type) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzSliderBar>(); }
    void dispose() override;

protected:
    void onTouch(platform::TouchEvent& e) override;

private:
    float knobLength() const;
    void placeKnob(float pos);
    void updateRatio(float pos, float track);

    int mStyle = VzSLIDERBAR_TYPE_HORIZONTAL;
    std::shared_ptr<VzButton> m_slider;
    float m_fRatio = 0;
    float m_nowbtnX = 0, m_nowbtnY = 0;
    int mState = 0;
    bool m_tapRecognition = false;
};

} // namespace client
