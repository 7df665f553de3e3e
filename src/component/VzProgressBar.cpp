/*
 * Shows a fraction from 0 to 1 by clipping a child picture, and can lay a "value/maximum" text
 * over it. The fraction mPosition is the state that is kept: setValue turns a value into it, and
 * value() works back from it and the maximum. Changes of fraction, maximum or style end in
 * drawFill, which sets the clip and rewrites the text. Set the maximum before the value, since a
 * new maximum keeps the fraction and not the value.
 */
#include "component/VzProgressBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace client {

using platform::Rectangle;

VzProgressBar::VzProgressBar() {
    mImage = std::make_shared<VzComponent>();
    // The clip starts empty, so no part of the picture shows until a size is set or drawFill runs,
    // although the fraction starts at 1.
    mImage->setClipRect(Rectangle{0, 0, 0, 0});
    addChild(mImage);
}

VzProgressBar::~VzProgressBar() = default;

void VzProgressBar::setBgImage(const std::string& name, const std::string& star, bool autosize) {
    mImage->setBgImage(name, star, autosize);
}

void VzProgressBar::addtexture() {
    if (mImage && !mImage->disposed()) mImage->addtexture();
}

std::string VzProgressBar::shortest(double v) {
    // NaN and infinities read "0"; a finite double in its shortest form fits well within the 64
    // characters.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void VzProgressBar::setMaxValue(double v) {
    // With the fraction at 0.5, going from 100 to 200 turns value() from 50 into 100.
    if (!std::isfinite(v) || v == mmaxValue) return;
    mmaxValue = v;
    drawFill();
}

double VzProgressBar::value() const { return std::round(mmaxValue * mPosition); }

void VzProgressBar::setValue(double v) {
    if (!std::isfinite(v)) return;
    // With a maximum of 0 a value other than 0 is divided by itself, giving 1 and a full bar.
    const double divisor = mmaxValue != 0 ? mmaxValue : v;
    // A maximum of 0 and a value of 0 have no fraction: the bar is empty.
    const double fraction = divisor != 0 ? v / divisor : 0;
    // The fraction is not clamped yet: 150 of 100 gives 1.5, which setPosition cuts to 1.
    if (fraction != mPosition) setPosition(fraction);
}

void VzProgressBar::setPosition(double p) {
    mPosition = std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
    drawFill();
}

void VzProgressBar::setStyle(int s) {
    mStyle = s;
    drawFill();
}

int VzProgressBar::getPositionWidth() const {
    if (mmaxValue == 0) return 0;
    // Works from the rounded value, so it can differ from the clip: maximum 2, fraction 0.25 and
    // width 100 give value 1 and a result of 50, while the clip is 25 wide.
    return int(std::trunc(value() / mmaxValue * width()));
}

Rectangle VzProgressBar::mask() const { return mImage->clipRect().value_or(Rectangle{}); }

void VzProgressBar::drawFill() {
    const double p = mPosition, W = width(), H = height();
    switch (mStyle) {
    case VzPROGRESSBAR_HORIZONTAL: mImage->setClipRect(Rectangle{0, 0, float(p * W), float(H)}); break;
    // The top edge moves down as the bar empties: a quarter of a height of 80 starts the clip at
    // 60.
    case VzPROGRESSBAR_VERTICAL: mImage->setClipRect(Rectangle{0, float((1 - p) * H), float(W), float(H)}); break;
    case VzPROGRESSBAR_HORIZONTALRIGHT: mImage->setClipRect(Rectangle{float((1 - p) * W), 0, float(W), float(H)}); break;
    default: break; // another style leaves the mask as it was
    }
    if (mTextField) mTextField->setText(shortest(value()) + "/" + shortest(mmaxValue));
}

void VzProgressBar::layoutText() {
    if (!mTextField) return;
    const float th = float(m_uFontSize) * 1.2f;
    mTextField->setWidth(width());
    mTextField->setHeight(th);
    mTextField->setY((height() - th) / 2);
}

void VzProgressBar::setWidth(float w) {
    VzComponent::setWidth(w);
    if (mImage) {
        mImage->setWidth(w);
        mImage->setClipRect(Rectangle{0, 0, width(), height()});
    }
    layoutText();
}

void VzProgressBar::setHeight(float h) {
    VzComponent::setHeight(h);
    if (mImage) {
        mImage->setHeight(h);
        mImage->setClipRect(Rectangle{0, 0, width(), height()});
    }
    layoutText();
}

void VzProgressBar::setShowtext(bool on) {
    if (on) {
        if (!mTextField) {
            mTextField = platform::TextField::create(width(), float(m_uFontSize) * 1.2f);
            mTextField->setFontSize(float(m_uFontSize));
            mTextField->setColor(m_uColor & 0xFFFFFF);
            mTextField->setHAlign(platform::HAlign::Center);
            mTextField->setVAlign(platform::VAlign::Center);
            mTextField->setTouchable(false);
            layoutText();
            addSuperChild(mTextField);
        }
        // Only drawFill writes the text, so a new field stays blank without this call.
        drawFill();
    } else if (mTextField) {
        mTextField->removeFromParent();
        mTextField->dispose();
        mTextField = nullptr;
    }
}

void VzProgressBar::setFontsize(uint32_t size) {
    m_uFontSize = size;
    if (!mTextField) return;
    mTextField->setFontSize(float(size));
    mTextField->setHeight(float(size));
    mTextField->setY((height() - float(size)) / 2);
}

void VzProgressBar::setFontName(const std::string& name) {
    mFontName = name;
    if (mTextField) mTextField->setFontName(name);
}

void VzProgressBar::setTextColor(uint32_t rgb) {
    m_uColor = rgb;
    if (mTextField) mTextField->setColor(rgb & 0xFFFFFF);
}

void VzProgressBar::dispose() {
    if (disposed()) return;
    if (mTextField) mTextField->dispose();
    // With the field gone, a later drawFill or layoutText skips the text.
    mTextField = nullptr;
    VzComponent::dispose();
}

} // namespace client
