#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

namespace client::platform {

// The root of the display tree. Its own coordinates are design units: a
// stage of stageWidth x stageHeight (1366 x 768 before the shell fits it to
// the screen) shown in the viewport, a rectangle in window pixels. Input
// arrives in window pixels and is turned into stage coordinates here.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int DesignWidth = 1366;
    static constexpr int DesignHeight = 768;

    Stage(int stageWidth = DesignWidth, int stageHeight = DesignHeight);
    static std::shared_ptr<Stage> create(int w = DesignWidth, int h = DesignHeight) {
        return std::make_shared<Stage>(w, h);
    }

    // --- size and screen fitting ---
    float stageWidth() const { return stageW_; }
    float stageHeight() const { return stageH_; }
    void setStageSize(float w, float h);
    // In window pixels.
    const Rectangle& viewport() const { return viewport_; }
    void setViewport(const Rectangle& r);
    // Window pixels per stage unit (horizontally).
    float contentScaleFactor() const;
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    // The backend reports the window's size: stored, then "resize" is
    // dispatched with a Point(width, height) as data; the shell fits the
    // stage in its listener.
    void resizeWindow(int w, int h);
    Point windowToStage(Point window) const;
    Point stageToWindow(Point stage) const;

    // The design size widened or heightened to the screen's aspect ratio and
    // cut to whole units (a 2340 x 1080 screen gives 1664 x 768). A zero
    // result falls back to the design size.
    static Point fitDesignSize(float screenW, float screenH, float designW = DesignWidth,
                               float designH = DesignHeight);
    // The stage rectangle scaled to fit whole into the screen and centred.
    static Rectangle fitViewport(float stageW, float stageH, float screenW, float screenH);

    int frameRate() const { return frameRate_; }
    void setFrameRate(int fps); // 1..240
    uint32_t color() const { return color_; } // background, 0xRRGGBB
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }

    // --- input ---
    struct TouchInput {
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        float windowX = 0, windowY = 0;
    };
    // One touch changed: converted, hit-tested at its begin, and dispatched
    // as a "touch" event. Moves and ends of an unknown id, and a second begin
    // of a known one, are dropped with a log line.
    void injectTouch(int id, TouchPhase phase, float windowX, float windowY);
    // Several touches changed at once (a two-finger move): one event.
    void injectTouches(const std::vector<TouchInput>& changed);
    // Dispatches "keyDown" or "keyUp" on the stage; returns whether a
    // listener prevented the key's default action.
    bool injectKey(bool down, uint32_t keyCode, uint32_t charCode = 0, bool ctrl = false, bool shift = false,
                   bool alt = false, bool inTextEntry = false);
    // Touches currently down (and the hovering mouse).
    size_t activeTouches() const { return touches_.size(); }
    // The desktop pointer's shape. Every touch event starts it as the normal
    // arrow; a listener that the event concerns may ask for the hand (buttons
    // do). The window backend shows it; elsewhere it is only recorded.
    enum class Cursor { Auto, Button };
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor c) { cursor_ = c; }
    // Where the pointer (the last touch that changed) is, in stage
    // coordinates; none before the first touch.
    std::optional<Point> pointerPosition() const { return pointer_; }
    // Ends every touch (the window lost the focus).
    void cancelTouches();
    // Clock of the touch timestamps and tap counting; the runtime sets it
    // (without one, timestamps are 0). The clock must outlive the stage's use of it.
    void setClock(const Clock* clock) { clock_ = clock; }

    // --- frames ---
    // One frame of animation. In tree order (depth first: a container, then
    // its children from the bottom up), every object on the stage that
    // animates (movie clips, moveTo tweens) is advanced, then gets
    // "enterFrame" when it listens for it. The objects are chosen when the
    // pass begins: one added during the pass waits for the next frame, one
    // removed (or disposed) during it is skipped.
    void advanceTime(int64_t passedMs) override;

    DisplayObject* hitTest(Point local) override;

    // Multi-tap: a begin within this time and distance of the last begin counts up tapCount.
    static constexpr int64_t MultiTapMs = 300;
    static constexpr float MultiTapDistance = 25;

private:
    int64_t now() const { return clock_ ? clock_->nowMs() : 0; }
    void process(const std::vector<TouchInput>& changed);

    float stageW_, stageH_;
    Rectangle viewport_;
    int windowW_, windowH_;
    int frameRate_ = 60;
    uint32_t color_ = 0x000000;
    std::map<int, Touch> touches_;
    std::weak_ptr<DisplayObject> hoverTarget_;
    std::optional<Point> pointer_;
    Cursor cursor_ = Cursor::Auto;
    struct LastTap {
        int64_t at = -1;
        float x = 0, y = 0;
        int count = 0;
    } lastTap_;
    const Clock* clock_ = nullptr;
    // The objects on the stage that animate or listen for "enterFrame", in
    // tree order; rebuilt (from the subtrees that hold any) when one starts
    // or stops, joins or leaves, or changes places with another.
    std::vector<DisplayObject*> animated_;
    std::vector<std::shared_ptr<DisplayObject>> due_;
    bool animatedChanged_ = true;
    void collectAnimated(DisplayObject& o);
    friend class DisplayObject;
};

} // namespace client::platform
