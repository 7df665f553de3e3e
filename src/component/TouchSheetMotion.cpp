/*
 * Moves a sheet's content under the finger and after it lifts. During a drag, dragStep() computes
 * positions without touching any state, and addSample() records them. release() turns those
 * samples into speeds, and step() then runs once a frame until it returns false. boAutoback
 * selects what step() does: coast from the release point, or return to an edge.
 */
#include "component/TouchSheetMotion.h"

#include <algorithm>
#include <cmath>

namespace client {

using platform::Point;

Point TouchSheetMotion::dragStep(int style, bool cross, Point pos, const Extent& e, float dx, float dy) {
    float x = pos.x, y = pos.y;
    const float w = e.contentW, h = e.contentH, width = e.sheetW, height = e.sheetH;
    if (style == TOUCH_STYLE_VERTICAL) {
        if (h > height) {
            // Content taller than the sheet is out of place once a gap shows above or below it.
            // With cross it then follows at half speed; without cross it takes no drag there.
            // Nothing is clamped: without cross, y -4 and dy 20 give y 6.
            const bool out = y > 0 || y + h < height;
            if (out) {
                if (cross) y += dy / 2;
            } else if (cross) {
                y += dy;
            } else if (dy < 0) {
                y += dy / 2;
            } else if (!(y == 0 && dy > 0)) {
                y += dy / 2;
            }
        } else {
            const bool out = y < 0 || y + h > height;
            if (out) {
                // Without cross, short content can be pushed up past the top only until less than
                // a fifth of the sheet is still covered: with height 100 and h 40, y -25 leaves
                // the bottom at 15, so a further upward move is refused.
                if (cross) y += dy / 2;
                else if (!((y <= 0 && dy < 0 && y + h < height / 5) || (y > 0 && y + h >= height))) y += dy / 2;
            } else if (cross) {
                y += dy;
            } else if (!(y > 0 && y + h >= height)) {
                y += dy;
            }
        }
    } else if (style == TOUCH_STYLE_HORIZONTAL) {
        if (w > width) {
            const bool out = x > 0 || x + w < width;
            if (out) {
                // Without cross, only a move back toward the sheet counts here, at half speed; a
                // move further out is dropped.
                if (cross) x += dx / 2;
                else if (!((x >= 0 && dx > 0) || (x + w <= width && dx < 0))) x += dx / 2;
            } else if (cross) {
                x += dx;
            } else if (!((x == 0 && dx >= 0) || (x + w == width && dx <= 0))) {
                x += dx;
            }
        } else {
            // Content no wider than the sheet ignores cross: full speed inside, half speed
            // outside.
            const bool out = x < 0 || x + w > width;
            x += out ? dx / 2 : dx;
        }
    } else {
        x += dx;
        y += dy;
    }
    return {x, y};
}

void TouchSheetMotion::addSample(Point pos) {
    samples_.push_back(pos);
    while (samples_.size() > kMaxSamples) samples_.pop_front();
}

bool TouchSheetMotion::release(Point pos, int64_t now) {
    m_fAcceleration = kAcceleration;
    m_BeginPoint = pos;
    m_BeginTime = now;
    if (samples_.empty()) return false;
    const float n = float(samples_.size());
    // The span is divided by the sample count: five samples covering 100 pixels give 100 / (5 *
    // 20) = 1 pixel per millisecond. A single sample gives speed 0.
    const float vx = (samples_.back().x - samples_.front().x) / (n * kSampleMs);
    const float vy = (samples_.back().y - samples_.front().y) / (n * kSampleMs);
    auto sign = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    m_nDirX = sign(vx);
    m_nDirY = sign(vy);
    m_fSpeedX = std::min(kMaxSpeed, std::fabs(vx));
    m_fSpeedY = std::min(kMaxSpeed, std::fabs(vy));
    // Without this, step() would carry on an earlier return instead of coasting.
    boAutoback = false;
    return true;
}

void TouchSheetMotion::clearMotion() {
    samples_.clear();
    m_fSpeedX = m_fSpeedY = 0;
    m_nDirX = m_nDirY = 0;
    m_BeginTime = 0;
}

TouchSheetMotion::Row TouchSheetMotion::horizontalRow(float x, const Extent& e) {
    const float w = e.contentW, width = e.sheetW;
    if (w > width) {
        // The step is the overshoot split over the frame count: x 30 gives 2 pixels a frame for 15
        // frames.
        if (x > 0) return {true, 0, x / kReturnFramesLarge};
        if (x + w < width) return {true, width - w, (width - (x + w)) / kReturnFramesLarge};
    } else {
        if (x < 0) return {true, 0, x / kReturnFramesSmall};
        if (x + w > width) return {true, width - w, (x + w - width) / kReturnFramesSmall};
    }
    return {};
}

TouchSheetMotion::Row TouchSheetMotion::verticalRow(float y, const Extent& e) {
    const float h = e.contentH, height = e.sheetH;
    if (h > height) {
        if (y > 0) return {true, 0, y / kReturnFramesLarge};
        if (y + h < height) return {true, height - h, (height - (y + h)) / kReturnFramesLarge};
    } else {
        // Shorter content always goes back to the top.
        if (y < 0 || y > 0) return {true, 0, y / kReturnFramesSmall};
    }
    return {};
}

bool TouchSheetMotion::step(int style, Point& pos, const Extent& e, int64_t now) {
    if (boAutoback) {
        // Every axis whose row still applies moves toward its end by the one
        // step fixed when the return began; the first arrival ends it.
        const float stepLen = std::fabs(nAutobackSpeed);
        bool arrived = true;
        bool anyRow = false;
        auto move = [&](float& v, const Row& row) {
            if (!row.applies) return;
            anyRow = true;
            const float gap = row.end - v;
            // The small tolerance absorbs float rounding from repeated steps, and a zero step
            // jumps straight to the end, so the return cannot run forever.
            if (std::fabs(gap) <= stepLen + 1e-4f || stepLen <= 0) {
                v = row.end;
            } else {
                v += gap > 0 ? stepLen : -stepLen;
                arrived = false;
            }
        };
        bool arrivedAny = false;
        if (movesHorizontally(style)) {
            // Both axes share this flag through move(), so it is set again before each one.
            arrived = true;
            const Row r = horizontalRow(pos.x, e);
            move(pos.x, r);
            if (r.applies && arrived) arrivedAny = true;
        }
        if (movesVertically(style)) {
            arrived = true;
            const Row r = verticalRow(pos.y, e);
            move(pos.y, r);
            if (r.applies && arrived) arrivedAny = true;
        }
        // With no row applying, for example after the extent changed, the content is already in
        // place and the return ends too.
        if (arrivedAny || !anyRow) {
            boAutoback = false;
            return false;
        }
        return true;
    }

    // Bounds check on the position the previous frame reached.
    const Row h = movesHorizontally(style) ? horizontalRow(pos.x, e) : Row{};
    const Row v = movesVertically(style) ? verticalRow(pos.y, e) : Row{};
    if (h.applies || v.applies) {
        boAutoback = true;
        // One step serves both axes; when both are out of place, the vertical one is used.
        nAutobackSpeed = h.applies ? h.step : 0;
        if (v.applies) nAutobackSpeed = v.step;
        clearMotion();
        return true;
    }

    // The position comes from the time since release, not from the last frame. At speed 1 the
    // coast stops after 1 / 0.005 = 200 ms, having gone 200 - 100 = 100 pixels.
    const float t = float(now - m_BeginTime);
    const float travel = m_fAcceleration * t * t / 2;
    pos.x = m_BeginPoint.x + float(m_nDirX) * (m_fSpeedX * t + travel);
    pos.y = m_BeginPoint.y + float(m_nDirY) * (m_fSpeedY * t + travel);
    if (m_fSpeedX + m_fAcceleration * t <= 0 && m_fSpeedY + m_fAcceleration * t <= 0) {
        clearMotion();
        return false;
    }
    return true;
}

} // namespace client
