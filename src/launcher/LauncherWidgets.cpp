/*
 * Builds the launcher's button, alert box, download bar and busy indicator from images and text
 * fields. Each create() makes the object and then runs build(), which assembles the child nodes
 * the other methods rely on. The three animated widgets keep the id of a running timer, with 0 for
 * none. Their timer callbacks hold a bare this, so the destructors cancel what still runs, and the
 * Timers object has to outlive the widgets.
 */
#include "launcher/LauncherWidgets.h"

#include <algorithm>
#include <cmath>

#include "launcher/LauncherPictures.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Texture.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/gfx/ImageLoader.h"

namespace client::launcher {

using platform::TouchPhase;

namespace {

constexpr const char* kFont = "Times New Roman";

std::shared_ptr<platform::TextField> textArea(float w, float h, float size, uint32_t colour) {
    auto t = platform::TextField::create(w, h);
    t->setFontName(kFont);
    t->setFontSize(size);
    t->setColor(colour);
    t->setHAlign(platform::HAlign::Center);
    // Keeps a caption from becoming the touch target in place of the button under it.
    t->setTouchable(false);
    return t;
}

// A box of w x h, corners rounded by r, in one colour (0xAARRGGBB).
std::shared_ptr<platform::Texture> roundedBox(int w, int h, int r, uint32_t argb) {
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0);
    const uint32_t alpha = argb >> 24, rgb = argb & 0xFFFFFF;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // (cx, cy) is the point nearest to the pixel's centre in the box shrunk by r on each
            // side, and d is the distance past the rounded edge, negative inside. With 200 x 200,
            // r 10 and alpha 179, pixel (0, 0) gives d 3.4 and cover 0, while (2, 3) gives d
            // -0.075, cover 0.575 and alpha 103. Both w and h must be at least 2 * r, or the clamp
            // bounds cross.
            const float cx = std::clamp(x + 0.5f, float(r), float(w - r));
            const float cy = std::clamp(y + 0.5f, float(r), float(h - r));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - float(r);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            px[size_t(y) * size_t(w) + size_t(x)] = (uint32_t(std::lround(alpha * cover)) << 24) | rgb;
        }
    }
    return platform::Texture::fromArgb(w, h, px);
}

} // namespace

// ---------------------------------------------------------------- simplebutton

std::shared_ptr<simplebutton> simplebutton::create(std::shared_ptr<platform::Texture> normal,
                                                   std::shared_ptr<platform::Texture> over,
                                                   std::shared_ptr<platform::Texture> down,
                                                   std::shared_ptr<platform::Texture> disabled) {
    auto b = std::make_shared<simplebutton>();
    b->build(std::move(normal), std::move(over), std::move(down), std::move(disabled));
    return b;
}

void simplebutton::build(std::shared_ptr<platform::Texture> normal, std::shared_ptr<platform::Texture> over,
                         std::shared_ptr<platform::Texture> down, std::shared_ptr<platform::Texture> disabled) {
    pictures_ = {std::move(normal), std::move(over), std::move(down), std::move(disabled)};
    face_ = platform::Image::create(pictures_[0]);
    addChild(face_);
    const float w = face_->width(), h = face_->height();
    caption_ = textArea(w, 20, 25, 0xFFFF99);
    caption_->setAutoSize(platform::TextAutoSize::Vertical);
    // Places the caption by the face's height: a face 60 high puts its top at 12.5.
    caption_->setPosition(0, h / 2 - 17.5f);
    addChild(caption_);
    addEventListener(platform::EventType::Touch, [this](platform::Event& e) { onTouch(e); });
}

void simplebutton::Caption(const std::string& text) {
    caption_->setText(text);
    // Keeps the caption as wide as the face, so that centred text stays in the middle of the
    // button.
    caption_->setWidth(face_->width());
}

const std::string& simplebutton::caption() const { return caption_->text(); }

// A state without a picture of its own shows the normal one, yet shown_ still records the state
// asked for. onTouch() relies on that to notice the end of a hover.
void simplebutton::show(int state) {
    shown_ = state;
    auto& t = pictures_[size_t(state)];
    face_->setTexture(t ? t : pictures_[0]);
}

void simplebutton::setEnabled(bool enabled) {
    enabled_ = enabled;
    show(enabled ? 0 : 3);
}

// A disabled button ignores touches, so picture 3 stays until setEnabled(true). The last branch
// resets only a highlighted button; a pressed one waits for its Ended touch.
void simplebutton::onTouch(platform::Event& e) {
    auto* te = dynamic_cast<platform::TouchEvent*>(&e);
    if (!te || !enabled_) return;
    if (te->getTouch(this, TouchPhase::Began)) {
        show(2);
    } else if (auto t = te->getTouch(this, TouchPhase::Ended)) {
        show(0);
        // The tap counts only if the release point, in the button's own coordinates, is still on
        // the face. The right and bottom edges are outside: on a face 100 wide, x 99.9 hits and x
        // 100 does not. Sliding off before letting go therefore cancels the tap.
        const platform::Point p = globalToLocal({t->globalX, t->globalY});
        const bool over = p.x >= 0 && p.y >= 0 && p.x < face_->width() && p.y < face_->height();
        if (over && action_) {
            // Runs a copy, because the action may call AddActionFunction() and replace the
            // function that is being executed.
            Action a = action_;
            a(e);
        }
    } else if (te->getTouch(this, TouchPhase::Hover)) {
        show(1);
    } else if (!te->interactsWith(this) && shown_ == 1) {
        show(0);
    }
}

// ---------------------------------------------------------------- simplealertbox

std::shared_ptr<simplealertbox> simplealertbox::create(platform::Timers& timers) {
    auto a = std::make_shared<simplealertbox>(timers);
    a->build();
    return a;
}

simplealertbox::~simplealertbox() {
    stopIn();
    stopOut();
}

void simplealertbox::build() {
    setName("simplealertbox");
    // Created first, since width() and height() read it and the message area below is sized from
    // them.
    bg_ = platform::Image::create(LauncherPictures::get("alertbg"));
    addChild(bg_);
    auto button = [&](const std::string& caption, float x) {
        // The highlighted picture equals the normal one, so hovering changes nothing visible; with
        // no disabled picture, that state falls back to normal too.
        auto b = simplebutton::create(LauncherPictures::get("alert_btn_1"), LauncherPictures::get("alert_btn_1"),
                                      LauncherPictures::get("alert_btn_21"));
        b->Caption(caption);
        b->setPosition(x, 205);
        addChild(b);
        return b;
    };
    confirm_ = button("确  定", 50);
    confirm_->setName("simplealertbox.confirm");
    cancel_ = button("取  消", 270);
    cancel_->setName("simplealertbox.cancel");
    // Leaves a margin of 34 on either side: a background 400 wide gives a text width of 332.
    text_ = textArea(width() - 68, height(), 20, 0xFFFFFF);
    text_->setMutiLine(true);
    text_->setWordWrap(true);
    text_->setIsHtmlText(true);
    text_->setVAlign(platform::VAlign::Top);
    text_->setPosition(34, 115);
    addChild(text_);
    confirm_->AddActionFunction([this](platform::Event& e) { tapped(e, onConfirm_); });
    cancel_->AddActionFunction([this](platform::Event& e) { tapped(e, onCancel_); });
}

float simplealertbox::width() const { return bg_ ? bg_->naturalWidth() : 0; }
float simplealertbox::height() const { return bg_ ? bg_->naturalHeight() : 0; }

const std::string& simplealertbox::message() const { return text_->text(); }

void simplealertbox::alert(const std::string& text, Callback confirm, Callback cancel) {
    text_->setText(text);
    onConfirm_ = std::move(confirm);
    onCancel_ = std::move(cancel);
}

// The fade starts before the callback runs, so the box closes whether or not a callback was given.
void simplealertbox::tapped(platform::Event& e, const Callback& cb) {
    e.stopImmediatePropagation();
    fadeout(300);
    if (cb) {
        // cb refers to onConfirm_ or onCancel_, which a callback that calls alert() overwrites;
        // the copy keeps the running function alive.
        Callback c = cb;
        c();
    }
}

void simplealertbox::stopIn() {
    if (inTimer_) timers_.cancel(inTimer_);
    // The id must return to 0, as fadein() does nothing while it is set.
    inTimer_ = 0;
}

void simplealertbox::stopOut() {
    if (outTimer_) timers_.cancel(outTimer_);
    outTimer_ = 0;
}

// Does nothing while a fade-in runs or when the box is already fully shown. Alpha comes from the
// elapsed time and not from a count of ticks, so late ticks do not lengthen the fade: 75 ms into
// 300 gives 0.25.
void simplealertbox::fadein(int ms) {
    if (inTimer_) return;
    fadeStart_ = platform::Runtime::get().nowMs();
    // At least 1, as the tick divides by it.
    fadeMs_ = std::max(1, ms);
    if (visible() && alpha() >= 1) return;
    if (!visible()) {
        setAlpha(0);
        setVisible(true);
    }
    // Both fades share fadeStart_ and fadeMs_ and write alpha, so only one may run.
    stopOut();
    inTimer_ = timers_.every(1, [this] {
        const int64_t passed = platform::Runtime::get().nowMs() - fadeStart_;
        setAlpha(passed >= fadeMs_ ? 1.0f : std::min(1.0f, float(passed) / float(fadeMs_)));
        // Hiding the box from elsewhere also ends the fade.
        if (alpha() >= 1 || !visible()) {
            setAlpha(1);
            stopIn();
        }
    });
}

// A hidden box is left alone and a running fade-out is not restarted. The fade begins at full
// opacity even when it interrupts a fade-in.
void simplealertbox::fadeout(int ms) {
    if (outTimer_) return;
    fadeStart_ = platform::Runtime::get().nowMs();
    fadeMs_ = std::max(1, ms);
    if (!visible()) return;
    setAlpha(1);
    stopIn();
    outTimer_ = timers_.every(1, [this] {
        const int64_t passed = platform::Runtime::get().nowMs() - fadeStart_;
        setAlpha(passed >= fadeMs_ ? 0.0f : std::max(0.0f, 1.0f - float(passed) / float(fadeMs_)));
        if (alpha() <= 0 || !visible()) {
            setVisible(false);
            // Restored once hidden, so that a plain setVisible(true) later shows a solid box.
            setAlpha(1);
            stopOut();
        }
    });
}

// ---------------------------------------------------------------- ProgressBar

std::shared_ptr<ProgressBar> ProgressBar::create(platform::Timers& timers, float width, float height) {
    auto b = std::make_shared<ProgressBar>(timers, width, height);
    b->build();
    return b;
}

ProgressBar::~ProgressBar() {
    if (glowTimer_) timers_.cancel(glowTimer_);
}

void ProgressBar::build() {
    setName("ProgressBar");
    setPosition(200, 400);
    bg_ = platform::Image::create(LauncherPictures::get("char_loding_bbg_1"));
    addChild(bg_);
    bar_ = platform::Image::create(LauncherPictures::get("char_loding_b_1"));
    holder_ = platform::Sprite::create();
    holder_->addChild(bar_);
    // Half the difference in width is the border on each side: a background of 500 and a bar of
    // 460 give 20.
    barStart_ = (bg_->width() - bar_->width()) / 2;
    holder_->setPosition(barStart_, 20);
    addChild(holder_);
    for (int i = 1; i <= 5; ++i) {
        // Frames without a picture are skipped, so the list may hold fewer than five or none.
        auto t = LauncherPictures::get("char_loding_" + std::to_string(i) + "_1");
        if (t) glowFrames_.push_back(std::move(t));
    }
    glow_ = platform::Image::create(glowFrames_.empty() ? nullptr : glowFrames_[0]);
    glow_->setBlendMode(platform::BlendMode::Add);
    glow_->setTouchable(false);
    addChild(glow_);
    caption_ = textArea(w_, h_, 20, 0xFFFFFF);
    caption_->setIsHtmlText(true);
    // The line starts at y 17: read from the top it sits inside the bar's
    // frame (centred in the whole height it would hang below it).
    caption_->setVAlign(platform::VAlign::Top);
    caption_->setY(17);
    addChild(caption_);
    // Cuts off what sticks out at the sides, such as the glow, which starts 90 left of the bar's
    // end.
    setClipRect(platform::Rectangle{7, 0, w_, h_});
    // Needs the holder, bar and glow made above.
    refresh();
}

void ProgressBar::setValue(double value) {
    int32_t v = std::isfinite(value) ? int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX))) : 0;
    value_ = std::min(v, max_);
    refresh();
}

void ProgressBar::setMaxValue(double value) {
    max_ = std::isfinite(value) ? int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX))) : 0;
    // Applies the cap again. A value of 80 becomes 50 when the maximum drops to 50, and stays 50
    // if the maximum rises later.
    setValue(value_);
}

void ProgressBar::setText(const std::string& text) { caption_->setText(text); }
const std::string& ProgressBar::text() const { return caption_->text(); }

std::pair<float, float> ProgressBar::barBand() const { return {holder_->y(), bar_->height()}; }

float ProgressBar::revealedWidth() const {
    const auto& clip = holder_->clipRect();
    return clip ? clip->width : bar_->width();
}

void ProgressBar::placeGlow() {
    const float fraction = max_ > 0 ? float(value_) / float(max_) : 0.0f;
    // Follows the end of the revealed part. With w_ 500, barStart_ 20 and a value of 50 out of
    // 100, x is 460 * 0.5 + 20 - 90 = 160. The max() holds a negative value at the bar's start.
    const float x = std::max(barStart_, (w_ - 2 * barStart_) * fraction + barStart_) - 90;
    glow_->setPosition(x, (h_ - glow_->height()) / 2);
}

void ProgressBar::refresh() {
    const float fraction = max_ > 0 ? std::clamp(float(value_) / float(max_), 0.0f, 1.0f) : 0.0f;
    // The bar is revealed by clipping its holder, so the picture is not squeezed.
    holder_->setClipRect(platform::Rectangle{0, 0, bar_->width() * fraction, bar_->height()});
    placeGlow();
    if (fraction >= 1) {
        if (glowTimer_) timers_.cancel(glowTimer_);
        glowTimer_ = 0;
        glow_->setVisible(false);
    } else {
        glow_->setVisible(true);
        // At zero the glow stands still; the timer starts with the first progress and one already
        // running is kept. A full bar stops and hides the glow, and a lower value brings it back.
        if (fraction > 0 && !glowTimer_ && !glowFrames_.empty())
            glowTimer_ = timers_.every(kGlowMs, [this] { nextGlow(); });
    }
}

void ProgressBar::nextGlow() {
    // The list is not empty here: the timer starts only when there are frames, and dispose()
    // cancels it before clearing them.
    glowFrame_ = (glowFrame_ + 1) % int(glowFrames_.size());
    glow_->setTexture(glowFrames_[size_t(glowFrame_)]);
    // Frames may differ in size, and the glow's height decides its y, so it is placed again after
    // each change.
    glow_->readjustSize();
    placeGlow();
}

void ProgressBar::dispose() {
    if (glowTimer_) timers_.cancel(glowTimer_);
    glowTimer_ = 0;
    // With no frames left, a later refresh() cannot start the timer again.
    glowFrames_.clear();
    platform::Sprite::dispose();
}

// ---------------------------------------------------------------- nativeAnimation

std::shared_ptr<nativeAnimation> nativeAnimation::create(platform::Timers& timers,
                                                         const std::filesystem::path& pictureFolder) {
    auto a = std::make_shared<nativeAnimation>(timers);
    a->build(pictureFolder);
    return a;
}

nativeAnimation::~nativeAnimation() {
    if (timer_) timers_.cancel(timer_);
}

void nativeAnimation::build(const std::filesystem::path& pictureFolder) {
    setName("nativeAnimation");
    setTouchable(false);
    box_ = platform::Image::create(roundedBox(kSize, kSize, 10, 0xB3000000)); // black at 0.7
    addChild(box_);
    text_ = textArea(kSize, 24, 18, 0xFFFFFF);
    text_->setAutoSize(platform::TextAutoSize::Both);
    addChild(text_);
    picture_ = platform::Image::create();
    addChild(picture_);
    for (int i = 0; i < 4; ++i) {
        const auto file = pictureFolder / ("loading" + std::to_string(i + 1) + ".png");
        // A missing file leaves its slot null, which tick() passes over.
        if (platform::fileExists(file)) pictures_[size_t(i)] = platform::loadImageFile(file);
    }
}

const std::string& nativeAnimation::messageText() const { return text_->text(); }

void nativeAnimation::message(const std::string& text) {
    text_->setText(text);
    // Centres the text on (100, 50), so it must be measured after the new text is set: 120 x 20
    // lands at (40, 40).
    text_->setPosition(100 - text_->width() / 2, 50 - text_->height() / 2);
    // Later messages change only the text; after stop(), the next one starts the timer again.
    if (!timer_) timer_ = timers_.every(kTickMs, [this] { tick(); });
}

void nativeAnimation::tick() {
    ++ticks_;
    // The count is raised first, so tick 1 gives picture 2 and tick 4 gives picture 1. If a slot
    // is empty, the previous picture and shown_ stay.
    const int number = ticks_ % 4 + 1;
    const auto& t = pictures_[size_t(number - 1)];
    if (!t) return;
    picture_->setTexture(t);
    picture_->readjustSize();
    picture_->setPosition(100 - picture_->width() / 2, 100 - picture_->height() / 2);
    shown_ = number;
}

void nativeAnimation::stop() {
    if (timer_) timers_.cancel(timer_);
    timer_ = 0;
    // Comes last, as the parent may hold the last reference to this widget.
    removeFromParent();
}

} // namespace client::launcher
