/*
 * Routes SDL events to the focused entry and paints the entries over the stage. One list,
 * entries_, serves both orders: draw walks it forwards, so later entries paint on top, and a press
 * walks it backwards, so the one on top is hit first. Focus is not stored here but asked of the
 * entries each time through focusedEntry; updateTextInput compares the answer with textInputOn_
 * and so switches SDL's text input only on a change.
 */
#include "platform/backend/SdlTextEntryFactory.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "platform/backend/SdlRenderer.h"
#include "platform/backend/SdlTextEntry.h"

namespace client::platform {

SdlTextEntryFactory::SdlTextEntryFactory(TtfFontEngine& fonts, bool windowInput)
    : fonts_(fonts), self_(std::make_shared<SdlTextEntryFactory*>(this)), windowInput_(windowInput) {}

SdlTextEntryFactory::~SdlTextEntryFactory() {
    // The flag is set only by updateTextInput, so a factory without window input never touches SDL
    // here.
    if (textInputOn_) SDL_StopTextInput();
    self_.reset(); // entries still alive no longer reach back here
}

std::unique_ptr<TextEntry> SdlTextEntryFactory::create() {
    return std::make_unique<SdlTextEntry>(group_, self_, fonts_);
}

SdlTextEntry* SdlTextEntryFactory::focusedEntry() const {
    for (SdlTextEntry* e : entries_)
        if (e->focused()) return e;
    return nullptr;
}

void SdlTextEntryFactory::updateTextInput() {
    if (!windowInput_) return;
    SdlTextEntry* f = focusedEntry();
    if (f && !textInputOn_) {
        SDL_StartTextInput();
        textInputOn_ = true;
    } else if (!f && textInputOn_) {
        SDL_StopTextInput();
        textInputOn_ = false;
    }
    // Sent on each call while an entry has focus, not just at the switch, so the input method's
    // window follows an entry that moved.
    if (f) {
        auto r = f->rect();
        SDL_Rect ime{r.x, r.y, r.w, r.h};
        SDL_SetTextInputRect(&ime);
    }
}

bool SdlTextEntryFactory::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        // The topmost shown entry under the pointer: the last created wins.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            SdlTextEntry* entry = *it;
            auto r = entry->rect();
            // The far edges are outside: an entry at x 10 with width 100 takes 10 to 109.
            if (!entry->visible() || e.button.x < r.x || e.button.y < r.y || e.button.x >= r.x + r.w || e.button.y >= r.y + r.h)
                continue;
            entry->focus();
            entry->setCaret(entry->caretAt(float(e.button.x - r.x)));
            return true;
        }
        // A press anywhere else ends editing; the stage still gets the press.
        if (SdlTextEntry* f = focusedEntry()) f->blur();
        return false;
    }
    SdlTextEntry* f = focusedEntry();
    if (!f) return false;
    if (e.type == SDL_TEXTINPUT) {
        f->rules().type(e.text.text);
        return true;
    }
    if (e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: f->rules().backspace(); return true;
        case SDLK_DELETE: {
            // Delete is a step right and then a Backspace. If the caret did not move it was at the
            // end, and a Backspace would take the character before it.
            int before = f->caret();
            f->setCaret(before + 1);
            if (f->caret() != before) f->rules().backspace();
            return true;
        }
        case SDLK_LEFT: f->setCaret(f->caret() - 1); return true;
        case SDLK_RIGHT: f->setCaret(f->caret() + 1); return true;
        case SDLK_HOME: f->setCaret(0); return true;
        // Larger than any real text; setCaret has to bring it down to the end.
        case SDLK_END: f->setCaret(1 << 30); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: f->rules().pressEnter(); return true;
        case SDLK_ESCAPE: return false; // the stage decides what Escape means
        default:
            // Keys that type text arrive as SDL_TEXTINPUT; keep them from the stage.
            return !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) && e.key.keysym.sym < 0x80;
        }
    }
    if (e.type == SDL_KEYUP) return e.key.keysym.sym < 0x80 && e.key.keysym.sym != SDLK_ESCAPE;
    return false;
}

void SdlTextEntryFactory::draw(SdlRenderer& renderer, int64_t nowMs) {
    for (SdlTextEntry* entry : entries_) {
        // Both skips come before pushClip, so each push meets its popClip.
        if (!entry->visible()) continue;
        auto r = entry->rect();
        if (r.w <= 0 || r.h <= 0) continue;
        auto l = entry->layout();
        renderer.pushClip(float(r.x), float(r.y), float(r.w), float(r.h));
        if (l.run)
            renderer.drawTexture(*l.run, Affine::translate(float(r.x) + l.x, float(r.y) + l.y), l.run->width(),
                                 l.run->height(), entry->color() & 0xFFFFFF);
        // Shown for 0 to 499 ms, hidden for 500 to 999, and so on.
        if (entry->focused() && (nowMs / 500) % 2 == 0)
            renderer.fillRect(Affine::translate(float(r.x) + l.caretX, float(r.y) + l.y), 1.5f, l.caretH,
                              entry->color() & 0xFFFFFF);
        renderer.popClip();
    }
}

} // namespace client::platform
