/*
 * Shows a box picture with a caption beside it and toggles on a tap. applyPicture derives the
 * picture from mSelect and mEnabled and is run again whenever either flag or the atlas changes.
 * onTouch tracks the press in mState, which does not affect the picture, and on release flips the
 * selection before it sends "triggered".
 */
#include "component/VzCheckBox.h"

#include "component/VzAlign.h"

namespace client {

using platform::TouchPhase;

VzCheckBox::VzCheckBox() {
    m_Image = platform::Image::create();
    m_Text = platform::TextField::create(1, 1, "");
    m_Text->setFontName("msyh");
    m_Text->setFontSize(16);
    m_Text->setColor(0xFFFFFF);
    m_Text->setTouchable(false);
    addSuperChild(m_Image);
    addSuperChild(m_Text);
    applyPicture();
    subscribeTouch(true);
}

void VzCheckBox::applyPicture() {
    // Disabled and checked gives 31, for example, and slot 1 is used if that has no name. If no
    // picture can be found, the old one stays and the caption does not move.
    const int slot = mEnabled ? (mSelect ? 11 : 1) : (mSelect ? 31 : 21);
    if (m_BgNames.empty() || !atlasLoaded(m_AtlasName)) return;
    auto it = m_BgNames.find(slot);
    if (it == m_BgNames.end()) it = m_BgNames.find(1);
    if (it == m_BgNames.end()) return;
    auto texture = textureWithFallback(m_AtlasName, it->second);
    if (!texture) return;
    m_Image->setTexture(texture);
    m_Image->readjustSize();
    // The caption starts at the picture's right edge, so a wider picture pushes it along.
    m_Text->setX(m_Image->width());
}

// Changes the picture without sending an event; "triggered" comes from taps alone.
void VzCheckBox::setSelected(bool v) {
    mSelect = v;
    applyPicture();
}

void VzCheckBox::setEnabled(bool v) {
    mEnabled = v;
    applyPicture();
}

void VzCheckBox::setText(const std::string& s) {
    // The stored alignment words reach the field here, and HTML is switched off before the text is
    // set.
    m_Text->setIsHtmlText(false);
    m_Text->setHAlign(VzAlign::horizontal(m_hAlign));
    m_Text->setVAlign(VzAlign::vertical(m_vAlign));
    m_Text->setText(s);
}

void VzCheckBox::setHVAlign(const std::string& word) {
    // An unknown word leaves both alignments as they were.
    if (auto a = VzAlign::fromWord(word)) {
        m_hAlign = VzAlign::name(a->first);
        m_vAlign = VzAlign::name(a->second);
    }
}

void VzCheckBox::setFontName(const std::string& n) {
    mFontName = n;
    m_Text->setFontName(n);
}

void VzCheckBox::setWidth(float w) {
    VzComponent::setWidth(w);
    // Reads the width back, so the caption follows whatever value the base class kept.
    m_Text->setWidth(width());
}

void VzCheckBox::setHeight(float h) {
    VzComponent::setHeight(h);
    m_Text->setHeight(height());
}

void VzCheckBox::addtexture() { applyPicture(); }

void VzCheckBox::onTouch(platform::TouchEvent& e) {
    if (!mEnabled) return;
    auto keep = sharedFromThis();
    auto touch = e.getTouch(this);
    if (!touch) {
        mState = "up";
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Hover: mState = "over"; break;
    case TouchPhase::Began:
        if (mState != "down") {
            _SavedPreviousX = int(touch->globalX);
            _SavedPreviousY = int(touch->globalY);
            mState = "down";
        }
        break;
    case TouchPhase::Moved:
        if (mState == "down" && moveCancelsPress(*touch, true)) mState = "up";
        break;
    case TouchPhase::Ended:
        if (mState == "down") {
            mState = "up";
            // Toggled before the dispatch, so listeners already read the new value from
            // selected().
            setSelected(!mSelect);
            dispatchEventWith(VzEvent::Triggered, true, *touch);
        }
        break;
    default: break;
    }
}

} // namespace client
