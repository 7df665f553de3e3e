/*
 * Pairs a native text entry with a picture of its text and swaps the two as editing starts and
 * ends. A touch reaches makeFocus(), which lays the entry over the field and hides the picture;
 * loseFocus() runs the text through setText(), shows the new picture and hides the entry. The
 * entry's visibility is the editing state, so code that shows or hides the entry also changes what
 * editing() returns. takeSnapshot() puts itself off with a timer when the engine has not started
 * or no texture can be made.
 */
#include "component/VzEdit.h"
#include "platform/display/Utf8.h"

#include <cmath>

#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/ProgrammaticTextEntry.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace client {

using platform::TextEntry;
using platform::TouchPhase;

namespace {
constexpr const char* kTag = "kit";

float scaleFactor() { return platform::Runtime::get().stage().contentScaleFactor(); }

} // namespace

// Falls back to a ProgrammaticTextEntry when there is no factory or the factory returns none, so
// the other methods can use mNativeStageText without a null check. The entry starts hidden, which
// means not editing.
VzEdit::VzEdit() {
    platform::Runtime& rt = platform::Runtime::get();
    if (auto* factory = rt.service<platform::TextEntryFactory>()) mNativeStageText = factory->create();
    if (!mNativeStageText) {
        platform::logInfo(kTag, "no text entries in this runtime; the edit field takes text from code only");
        mNativeStageText = std::make_unique<platform::ProgrammaticTextEntry>();
    }
    TextEntry& e = *mNativeStageText;
    e.setColor(0xFFFFFF);
    e.setAlign(TextEntry::Align::Left);
    e.setFontFamily(EntryFont);
    e.setVisible(false);
    e.onFocusIn = [this] { dispatchEventWith(FocusIn); };
    e.onFocusOut = [this](bool toOther) { onEntryFocusOut(toOther); };
    e.onChange = [this] { onEntryChange(); };
    e.onComplete = [this] { takeSnapshot(); };
    mImage = platform::Image::create();
    mImage->setTouchable(false);
    addSuperChild(mImage);
    subscribeTouch(true);
}

VzEdit::~VzEdit() { cancelTimers(); }

// An id of 0 means no timer is pending. The destructor also comes here, possibly after the runtime
// is gone, hence the installed() test.
void VzEdit::cancelTimers() {
    if (!platform::Runtime::installed()) return;
    auto& timers = platform::Runtime::get().timers();
    if (focusTimer_) timers.cancel(focusTimer_);
    if (snapshotTimer_) timers.cancel(snapshotTimer_);
    focusTimer_ = snapshotTimer_ = 0;
}

// ---------------------------------------------------------------- text

std::string VzEdit::text() const { return mNativeStageText->text(); }

void VzEdit::setText(const std::string& t) {
    mNativeStageText->setText(m_boFilter ? applyFilterText(t) : t);
    takeSnapshot();
}

void VzEdit::onEntryChange() {
    if (!_IsTextChange) return;
    const std::string now = mNativeStageText->text();
    // mText has no value before the first change seen here, so that one counts as different even
    // when the text is empty.
    const bool differs = !mText || *mText != now;
    mText = now;
    if (differs) dispatchEventWith(Change);
}

// ---------------------------------------------------------------- editing

TextEntry::Rect VzEdit::entryRect(bool forSnapshot) const {
    // Screen pixels are the viewport origin plus the stage point times the scale. With origin 10,
    // x 20.3 and scale 2 the sum is 50.6: a snapshot starts at 50, an editing entry at 51. A
    // height of 30 gives round(30 * 1.1 * 2) = 66 in both cases.
    const platform::Point g = mImage->localToGlobal({0, 0});
    const platform::Stage& stage = platform::Runtime::get().stage();
    const float s = stage.contentScaleFactor();
    const float vx = stage.viewport().x, vy = stage.viewport().y;
    TextEntry::Rect r;
    const float h = std::round(height() * 1.1f * s);
    if (forSnapshot) {
        r.x = int(std::floor(vx + g.x * s));
        r.y = int(std::floor(vy + g.y * s));
        r.w = int(std::ceil(width() * s));
    } else {
        r.x = int(std::round(vx + g.x * s));
        r.y = int(std::round(vy + g.y * s));
        r.w = int(std::round(width() * s));
    }
    r.h = int(h);
    return r;
}

void VzEdit::followStage() {
    mNativeStageText->setFontSize(float(mFontSize) * scaleFactor());
    mNativeStageText->setRect(entryRect(false));
}

void VzEdit::makeFocus() {
    if (!_editable || disposed()) return;
    followStage();
    mNativeStageText->setVisible(true);
    mImage->setVisible(false);
    // A touch that moves calls this again and again; the test keeps one frame listener, which lets
    // the entry follow a field that moves or a stage that is rescaled.
    if (!frameListener_)
        frameListener_ = platform::Sprite::addEventListener(platform::EventType::EnterFrame, [this](platform::Event&) {
            if (editing()) followStage();
        });
    platform::Runtime& rt = platform::Runtime::get();
    if (rt.edition() == platform::Edition::Android) {
        // The soft keyboard of that system takes the focus only a moment after the touch.
        if (focusTimer_) rt.timers().cancel(focusTimer_);
        std::weak_ptr<platform::DisplayObject> weak = weakFromThis();
        // A later call restarts the 100 ms wait. Editing may have ended by the time it is over, so
        // the entry is focused only if the field still lives and is still being edited.
        focusTimer_ = rt.timers().after(100, [this, weak] {
            focusTimer_ = 0;
            if (auto self = weak.lock(); self && !disposed() && editing()) mNativeStageText->focus();
        });
    } else {
        mNativeStageText->focus();
    }
}

void VzEdit::loseFocus() {
    // Hiding the entry below can report a focus loss that leads back here; m_ending makes that
    // inner call return at once.
    if (m_ending || disposed()) return;
    m_ending = true;
    // The picture is taken while the entry is still shown and the image still hidden. With the
    // image shown first, takeSnapshot() would hide the entry itself.
    setText(mNativeStageText->text());
    mImage->setVisible(true);
    mNativeStageText->setVisible(false); // a focused entry gives up the focus with it
    if (frameListener_) {
        platform::Sprite::removeEventListener(platform::EventType::EnterFrame, frameListener_);
        frameListener_ = 0;
    }
    m_ending = false;
}

void VzEdit::onEntryFocusOut(bool toOtherEntry) {
    // Focus passing straight to another field leaves this one as it is.
    if (toOtherEntry || disposed()) return;
    // A FocusOut listener may drop the last reference to the field, so one is held until the
    // dispatch returns.
    auto keep = sharedFromThis();
    loseFocus();
    dispatchEventWith(FocusOut);
}

void VzEdit::setEditable(bool v) {
    _editable = v;
    if (!v && editing()) loseFocus();
}

void VzEdit::onTouch(platform::TouchEvent& e) {
    auto touch = e.getTouch(this);
    if (!touch || !_editable) return;
    if (touch->phase != TouchPhase::Began && touch->phase != TouchPhase::Moved) return;
    if (!editing()) mNativeStageText->setCaret(int(platform::Utf8::count(mNativeStageText->text())));
    makeFocus();
}

platform::DisplayObject* VzEdit::hitTest(platform::Point local) {
    if (!visible() || !touchable()) return nullptr;
    return mHitArea.contains(local) ? this : nullptr;
}

// ---------------------------------------------------------------- settings

void VzEdit::setMaxChar(int n) {
    _maxChar = n;
    mNativeStageText->setMaxChars(n);
}

void VzEdit::setRestrict(const std::string& pattern) {
    _restrict = pattern;
    mNativeStageText->setRestrict(pattern);
}

void VzEdit::setPassword(bool b) { mNativeStageText->setPassword(b); }

void VzEdit::setTextAlign(const std::string& a) {
    mNativeStageText->setAlign(a == "center" ? TextEntry::Align::Center
                               : a == "right" ? TextEntry::Align::Right
                                              : TextEntry::Align::Left);
}

// The size is in stage units and the entry works in screen pixels: 25 at scale 2 becomes 50.
void VzEdit::setFontsize(uint32_t size) {
    mFontSize = size;
    mNativeStageText->setFontSize(float(size) * scaleFactor());
}

uint32_t VzEdit::textColor() const { return mNativeStageText->color(); }
void VzEdit::setTextColor(uint32_t rgb) { mNativeStageText->setColor(rgb & 0xFFFFFF); }

void VzEdit::setFontName(const std::string&) {
    mFontName = EntryFont;
    mNativeStageText->setFontFamily(EntryFont);
}

void VzEdit::setWidth(float w) {
    if (!(w > 0)) return;
    mHitArea.width = w;
    VzComponent::setWidth(w);
    mImage->setTempSize(w, mImage->naturalHeight() > 0 ? mImage->naturalHeight() : height());
    mNativeStageText->setRect(entryRect(false));
    // A layout sets the text before the size: the picture of the text is
    // taken again at the new size.
    if (!editing()) takeSnapshot();
}

void VzEdit::setHeight(float h) {
    if (!(h > 0)) return;
    mHitArea.height = h;
    VzComponent::setHeight(h);
    mImage->setTempSize(mImage->naturalWidth() > 0 ? mImage->naturalWidth() : width(), h);
    mNativeStageText->setRect(entryRect(false));
    if (!editing()) takeSnapshot();
}

// ---------------------------------------------------------------- snapshot

void VzEdit::redraw() {
    const TextEntry::Rect r = entryRect(true);
    mNativeStageText->setRect(r);
    if (r.w > 0 && r.h > 0) takeSnapshot();
}

void VzEdit::retrySnapshot(int64_t delayMs) {
    auto& timers = platform::Runtime::get().timers();
    if (snapshotTimer_) timers.cancel(snapshotTimer_);
    std::weak_ptr<platform::DisplayObject> weak = weakFromThis();
    snapshotTimer_ = timers.after(delayMs, [this, weak] {
        snapshotTimer_ = 0;
        if (auto self = weak.lock(); self && !disposed()) takeSnapshot();
    });
}

void VzEdit::takeSnapshot() {
    if (disposed()) return;
    if (StageEngine* engine = StageEngine::current(); engine && !engine->isStarted) {
        retrySnapshot(1000);
        return;
    }
    const float s = scaleFactor();
    TextEntry::Rect r = entryRect(true);
    // While the player edits, the entry keeps the rectangle it is shown at, so the snapshot does
    // not shift it.
    if (editing()) r = mNativeStageText->rect();
    if (r.w <= 0 || r.h <= 0) {
        mImage->setTexture(nullptr);
        return;
    }
    const TextEntry::Rect before = mNativeStageText->rect();
    const bool wasVisible = mNativeStageText->visible();
    mNativeStageText->setRect(r);
    if (!wasVisible) mNativeStageText->setVisible(true);
    TextEntry::Bitmap bmp = mNativeStageText->snapshot();
    // A visible image means nobody is editing, so the entry shown for the picture is hidden again.
    // During editing the image is hidden and the entry stays.
    if (mImage->visible()) mNativeStageText->setVisible(false);
    if (wasVisible) mNativeStageText->setRect(before);
    if (bmp.width <= 0 || bmp.height <= 0) {
        mImage->setTexture(nullptr);
        return;
    }
    // A texture of the same pixel size is refilled in place; when the upload is refused, a new one
    // is made below.
    if (const auto& t = mImage->texture(); t && int(t->width()) == bmp.width && int(t->height()) == bmp.height &&
                                           t->uploadArgb(bmp.width, bmp.height, bmp.argb))
        return;
    auto texture = platform::Texture::fromArgb(bmp.width, bmp.height, bmp.argb);
    if (!texture) {
        retrySnapshot(100);
        return;
    }
    mImage->setTexture(texture);
    // Bitmap pixels go back to stage units: 101 pixels at scale 2 make 50.5.
    mImage->setTempSize(float(bmp.width) / s, float(bmp.height) / s);
}

void VzEdit::dispose() {
    if (disposed()) return;
    cancelTimers();
    auto keep = sharedFromThis();
    VzComponent::dispose();
    if (mNativeStageText) {
        // The callbacks capture a bare this. They are cleared before the entry is hidden, so
        // hiding it sends no FocusOut from a disposed field.
        mNativeStageText->onFocusIn = nullptr;
        mNativeStageText->onFocusOut = nullptr;
        mNativeStageText->onChange = nullptr;
        mNativeStageText->onComplete = nullptr;
        // Kept hidden until the field itself goes, so late calls find an entry.
        mNativeStageText->setVisible(false);
    }
}

} // namespace client
