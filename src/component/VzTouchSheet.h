#pragma once
#include <memory>

#include "component/IVzTabableComponent.h"
#include "component/TouchSheetMotion.h"
#include "component/VzComponent.h"

namespace client {

// The kit's scrollable, clipped content area: a content container (its x and
// y are the scroll offsets) clipped to the sheet's own rectangle, dragged by
// one finger, coasting after the release with a constant deceleration and,
// with edge crossing on, returning into place when pulled past an edge.
// Children added to the sheet go into the content. The sheet never turns on
// the kit's tap recognition: its drag handler runs once per touch event.
// Per-frame work (sampling while dragging, coasting, returning) runs on the
// sheet's frame events, so only while it is on the stage and only while needed.
class VzTouchSheet : public VzComponent, public IVzTabableComponent {
public:
    static constexpr int TOUCH_STYLE_FREE = TouchSheetMotion::TOUCH_STYLE_FREE;
    static constexpr int TOUCH_STYLE_HORIZONTAL = TouchSheetMotion::TOUCH_STYLE_HORIZONTAL;
    static constexpr int TOUCH_STYLE_VERTICAL = TouchSheetMotion::TOUCH_STYLE_VERTICAL;

    VzTouchSheet();
    ~VzTouchSheet() override;

    void setStyle(int value = TOUCH_STYLE_VERTICAL) { m_Style = value; }
    int getStyle() const { return m_Style; }
    virtual void setCross(bool flag) { _m_isCross = flag; }
    bool m_isCross() const { return _m_isCross; }
    void setMutitouch(bool v) { m_mutitouch = v; }
    void setInertia(bool v) { m_inertia = v; }
    int tabidx() const override { return _tabidx; }
    void setTabidx(int index) override { _tabidx = index; }
    // Content child cap; 0 means none.
    void setMaxChildNumber(int n) { m_nMaxChildNumber = n; }

    // Into the content (the bottom-most child goes first when the cap is reached).
    Ptr addChild(Ptr child) override;
    const std::shared_ptr<platform::Sprite>& getContents() const { return contents; }
    Ptr getContentChild(int i) const;
    virtual int getContentNumChild() const;
    virtual Ptr removeContentsChild(platform::DisplayObject* child, bool dispose = false);
    virtual Ptr removeContentsChildAt(int index, bool dispose = false);
    // Removes every content child and puts the content at (0, 0); a running
    // coast or return goes on.
    virtual void Clear(bool dispose = true);
    // Back to the start of the sheet's axis.
    void freshLocal();
    // The content's bottom onto the sheet's bottom when it hangs below it.
    void OverMaxHeight();
    virtual void setchildnumberHeight(int /*count*/) {}

    // The content's display size and the sheet's own size.
    TouchSheetMotion::Extent extent() const;
    const TouchSheetMotion& motion() const { return motion_; }
    bool sampling() const { return sampleListener_ != 0; }
    bool moving() const { return motionListener_ != 0; }

    platform::DisplayObject* hitTest(platform::Point local) override;
    ListenerId addEventListener(const std::string& type, Listener fn) override;
    bool isTouchSheet() const override { return true; }
    void setWidth(float w) override;
    void setHeight(float h) override;
    void setAtlas(const std::string& path) override;
    void addtexture() override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzTouchSheet>(); }
    void dispose() override;

protected:
    // The drag handler, on the content container's touch events.
    void onTouch(platform::TouchEvent& e) override;
    // One frame of coasting or returning.
    virtual void onEnterFrame();
    void stopMotion();

    int m_Style = TOUCH_STYLE_VERTICAL;
    bool _m_isCross = true;
    bool m_mutitouch = false;
    bool m_inertia = true;
    int m_nMaxChildNumber = 0;
    int _tabidx = -1;
    std::shared_ptr<platform::Sprite> contents;
    TouchSheetMotion motion_;

private:
    void startSampling();
    void stopSampling();
    void startMotion();
    void pinch(const platform::Touch& a, const platform::Touch& b);
    void updateClip();

    ListenerId contentTouchListener_ = 0;
    ListenerId sampleListener_ = 0;
    ListenerId motionListener_ = 0;
};

} // namespace client
