#pragma once
#include <memory>
#include <optional>
#include <string>

#include "component/VzComponent.h"

namespace client {

// The on-screen stick: a press moves the stick under the finger, a drag
// turns the knob's offset from the centre into one of eight directions and a
// step of 0, 1 or 2, and the release brings the stick home. It fires no
// event: its owner reads Direction() and Step() once a frame.
class VzJoyStick : public VzComponent {
public:
    VzJoyStick();
    ~VzJoyStick() override;

    // Remembers (x, y) as the home position, then moves there.
    void setPosition(float x, float y);
    platform::Point homePosition() const { return {float(m_oldX), float(m_oldY)}; }
    void setRadius(int n) { m_nRadius = n; }
    int radius() const { return m_nRadius; }
    // A touch area relative to the point (r, r); none gives the ordinary hit test.
    void setHitRect(std::optional<platform::Rectangle> r) { mHitRect = r; }
    void setJoyBtnImage(const std::string& name, const std::string& star = "");
    const std::shared_ptr<VzComponent>& joyBtn() const { return m_JoyBtn; }

    int Direction() const { return m_Dir; }
    int Step() const { return m_Step; }
    int getJoyStickmState() const { return mState; }

    platform::DisplayObject* hitTest(platform::Point local) override;
    void addtexture() override;
    void removeEventListener(const std::string& type, ListenerId id) override;
    void removeEventListeners(const std::string& type) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzJoyStick>(); }

protected:
    void onTouch(platform::TouchEvent& e) override;

private:
    void goHome();

    std::shared_ptr<VzComponent> m_JoyBtn;
    int m_nRadius = 1;
    int m_oldX = 0, m_oldY = 0;
    bool m_homeSet = false;
    std::optional<platform::Rectangle> mHitRect;
    float m_nowJoyX = 0, m_nowJoyY = 0;
    int m_Dir = -1;
    int m_Step = 0;
    int mState = 0;
};

} // namespace client
