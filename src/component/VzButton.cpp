/*
 * Draws a button from up to four state pictures and turns touches into "triggered" events.
 * addtexture looks the pictures up in an atlas, and setState puts the right one on mBody, resizes
 * the button and places the caption and front image; nearly every visual change ends in setState.
 * onTouch drives the states and passes a finished press to reportTap, where tapAllowed checks the
 * action gate and the cool-down. mEnabled, isSelevcted and mShowsHeld each block touches
 * independently, and showGate combines them again when a held action becomes free.
 */
#include "component/VzButton.h"

#include <stdexcept>

#include "engine/VzFilter.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"

namespace client {

using platform::Image;
using platform::Sprite;
using platform::TextField;
using platform::Texture;
using platform::TouchPhase;

namespace {
constexpr const char* kBaseAtlas = "ui_base";
} // namespace

VzButton::VzButton(std::optional<VzButtonParam> param, const std::string& text, const std::string& atlas)
    : btnParam(std::move(param)) {
    m_AtlasName = atlas;
    m_OldAtlasname = atlas;
    // Both must exist before setText and addtexture run below, since the caption is added to
    // mContents and setState writes to mBody.
    mBody = Image::create();
    mContents = Sprite::create();
    if (btnParam) {
        m_BgNames[1] = btnParam->upState;
        m_BgNames[11] = btnParam->overState;
        m_BgNames[21] = btnParam->downState;
        m_BgNames[31] = btnParam->disabledState;
    }
    mContents->addChild(mBody);
    addSuperChild(mContents);
    subscribeTouch(true);
    if (!text.empty()) setText(text);
    addtexture();
}

VzButton::~VzButton() { unbindGate(); }

// Answers with the button itself instead of the child that was hit, so onTouch can ask for touches
// on this.
platform::DisplayObject* VzButton::hitTest(platform::Point local) {
    return Sprite::hitTest(local) ? this : nullptr;
}

// ---------------------------------------------------------------- pictures

void VzButton::addtexture() {
    if (disposed()) return;
    auto name = [this](int slot) -> std::string {
        auto it = m_BgNames.find(slot);
        return it == m_BgNames.end() ? std::string() : it->second;
    };
    if (atlasLoaded(m_AtlasName)) {
        // All four pictures come from one atlas, decided by the up picture.
        std::string atlas = m_AtlasName;
        // Without an up picture in its own atlas the button takes the whole set from the base
        // atlas, even if the first atlas has some of the other pictures.
        if (!textureIn(atlas, name(1))) atlas = kBaseAtlas;
        if (atlasLoaded(atlas)) {
            mUpState = textureIn(atlas, name(1));
            if (m_bosetImageAutosize && mUpState) setSize(mUpState->width(), mUpState->height());
            mDownState = textureIn(atlas, name(21));
            mOverState = textureIn(atlas, name(11));
            mDisabledState = textureIn(atlas, name(31));
        } else {
            mUpState = nullptr;
        }
        // A missing down or disabled picture is replaced by an effect on the up picture: shrinking
        // to 0.9 or fading to 0.5. This overwrites values given earlier through setScaleWhenDown
        // and setAlphaWhenDisabled.
        mScaleWhenDown = mDownState ? 1.0f : 0.9f;
        mAlphaWhenDisabled = mDisabledState ? 1.0f : 0.5f;
        if (m_frontImage && !m_frontImage->disposed()) m_frontImage->addtexture();
        setState(mState);
    }
}

void VzButton::setUpState(std::shared_ptr<Texture> t) {
    if (t == mUpState) return;
    mUpState = std::move(t);
    // The up picture also stands in for missing ones. A pressed button without a down picture must
    // therefore be redrawn here, while one with its own down picture stays as it is.
    const bool showsOwn = (mState == ButtonState_DOWN && mDownState) || (mState == ButtonState_OVER && mOverState) ||
                          (mState == ButtonState_DISABLED && mDisabledState);
    if (mState == ButtonState_UP || !showsOwn) setState(mState);
}

void VzButton::setDownState(std::shared_ptr<Texture> t) {
    if (t == mDownState) return;
    mDownState = std::move(t);
    if (mState == ButtonState_DOWN) setState(mState);
}

void VzButton::setOverState(std::shared_ptr<Texture> t) {
    if (t == mOverState) return;
    mOverState = std::move(t);
    if (mState == ButtonState_OVER) setState(mState);
}

void VzButton::setDisabledState(std::shared_ptr<Texture> t) {
    if (t == mDisabledState) return;
    mDisabledState = std::move(t);
    if (mState == ButtonState_DISABLED) setState(mState);
}

// Resets the body's scale first so that the picture's natural size is measured. The mTextField
// test matters because layoutCaption would otherwise create a caption on a button that has none.
void VzButton::readjustSize(bool resetTextBounds) {
    mBody->setScale(1);
    mBody->readjustSize();
    setSize(mBody->width(), mBody->height());
    if (resetTextBounds && mTextField) layoutCaption();
}

// Selects the front image's picture group before centring, as its size may change with the
// picture. On a button 100 wide, a front image 60 wide with shift 1 lands at x = 21.
void VzButton::placeFront(int decade, int shift) {
    if (!m_frontImage || m_frontImage->disposed()) return;
    m_frontImage->setShowBgType(decade);
    m_frontImage->setPosition(width() / 2 - m_frontImage->width() / 2 + float(shift),
                              height() / 2 - m_frontImage->height() / 2 + float(shift));
}

void VzButton::setState(const std::string& s) {
    // Checked before anything is changed, so a bad name leaves the button's state and picture
    // untouched.
    if (s != ButtonState_UP && s != ButtonState_DOWN && s != ButtonState_OVER && s != ButtonState_DISABLED)
        throw std::invalid_argument("Invalid button state: " + s);
    mState = s;
    mContents->setScale(1);
    std::shared_ptr<Texture> picture;
    if (s == ButtonState_DOWN) picture = mDownState;
    else if (s == ButtonState_OVER) picture = mOverState;
    else if (s == ButtonState_DISABLED) picture = mDisabledState;
    if (!picture) picture = mUpState;
    mBody->setTexture(picture);
    readjustSize(true);
    if (s == ButtonState_DOWN) {
        mContents->setScale(mScaleWhenDown);
        // Moves the contents by half of what they lose, which keeps the centre in place: a 100 by
        // 40 body at scale 0.9 goes to (5, 2). The front image is added to the button and not to
        // mContents, so it gets a shift of one instead.
        mContents->setPosition((1 - mScaleWhenDown) / 2 * mBody->width(), (1 - mScaleWhenDown) / 2 * mBody->height());
        placeFront(2, 1);
    } else {
        mContents->setPosition(0, 0);
        if (s == ButtonState_UP) placeFront(0, 0);
        else if (s == ButtonState_OVER) placeFront(1, 1);
        else placeFront(3, 1);
    }
}

void VzButton::setEnabled(bool v) {
    if (v == mEnabled) return;
    mEnabled = v;
    if (mShowsHeld) return; // the held look stays until the action is free
    // setState does not touch the opacity, so it has to be set separately here and in showGate.
    mContents->setAlpha(v ? 1.0f : mAlphaWhenDisabled);
    setState(v ? ButtonState_UP : ButtonState_DISABLED);
}

void VzButton::Selected(bool v) {
    setState(v ? ButtonState_DOWN : ButtonState_UP);
    isSelevcted = v;
}

std::shared_ptr<Sprite> VzButton::overlay() {
    if (!mOverlay) mOverlay = Sprite::create();
    mContents->addChild(mOverlay);
    return mOverlay;
}

// ---------------------------------------------------------------- caption

TextField& VzButton::caption() {
    if (!mTextField) {
        mTextField = TextField::create(width(), height());
        mTextField->setVAlign(platform::VAlign::Center);
        mTextField->setHAlign(platform::HAlign::Center);
        mTextField->setTouchable(false);
        mTextField->setFontName("msyh");
        mTextField->setNativeFilters(mNativeFilters ? *mNativeFilters : VzFilter::VzbuttonFilterARR);
        mContents->addChild(mTextField);
    }
    return *mTextField;
}

void VzButton::layoutCaption() {
    TextField& t = caption();
    t.setWidth(width());
    t.setHeight(height());
    t.setPosition(float(mTextFieldX), float(mTextFieldY));
}

std::string VzButton::text() const { return mTextField ? mTextField->text() : std::string(); }

void VzButton::setText(const std::string& s) {
    // An empty text detaches the field but keeps it, so its font, colour and alignment are still
    // there when the next text adds it back.
    if (s.empty()) {
        if (mTextField) {
            mTextField->setText("");
            mTextField->removeFromParent();
        }
        return;
    }
    TextField& t = caption();
    t.setText(s);
    if (t.parent() != mContents.get()) mContents->addChild(mTextField);
    layoutCaption();
}

// Without a caption the getters return fixed defaults and create nothing; they do not describe the
// field that caption() would make.
std::string VzButton::fontName() const { return mTextField ? mTextField->fontName() : "Verdana"; }
void VzButton::setFontName(const std::string& n) {
    caption().setFontName(n);
    layoutCaption();
}
float VzButton::fontSize() const { return mTextField ? mTextField->fontSize() : 12; }
void VzButton::setFontSize(float s) {
    caption().setFontSize(s);
    layoutCaption();
}
uint32_t VzButton::fontColor() const { return mTextField ? mTextField->color() : 0; }
void VzButton::setFontColor(uint32_t rgb) {
    caption().setColor(rgb);
    layoutCaption();
}
bool VzButton::fontBold() const { return mTextField ? mTextField->bold() : false; }
void VzButton::setFontBold(bool b) {
    caption().setBold(b);
    layoutCaption();
}
platform::VAlign VzButton::textVAlign() const { return mTextField ? mTextField->vAlign() : platform::VAlign::Center; }
void VzButton::setTextVAlign(platform::VAlign a) {
    caption().setVAlign(a);
    layoutCaption();
}
platform::HAlign VzButton::textHAlign() const { return mTextField ? mTextField->hAlign() : platform::HAlign::Center; }
void VzButton::setTextHAlign(platform::HAlign a) {
    caption().setHAlign(a);
    layoutCaption();
}
std::vector<platform::TextFilter> VzButton::fontnativeFilters() const {
    return mTextField ? mTextField->nativeFilters() : std::vector<platform::TextFilter>{};
}
void VzButton::setFontnativeFilters(std::vector<platform::TextFilter> filters) {
    // Stored before caption() is called, so a field created by that call already starts with these
    // filters.
    mNativeFilters = filters;
    caption().setNativeFilters(std::move(filters));
    layoutCaption();
}

// ---------------------------------------------------------------- front image

std::shared_ptr<VzComponent> VzButton::getFrontImage() {
    if (!m_frontImage || m_frontImage->disposed()) m_frontImage = std::make_shared<VzComponent>();
    addChild(m_frontImage);
    return m_frontImage;
}

void VzButton::setFgImage(const std::string& fgname, const std::string& star) {
    getFrontImage()->setBgImage(fgname, star, true);
    // Showing the current state again centres the new picture and selects its group for that
    // state.
    setState(mState);
}

void VzButton::setForcedSize() {
    if (!m_frontImage) return;
    m_frontImage->setPosition(width() / 2 - m_frontImage->width() / 2 + 1, height() / 2 - m_frontImage->height() / 2 + 1);
}

// ---------------------------------------------------------------- taps

VzButton::ListenerId VzButton::addActionListener(Listener listener, int delay) {
    _delayCD = delay;
    return addEventListener(VzEvent::Triggered, std::move(listener));
}

void VzButton::removeActionListener(ListenerId id) { removeEventListener(VzEvent::Triggered, id); }

// Has a side effect, so call it once per tap: a successful enter starts the cool-down. The gate is
// asked first so that a tap refused by a held action does not use up the cool-down.
bool VzButton::tapAllowed() {
    if (gateHeld()) return false;
    return _delayCD <= 0 || mCoolDown.enter("", _delayCD, false);
}

// Neither mEnabled nor the selection is checked here, so a tap made by code also goes through on a
// disabled or selected button.
void VzButton::onClick() {
    if (!tapAllowed()) return;
    dispatchEventWith(VzEvent::Triggered, false);
}

void VzButton::reportTap(const platform::Touch& touch) {
    if (!tapAllowed()) return;
    dispatchEventWith(VzEvent::Triggered, true, touch);
}

void VzButton::gateBy(const std::shared_ptr<ActionGate>& gate, ActionGate::Key key) {
    // The old watch goes first, otherwise the former gate would keep notifying this button. A null
    // gate therefore just unbinds.
    unbindGate();
    if (!gate) return;
    mGate = gate;
    mGateKey = std::move(key);
    // Held weakly: the gate's owner may outlive the button or not.
    std::weak_ptr<platform::DisplayObject> self = weakFromThis();
    mGateWatch = gate->watch([self, this](const ActionGate::Key& k) {
        if (k == mGateKey && !self.expired()) showGate();
    });
    // The action may already be held at this moment, and no notice would come for that.
    showGate();
}

// A gate that no longer exists counts as free.
bool VzButton::gateHeld() const {
    auto g = mGate.lock();
    return g && g->held(mGateKey);
}

void VzButton::showGate() {
    if (disposed()) return;
    const bool held = gateHeld();
    // Repeated notices stop here, so they cannot reset a hover or pressed state that began since
    // the last change.
    if (held == mShowsHeld) return;
    mShowsHeld = held;
    // A freed button returns to the look its flags call for: disabled if setEnabled(false) came
    // during the hold, down if selected, otherwise up.
    const bool up = !held && mEnabled;
    mContents->setAlpha(up ? 1.0f : mAlphaWhenDisabled);
    setState(up ? (isSelevcted ? ButtonState_DOWN : ButtonState_UP) : ButtonState_DISABLED);
}

void VzButton::unbindGate() {
    if (auto g = mGate.lock()) g->unwatch(mGateWatch);
    mGate.reset();
    mGateWatch = 0;
}

void VzButton::onTouch(platform::TouchEvent& e) {
    // A destroyed gate sends no notice, so the first touch afterwards restores the normal look and
    // is then handled as usual.
    if (mShowsHeld) showGate(); // its gate may be gone
    if (!mEnabled || isSelevcted || mShowsHeld) return;
    // A listener may drop the last reference to the button during the dispatch; this keeps it
    // alive until the method returns.
    auto keep = sharedFromThis();
    auto touch = e.getTouch(this);
    if (!touch) {
        setState(ButtonState_UP);
        return;
    }
    // The hand while the pointer works with this button (the stage starts
    // every touch event with the arrow).
    if (mUseHandCursor)
        if (platform::Stage* st = stage()) st->setCursor(platform::Stage::Cursor::Button);
    switch (touch->phase) {
    case TouchPhase::Hover:
        setState(ButtonState_OVER);
        break;
    case TouchPhase::Began:
        if (mState != ButtonState_DOWN) {
            _SavedPreviousX = int(touch->globalX);
            _SavedPreviousY = int(touch->globalY);
            setState(ButtonState_DOWN);
        }
        break;
    case TouchPhase::Moved:
        // A press cancelled by moving goes back to up, so the later Ended phase finds no down
        // state and reports nothing.
        if (mState == ButtonState_DOWN && moveCancelsPress(*touch, true)) setState(ButtonState_UP);
        break;
    case TouchPhase::Ended:
        if (mState == ButtonState_DOWN) {
            // Done before reporting, so that a listener which disables or selects the button has
            // the last word on its look. doClick follows even if the cool-down refused the tap,
            // unless a listener disposed the button.
            setState(ButtonState_UP);
            reportTap(*touch);
            if (!disposed()) doClick();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- clone, dispose

void VzButton::clone(VzComponent& tmpl) {
    VzComponent::clone(tmpl);
    // The kit clone copied the template's front image as a plain child: it is this button's front image.
    for (const auto& c : children())
        if (auto k = std::dynamic_pointer_cast<VzComponent>(c)) m_frontImage = k;
    if (m_frontImage) setState(mState);
    auto* other = dynamic_cast<VzButton*>(&tmpl);
    // The caption a clone is given later looks as the template's does.
    if (other && other->mTextField) {
        // These setters create the caption here if needed, so the filters below have a field to go
        // to. Empty template filters leave this button's own in place.
        setFontName(other->fontName());
        setFontSize(other->fontSize());
        setFontColor(other->fontColor());
        setFontBold(other->fontBold());
    }
    if (other && other->mTextField && mTextField && !other->mTextField->nativeFilters().empty())
        setFontnativeFilters(other->mTextField->nativeFilters());
}

void VzButton::dispose() {
    if (disposed()) return;
    unbindGate();
    // A caption detached by an empty text is no longer in the display tree, so it is disposed of
    // explicitly.
    if (mTextField) mTextField->dispose();
    if (m_frontImage) m_frontImage->dispose();
    mUpState = mDownState = mOverState = mDisabledState = nullptr;
    if (mBody) mBody->setTexture(nullptr);
    VzComponent::dispose();
}

} // namespace client
