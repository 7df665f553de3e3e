#include "platform/backend/InputReplay.h"

#include "platform/Log.h"
#include "platform/ProgrammaticTextEntry.h"
#include "platform/Runtime.h"
#include "platform/Uncaught.h"
#include "platform/backend/KeyNames.h"
#include "platform/display/KeyCode.h"
#include "platform/display/Stage.h"

namespace client::platform {

void InputReplay::set(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
    start_ = -1; // set by the first feed
    pressed_ = false;
}

void InputReplay::feed() {
    if (!script_) return;
    if (start_ < 0) start_ = runtime_.nowMs();
    const auto& events = script_->events();
    const int64_t now = runtime_.nowMs() - start_;
    while (next_ < events.size() && events[next_].atMs <= now) {
        const auto& e = events[next_++];
        guardCall("input", [&] { inject(e); });
    }
}

void InputReplay::inject(const InputScript::Event& e) {
    Stage& stage = runtime_.stage();
    switch (e.kind) {
    case InputScript::Event::Kind::Down:
        if (pressed_) stage.injectTouch(0, TouchPhase::Ended, e.x, e.y);
        stage.injectTouch(0, TouchPhase::Began, e.x, e.y);
        pressed_ = true;
        break;
    case InputScript::Event::Kind::Move:
        stage.injectTouch(0, pressed_ ? TouchPhase::Moved : TouchPhase::Hover, e.x, e.y);
        break;
    case InputScript::Event::Kind::Up:
        if (pressed_) stage.injectTouch(0, TouchPhase::Ended, e.x, e.y);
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
    }
}

} // namespace client::platform
