/*
 * Turns window-pixel touches and keys into events on the display tree, and advances one frame of
 * animation. A batch of touches is converted to stage units and hit-tested, recorded in touches_,
 * and then sent up the parent chains as one shared event. The conversions divide by the viewport
 * or stage size, so both setters refuse sizes that are not positive and finite. The animation pass
 * works from a cached list that is rebuilt when animatedChanged_ is set, and it holds its objects
 * alive while their listeners run.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/Uncaught.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"

namespace client::platform {

// Each axis falls back to the design size on its own: (0, 600) gives a stage of 1366 x 600. The
// viewport and window start equal to the stage, so one window pixel is one stage unit until a size
// is set.
Stage::Stage(int stageWidth, int stageHeight)
    : stageW_(static_cast<float>(stageWidth > 0 ? stageWidth : DesignWidth)),
      stageH_(static_cast<float>(stageHeight > 0 ? stageHeight : DesignHeight)), viewport_{0, 0, stageW_, stageH_},
      windowW_(static_cast<int>(stageW_)), windowH_(static_cast<int>(stageH_)) {
    isStage_ = true;
    setName("stage");
}

void Stage::setStageSize(float w, float h) {
    // Written as !(w > 0) so that NaN, which fails every comparison, is refused too. One bad side
    // keeps both old values.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        logWarn("display", "stage size must be positive; kept as it was");
        return;
    }
    stageW_ = w;
    stageH_ = h;
}

void Stage::setViewport(const Rectangle& r) {
    // Only the size has to be positive; x and y may be negative as long as they are finite.
    if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height)) {
        logWarn("display", "viewport must have a positive size; kept as it was");
        return;
    }
    viewport_ = r;
}

float Stage::contentScaleFactor() const { return viewport_.width / stageW_; }

void Stage::resizeWindow(int w, int h) {
    windowW_ = w;
    windowH_ = h;
    // The new size is stored before the event goes out, so a listener can already read it from
    // windowWidth() and windowHeight().
    dispatchEventWith(EventType::Resize, false, Point{static_cast<float>(w), static_cast<float>(h)});
}

Point Stage::windowToStage(Point p) const {
    // With a 1366 x 768 stage in the viewport {0, 100, 683, 384}, the window point (341.5, 292)
    // becomes (683, 384), the centre of the stage. stageToWindow is the exact reverse.
    return {(p.x - viewport_.x) * stageW_ / viewport_.width, (p.y - viewport_.y) * stageH_ / viewport_.height};
}

Point Stage::stageToWindow(Point p) const {
    return {p.x * viewport_.width / stageW_ + viewport_.x, p.y * viewport_.height / stageH_ + viewport_.y};
}

Point Stage::fitDesignSize(float screenW, float screenH, float designW, float designH) {
    if (!(screenW > 0) || !(screenH > 0) || !(designW > 0) || !(designH > 0)) return {designW, designH};
    double sw = screenW, sh = screenH, w = designW, h = designH;
    double rx = sw / w, ry = sh / h;
    // The side with the smaller ratio keeps its design length and the other one grows. A 1024 x
    // 768 screen has rx of about 0.75 and ry of 1, so h becomes 768 / (1024 / 1366) = 1024.5, cut
    // to 1024, and the result is 1366 x 1024.
    if (rx < ry) h = sh / (sw / w);
    else w = sw / (sh / h);
    w = std::trunc(w);
    h = std::trunc(h);
    if (!(w > 0) || !(h > 0)) return {designW, designH};
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rectangle Stage::fitViewport(float stageW, float stageH, float screenW, float screenH) {
    if (!(stageW > 0) || !(stageH > 0) || !(screenW > 0) || !(screenH > 0)) return {0, 0, stageW, stageH};
    // The smaller ratio lets both sides fit, and the space left over is split into two equal bars.
    // A 1366 x 768 stage on a 1366 x 1024 screen has scale 1 and gives {0, 128, 1366, 768}.
    float scale = std::min(screenW / stageW, screenH / stageH);
    float w = stageW * scale, h = stageH * scale;
    return {(screenW - w) / 2, (screenH - h) / 2, w, h};
}

void Stage::setFrameRate(int fps) { frameRate_ = std::clamp(fps, 1, 240); }

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Outside the stage (the letterbox bars) nothing is hit.
    if (!Rectangle{0, 0, stageW_, stageH_}.contains(local)) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    // Inside its area the stage itself is the fallback target, so a touch on empty background
    // still reaches stage listeners.
    return hit ? hit : this;
}

// ---- touches ----

void Stage::injectTouch(int id, TouchPhase phase, float windowX, float windowY) {
    process({TouchInput{id, phase, windowX, windowY}});
}

void Stage::injectTouches(const std::vector<TouchInput>& changed) { process(changed); }

// Works in two passes: first each change is checked and written to touches_, then one event is
// dispatched. Listeners therefore see the state after the whole batch. A dropped entry does not
// stop the others.
void Stage::process(const std::vector<TouchInput>& changed) {
    int64_t t = now();
    std::vector<int> changedIds;
    std::vector<std::weak_ptr<DisplayObject>> extraTargets; // hover left these
    auto targetAt = [this](Point p) -> std::weak_ptr<DisplayObject> {
        DisplayObject* hit = hitTest(p);
        if (!hit) return {};
        return hit->weakFromThis();
    };

    for (const TouchInput& in : changed) {
        if (!std::isfinite(in.windowX) || !std::isfinite(in.windowY)) {
            logWarn("input", "touch " + std::to_string(in.id) + " dropped: position is not a number");
            continue;
        }
        // An id enters changedIds only once its change is accepted, so an entry dropped for
        // another reason does not block a later one with the same id.
        if (std::find(changedIds.begin(), changedIds.end(), in.id) != changedIds.end()) {
            logWarn("input", "touch " + std::to_string(in.id) + " changed twice in one event; the second is dropped");
            continue;
        }
        Point p = windowToStage({in.windowX, in.windowY});
        pointer_ = p;
        auto it = touches_.find(in.id);
        // A hovering entry does not count as down, which lets a mouse press reuse the id it
        // hovered with.
        bool down = it != touches_.end() && it->second.phase != TouchPhase::Hover;
        switch (in.phase) {
        case TouchPhase::Began: {
            if (down) {
                logWarn("input", "touch " + std::to_string(in.id) + " began twice; dropped");
                continue;
            }
            if (it != touches_.end()) {
                // The hovering mouse is pressed: whatever it hovered hears
                // that the hover is over (the touch is no longer a hover).
                extraTargets.push_back(it->second.target);
                hoverTarget_.reset();
            }
            // The comparison is with the last begin of any id, not with the first of the series.
            // Begins at 1000, 1250 and 1500 ms close together count 1, 2, 3; one at 1900 starts
            // again at 1. An "at" of -1 means there was no begin yet.
            bool multi = lastTap_.at >= 0 && t - lastTap_.at <= MultiTapMs &&
                         std::hypot(p.x - lastTap_.x, p.y - lastTap_.y) <= MultiTapDistance;
            lastTap_ = {t, p.x, p.y, multi ? lastTap_.count + 1 : 1};
            Touch touch;
            touch.id = in.id;
            touch.phase = TouchPhase::Began;
            touch.globalX = touch.previousGlobalX = p.x;
            touch.globalY = touch.previousGlobalY = p.y;
            touch.tapCount = lastTap_.count;
            touch.timestamp = t;
            // The target is chosen here and kept through moves and the end, so a drag goes on
            // reporting to the object it started on. The weak pointer does not keep that object
            // alive.
            touch.target = targetAt(p);
            touches_[in.id] = touch;
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
        case TouchPhase::Ended: {
            if (!down) {
                logWarn("input", "touch " + std::to_string(in.id) + " moved or ended without a begin; dropped");
                continue;
            }
            Touch& touch = it->second;
            touch.previousGlobalX = touch.globalX;
            touch.previousGlobalY = touch.globalY;
            touch.globalX = p.x;
            touch.globalY = p.y;
            touch.phase = in.phase;
            touch.timestamp = t;
            break;
        }
        case TouchPhase::Hover: {
            if (down) {
                logWarn("input", "hover of touch " + std::to_string(in.id) + " while it is down; dropped");
                continue;
            }
            Touch touch;
            touch.id = in.id;
            touch.phase = TouchPhase::Hover;
            if (it != touches_.end()) {
                touch.previousGlobalX = it->second.globalX;
                touch.previousGlobalY = it->second.globalY;
            } else {
                touch.previousGlobalX = p.x;
                touch.previousGlobalY = p.y;
            }
            touch.globalX = p.x;
            touch.globalY = p.y;
            touch.timestamp = t;
            // Unlike a pressed touch, a hover is hit-tested on each change. When the object under
            // it differs from the last one, the old object is added to extraTargets so that it
            // also hears the event.
            touch.target = targetAt(p);
            auto old = hoverTarget_.lock();
            if (old && old != touch.target.lock()) extraTargets.push_back(hoverTarget_);
            hoverTarget_ = touch.target;
            touches_[in.id] = touch;
            break;
        }
        }
        changedIds.push_back(in.id);
    }
    if (changedIds.empty()) return;

    std::vector<Touch> all;
    std::vector<std::weak_ptr<DisplayObject>> targets;
    for (auto& [id, touch] : touches_) {
        bool isChanged = std::find(changedIds.begin(), changedIds.end(), id) != changedIds.end();
        // The event lists touches that did not change as well. A held finger is marked Stationary
        // so that listeners don't take its last phase for news; a hover keeps its phase.
        if (!isChanged && touch.phase != TouchPhase::Hover) touch.phase = TouchPhase::Stationary;
        all.push_back(touch);
    }
    for (int id : changedIds) targets.push_back(touches_[id].target);
    for (auto& w : extraTargets) targets.push_back(w);

    TouchEvent event(std::move(all), t);
    cursor_ = Cursor::Auto;
    // One event for all changed touches: every object on the way up from
    // their targets hears it once, in the order of the changed touches.
    std::set<EventDispatcher*> visited;
    // The chains hold raw pointers and visited compares addresses. Keeping the objects alive until
    // the dispatch is over prevents a listener from freeing one that is still to be called, or a
    // new object from taking over a visited address.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (auto& w : targets) {
        auto target = w.lock();
        if (!target || target->disposed()) continue;
        // The route is collected before this target's listeners run, so removing an object from
        // the tree inside one does not change who is called.
        std::vector<DisplayObject*> chain;
        for (DisplayObject* o = target.get(); o; o = o->parent()) {
            chain.push_back(o);
            if (auto s = o->sharedFromThis()) keep.push_back(std::move(s));
        }
        setTarget(event, target.get());
        // A stop counts for one chain only. With fingers on siblings A and B under P, a stop in A
        // keeps P from being called there, but P is still unvisited and hears the event through B.
        // Without the stop, P is called once, in A's chain.
        resetPropagation(event);
        for (DisplayObject* o : chain) {
            if (!visited.insert(o).second) continue;
            o->invokeListeners(event);
            if (event.propagationStopped()) break;
        }
    }
    // Ended touches stay in the map until the listeners have run. Each id is looked up afresh
    // because a listener may have changed the map, for instance through cancelTouches.
    for (int id : changedIds) {
        auto it = touches_.find(id);
        if (it != touches_.end() && it->second.phase == TouchPhase::Ended) touches_.erase(it);
    }
}

void Stage::cancelTouches() {
    // The ends are gathered first because process erases from touches_. Positions go back to
    // window pixels, the unit process expects.
    std::vector<TouchInput> ends;
    for (auto& [id, touch] : touches_) {
        if (touch.phase == TouchPhase::Hover) continue;
        Point w = stageToWindow({touch.globalX, touch.globalY});
        ends.push_back({id, TouchPhase::Ended, w.x, w.y});
    }
    if (!ends.empty()) process(ends);
    touches_.clear();
    hoverTarget_.reset();
}

bool Stage::injectKey(bool down, uint32_t keyCode, uint32_t charCode, bool ctrl, bool shift, bool alt,
                      bool inTextEntry) {
    KeyboardEvent e(down ? EventType::KeyDown : EventType::KeyUp, keyCode, charCode, ctrl, shift, alt, inTextEntry);
    dispatchEvent(e);
    return e.isDefaultPrevented();
}

// ---- frames ----

void Stage::collectAnimated(DisplayObject& o) {
    if (o.selfAnimates_) animated_.push_back(&o);
    // The count includes the object itself: 1 on a container that animates means there is nothing
    // more to find below it, so the walk skips whole subtrees without animation.
    if (!o.isContainer_ || o.animatedInside_ <= (o.selfAnimates_ ? 1u : 0u)) return;
    for (auto& child : static_cast<DisplayObjectContainer&>(o).children())
        if (child->animatedInside_ > 0) collectAnimated(*child);
}

void Stage::advanceTime(int64_t passedMs) {
    if (passedMs < 0) passedMs = 0;
    // animated_ holds raw pointers, so a pending rebuild has to come before the first use of the
    // list.
    if (animatedChanged_) {
        animated_.clear();
        collectAnimated(*this);
        animatedChanged_ = false;
    }
    if (animated_.empty()) return;
    // Chosen now: objects that start animating during the pass wait for the
    // next one; the ones held here stay alive while the pass runs.
    due_.clear();
    for (DisplayObject* o : animated_)
        if (auto held = o->sharedFromThis()) due_.push_back(std::move(held));
    EnterFrameEvent event(passedMs);
    for (auto& o : due_) {
        // An earlier object's listener may have removed or disposed this one. The test is repeated
        // below because the object's own advanceTime can do the same.
        if (o->disposed() || o->stage() != this) continue;
        if (o->animating()) guardCall("animation", [&] { o->advanceTime(passedMs); });
        if (o->disposed() || o->stage() != this) continue;
        if (o->enterFrame_) o->dispatchEvent(event);
    }
    // Gives up the held references; an object removed during the pass may be destroyed here.
    due_.clear();
}

} // namespace client::platform
