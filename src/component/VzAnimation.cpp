/*
 * Plays the pictures named in m_BgNames in one image, one per delay. start fills the queue
 * m_nowframe and draws at once; after that either the stage engine or the sprite's own EnterFrame
 * event calls frameStep, which moves the next name into m_sNowFrameName for addtexture to draw. An
 * empty queue marks the end of a round, where frameStep refills it or, with _once set, calls the
 * completion handler. _running stays set while the animation is off the stage, so coming back
 * registers the frame source again.
 */
#include "component/VzAnimation.h"

#include "engine/StageEngine.h"
#include "platform/Runtime.h"

namespace client {

namespace {
constexpr int kFrameSlot = 1;
int64_t nowMs() { return platform::Runtime::get().nowMs(); }
} // namespace

VzAnimation::VzAnimation() {
    m_image = platform::Image::create();
    addSuperChild(m_image);
    Sprite::addEventListener(platform::EventType::AddedToStage, [this](platform::Event& e) {
        if (e.target() == this && _running) registerSource();
    });
    Sprite::addEventListener(platform::EventType::RemovedFromStage, [this](platform::Event& e) {
        if (e.target() == this) unregisterSources();
    });
}

// The engine's callback holds a raw this, so an entry left behind would call into a destroyed
// object.
VzAnimation::~VzAnimation() {
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void VzAnimation::refill() {
    m_nowframe.clear();
    for (const auto& [slot, name] : m_BgNames) m_nowframe.push_back(name);
}

// Removes the other source before adding the chosen one; with both in place frameStep would run
// twice per frame. A non-zero enterFrameListener_ means the event listener exists and prevents a
// second one.
void VzAnimation::registerSource() {
    if (_UseNativeStageEnterFrame) {
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kFrameSlot));
        if (enterFrameListener_ == 0)
            enterFrameListener_ = Sprite::addEventListener(platform::EventType::EnterFrame, [this](platform::Event&) { frameStep(); });
    } else {
        if (enterFrameListener_) Sprite::removeEventListener(platform::EventType::EnterFrame, enterFrameListener_);
        enterFrameListener_ = 0;
        StageEngine::getme().addStageEnterFrameListener(StageListenerKey(this, kFrameSlot), [this]() { frameStep(); });
    }
}

void VzAnimation::unregisterSources() {
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kFrameSlot));
    if (enterFrameListener_) Sprite::removeEventListener(platform::EventType::EnterFrame, enterFrameListener_);
    enterFrameListener_ = 0;
}

void VzAnimation::start() {
    _running = true;
    if (!visible()) setVisible(true);
    if (!m_BgNames.empty()) refill();
    // Zero makes the step below compare the whole clock value with the delay, so a restart does
    // not wait for the previous run's last step.
    m_nlasttime = 0;
    frameStep();
    registerSource();
}

void VzAnimation::stop() {
    _running = false;
    unregisterSources();
    m_image->setTexture(nullptr);
    m_image->setName(std::string());
    m_nowframe.clear();
    m_sNowFrameName.clear();
}

void VzAnimation::playOnce(bool v, std::function<void()> completeHandle) {
    _once = v;
    if (completeHandle) m_completeHandle = std::move(completeHandle);
}

void VzAnimation::setUseNativeStageEnterFrame(bool v) {
    _UseNativeStageEnterFrame = v;
    if (_running) registerSource();
}

void VzAnimation::frameStep() {
    const int64_t now = nowMs();
    // With a delay of 100 and the last step at 1000, a call at 1060 returns and one at 1116 steps.
    // The next is then due at 1216, so lateness is not caught up.
    if (now - m_nlasttime < _delay) return;
    m_nlasttime = now;
    auto keep = sharedFromThis();
    if (!m_BgNames.empty() && m_nowframe.empty()) {
        if (_once) {
            // Runs a copy, because the handler may replace or clear m_completeHandle by calling
            // playOnce or dispose.
            if (auto done = m_completeHandle) done();
            if (disposed()) return;
            stop();
            setVisible(false);
        }
        refill();
    }
    if (m_nowframe.empty()) return;
    m_sNowFrameName = m_nowframe.front();
    m_nowframe.pop_front();
    addtexture();
}

void VzAnimation::setBgImage(const std::string& bgname, const std::string& star, bool boautosize) {
    std::string list = star;
    char* end = nullptr;
    const long n = std::strtol(star.c_str(), &end, 10);
    // Converting back to text accepts plain numbers alone: "3" becomes "1,2,3", while "03" and
    // "1,3" pass through unchanged. "0" gives an empty list, and counts stop at 999.
    if (!star.empty() && end && *end == '\0' && std::to_string(n) == star) {
        list.clear();
        for (long i = 1; i <= n && i <= 999; ++i) list += (i > 1 ? "," : "") + std::to_string(i);
    }
    sizeFromFrame_ = boautosize;
    VzComponent::setBgImage(bgname, list, boautosize);
}

void VzAnimation::addtexture() {
    if (disposed()) return;
    bool sizing = false;
    // With autosizing on and the queue empty, the first frame is taken here and its picture sets
    // the component's size. front() is valid because refill has at least one name to copy.
    if (m_bosetImageAutosize && !m_BgNames.empty() && m_nowframe.empty()) {
        refill();
        m_sNowFrameName = m_nowframe.front();
        m_nowframe.pop_front();
        sizing = true;
    }
    if (!m_BgNames.empty() && !m_sNowFrameName.empty()) {
        // An atlas not loaded (or released meanwhile) shows an empty frame.
        auto picture = atlasLoaded(m_AtlasName) ? textureIn(m_AtlasName, m_sNowFrameName) : nullptr;
        m_image->setTexture(picture);
        // The picture goes by its frame's name, so a look at the display tree
        // (a road's "until", a tree dump) tells which frame is drawn.
        m_image->setName(picture ? m_sNowFrameName : std::string());
        if (picture) {
            m_image->setScale(1);
            m_image->readjustSize();
            if (sizing) setSize(picture->width(), picture->height());
        }
    }
}

void VzAnimation::clone(VzComponent& tmpl) {
    VzComponent::clone(tmpl);
    if (auto* other = dynamic_cast<VzAnimation*>(&tmpl)) _delay = other->_delay;
}

void VzAnimation::dispose() {
    if (disposed()) return;
    // Cleared first so that a later AddedToStage event cannot register a source again.
    _running = false;
    unregisterSources();
    m_completeHandle = nullptr;
    VzComponent::dispose();
}

} // namespace client
