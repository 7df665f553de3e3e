#include "platform/backend/InputReplay.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ProgrammaticTextEntry.h"
#include "platform/Runtime.h"
#include "platform/Uncaught.h"
#include "platform/backend/KeyNames.h"
#include "platform/backend/TreeDump.h"
#include "platform/display/KeyCode.h"
#include "platform/display/Stage.h"

namespace client::platform {

void InputReplay::set(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
    start_ = -1; // set by the first feed
    waiting_ = -1;
    pressed_ = false;
    failure_.clear();
}

int64_t InputReplay::clockMs() const { return runtime_.nowMs(); }

void InputReplay::fail(const InputScript::Event& e, const std::string& why) {
    failure_ = script_->source() + ":" + std::to_string(e.line) + ": " + e.step + ": " + why;
    logError("input", failure_);
}

void InputReplay::feed() {
    if (!script_ || failed()) return;
    const int64_t nowMs = runtime_.nowMs();
    // The stage stands as its last frame left it: the timers, tweens and
    // replies due by then have run, those due since the clock moved on have
    // not. An event plays once the stage has reached its time, so a touch
    // never lands on a screen that is still being laid out or sliding in
    // (on a loaded machine a frame can move the clock on by far more than
    // the frame's length).
    const int64_t stageMs = runtime_.frameCount() > 0 ? std::min(runtime_.frameBeginMs(), nowMs) : nowMs;
    if (start_ < 0) start_ = stageMs;
    const auto& events = script_->events();
    while (next_ < events.size() && events[next_].atMs <= stageMs - start_) {
        const auto& e = events[next_];
        if (e.kind == InputScript::Event::Kind::Until) {
            if (waiting_ < 0) waiting_ = nowMs;
            bool shown = false;
            guardCall("input", [&] { shown = findShown(runtime_.stage(), e.text, e.byText).has_value(); });
            if (!shown) {
                if (nowMs - waiting_ >= e.limitMs)
                    fail(e, "not shown after " + std::to_string(nowMs - waiting_) + " ms");
                return; // looked for again in the next feed
            }
            logInfo("input", e.step + ": shown after " + std::to_string(nowMs - waiting_) + " ms");
            waiting_ = -1;
            start_ = stageMs; // the next stretch starts here
            ++next_;
            continue;
        }
        ++next_;
        bool ok = true;
        guardCall("input", [&] { ok = inject(e); });
        if (!ok) return;
        // On steady frames an input lands at most two frames after its time
        // (the frame that reaches it and the one it lands in). When it lands
        // later (a long frame), what follows it is put off by as much, as
        // what follows an "until" counts from the moment it showed: a step
        // after a wait then finds the slides, timers and replies the input
        // started run for that wait. A drag's moves, one a frame, keep to the
        // press that began it.
        if (e.kind != InputScript::Event::Kind::Move && e.kind != InputScript::Event::Kind::Shot) {
            const int64_t late = nowMs - (start_ + e.atMs) - 2 * 1000 / std::max(1, runtime_.stage().frameRate());
            if (late > 0) start_ += late;
        }
        // A press is held through at least one frame, as a finger's is:
        // what comes after it (a tap's letting go) waits for the next feed.
        if (e.kind == InputScript::Event::Kind::Down) return;
    }
}

bool InputReplay::inject(const InputScript::Event& e) {
    Stage& stage = runtime_.stage();
    switch (e.kind) {
    case InputScript::Event::Kind::Down: {
        float x = e.x, y = e.y;
        if (e.named) {
            auto bounds = findShown(stage, e.text, e.byText);
            if (!bounds) {
                fail(e, "nothing of that " + std::string(e.byText ? "text" : "name") + " is shown");
                return false;
            }
            Point at = stage.stageToWindow({bounds->x + bounds->width / 2, bounds->y + bounds->height / 2});
            x = at.x;
            y = at.y;
        }
        if (pressed_) stage.injectTouch(0, TouchPhase::Ended, pressX_, pressY_);
        // As in the window: a press outside the entry being edited ends the
        // edit, and the stage still gets the press.
        if (ProgrammaticTextEntry* entry = focused_ ? focused_() : nullptr) {
            const TextEntry::Rect r = entry->rect();
            if (x < float(r.x) || y < float(r.y) || x >= float(r.x + r.w) || y >= float(r.y + r.h)) entry->blur();
        }
        stage.injectTouch(0, TouchPhase::Began, x, y);
        pressed_ = true;
        pressX_ = x;
        pressY_ = y;
        break;
    }
    case InputScript::Event::Kind::Move:
        stage.injectTouch(0, pressed_ ? TouchPhase::Moved : TouchPhase::Hover, e.x, e.y);
        if (pressed_) {
            pressX_ = e.x;
            pressY_ = e.y;
        }
        break;
    case InputScript::Event::Kind::Up:
        if (pressed_) stage.injectTouch(0, TouchPhase::Ended, e.named ? pressX_ : e.x, e.named ? pressY_ : e.y);
        else logWarn("input", "up without a press before it; ignored");
        pressed_ = false;
        break;
    case InputScript::Event::Kind::Key: {
        auto code = keyCodeByName(e.text);
        if (!code) {
            logWarn("input", "unknown key name '" + e.text + "'; ignored");
            break;
        }
        ProgrammaticTextEntry* entry = focused_ ? focused_() : nullptr;
        const bool inEntry = entry != nullptr;
        if (inEntry && *code == Key::Enter) entry->pressEnter();
        else if (inEntry && *code == Key::Backspace) entry->backspace();
        stage.injectKey(true, *code, 0, false, false, false, inEntry);
        stage.injectKey(false, *code, 0, false, false, false, inEntry);
        break;
    }
    case InputScript::Event::Kind::Text:
        if (auto* entry = focused_ ? focused_() : nullptr) entry->type(e.text);
        else logWarn("input", "text typed while no text entry has the focus; ignored");
        break;
    case InputScript::Event::Kind::Shot:
        if (!shot_ || !shot_(e.text)) logWarn("input", "no picture written to " + e.text);
        break;
    case InputScript::Event::Kind::Until:
        break; // played by feed()
    }
    return true;
}

} // namespace client::platform
