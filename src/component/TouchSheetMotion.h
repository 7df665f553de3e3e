#pragma once
#include <cstdint>
#include <deque>

#include "platform/display/Point.h"

namespace client {

// The motion of a touch sheet's content, apart from the display tree: the
// drag rules of each scrolling style, the speed taken from the last positions
// of a drag, coasting with a constant deceleration in closed form (so dropped
// frames do not change the path) and the return into place in a fixed number
// of frames. Positions are the content's offset inside the sheet; the content
// extent and the sheet size are passed in at every call.
class TouchSheetMotion {
public:
    static constexpr int TOUCH_STYLE_FREE = 0;
    static constexpr int TOUCH_STYLE_HORIZONTAL = 1;
    static constexpr int TOUCH_STYLE_VERTICAL = 2;

    // Positions kept while dragging, oldest first.
    static constexpr size_t kMaxSamples = 5;
    // Every sample counts as this many milliseconds apart, whatever the frame rate.
    static constexpr float kSampleMs = 20.0f;
    static constexpr float kMaxSpeed = 4.0f;          // pixels per millisecond
    static constexpr float kAcceleration = -0.005f;   // pixels per millisecond squared
    static constexpr float kReturnFramesLarge = 15.0f; // content larger than the sheet
    static constexpr float kReturnFramesSmall = 5.0f;  // content no larger than the sheet

    struct Extent {
        float contentW = 0, contentH = 0; // the content's display size
        float sheetW = 0, sheetH = 0;     // the sheet's own size
    };

    // The position after one finger move of (dx, dy) from pos, by the style
    // and the edge-crossing rule.
    static platform::Point dragStep(int style, bool cross, platform::Point pos, const Extent& e, float dx, float dy);

    // ---- sampling (once a frame while dragging)
    void addSample(platform::Point pos);
    const std::deque<platform::Point>& samples() const { return samples_; }

    // The finger lifted at pos at time now: takes the speeds from the samples.
    // False (and nothing started) when there is no sample.
    bool release(platform::Point pos, int64_t now);

    // One frame of motion; pos is the content position reached so far and
    // is moved. Returns false once the motion is over (the caller then drops
    // its per-frame handler).
    bool step(int style, platform::Point& pos, const Extent& e, int64_t now);

    // Speeds, directions, start time and samples back to 0 (the return flag stays).
    void clearMotion();
    // Stops a running coast or return without forgetting speeds or samples.
    void interrupt() { boAutoback = false; }

    // The state, readable for tests and the sheet's owner.
    float m_fSpeedX = 0, m_fSpeedY = 0;
    int m_nDirX = 0, m_nDirY = 0;
    float m_fAcceleration = kAcceleration;
    platform::Point m_BeginPoint{0, 0};
    int64_t m_BeginTime = 0;
    bool boAutoback = false;
    float nAutobackSpeed = 0;

private:
    // Which return row applies on an axis: the end position, and the step.
    struct Row {
        bool applies = false;
        float end = 0;
        float step = 0;
    };
    static Row horizontalRow(float x, const Extent& e);
    static Row verticalRow(float y, const Extent& e);
    static bool movesHorizontally(int style) { return style == TOUCH_STYLE_HORIZONTAL || style == TOUCH_STYLE_FREE; }
    static bool movesVertically(int style) { return style == TOUCH_STYLE_VERTICAL || style == TOUCH_STYLE_FREE; }

    std::deque<platform::Point> samples_;
};

} // namespace client
