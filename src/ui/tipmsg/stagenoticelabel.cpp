/*
 * Runs the one floating notice. setValue resets position and opacity, fetches the picture,
 * registers a tick listener on the stage engine and puts the notice on the overlay; onTick then
 * moves and fades it until the last tick takes it off again. The object outlives each run through
 * the static instance, so its listener has to be removed before it is destroyed.
 */
#include "ui/tipmsg/stagenoticelabel.h"

#include <cmath>
#include <regex>

#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "platform/Runtime.h"

namespace client {

namespace {
constexpr const char* kPicture = "stag_label_1";
constexpr int kTickSlot = 1;
} // namespace

std::shared_ptr<stagenoticelabel> stagenoticelabel::instance;

stagenoticelabel& stagenoticelabel::getMe() {
    if (!instance) instance = std::make_shared<stagenoticelabel>();
    return *instance;
}

void stagenoticelabel::resetForTest() {
    if (instance) {
        // The listener goes before dispose, so no tick can reach a disposed notice.
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(instance.get());
        instance->dispose();
    }
    instance.reset();
}

stagenoticelabel::stagenoticelabel() {
    m_cImage = platform::Image::create();
    addSuperChild(m_cImage);
    m_cText = std::make_shared<VzLabel>();
    m_cText->setNativeFilter({VzFilter::nameNativeFilter});
    m_cText->setFontName("msyh");
    m_cText->setFontsize(25);
    m_cText->setTextColor(0xFDBA38);
    m_cText->setSize(546, kHeight);
    m_cText->setHVAlign("left");
    m_cText->setAutoSize(platform::TextAutoSize::Horizontal);
    addChild(m_cText);
    setSize(kWidth, kHeight);
    const float sw = platform::Runtime::get().stage().stageWidth();
    setPosition(std::trunc((sw - kWidth) / 2), kTop);
    setTouchable(false);
}

stagenoticelabel::~stagenoticelabel() {
    // The tick listener captures a bare this, which would dangle if it stayed registered.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

std::string stagenoticelabel::stripZoneTags(const std::string& s) {
    // The pattern spells the character as UTF-8 bytes. "[12区]Name" becomes "Name", and "[区]" is
    // removed too, since no digits are required.
    static const std::regex zone("\\[[0-9]*\xE5\x8C\xBA\\]"); // "[" digits "区" "]"
    return std::regex_replace(s, zone, "");
}

bool stagenoticelabel::running() const {
    StageEngine* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, kTickSlot));
}

void stagenoticelabel::setValue(const std::string& s) {
    m_nAlpha = 0;
    setY(kTop);
    setVisible(true);
    setAlpha(0);
    AssetManager* am = AssetManager::current();
    if (auto t = am ? am->getTexture(kPicture) : nullptr) {
        m_cImage->setTexture(t);
        m_cImage->readjustSize();
    } else if (am) {
        // Loading may end after the notice is gone; the weak pointer lets the callback do nothing
        // then instead of keeping the image alive.
        std::weak_ptr<platform::Image> image = m_cImage;
        am->enqueue(std::string("assets/icon/") + kPicture + ".png");
        am->loadQueue(nullptr, [image] {
            auto img = image.lock();
            AssetManager* m = AssetManager::current();
            if (!img || !m) return;
            if (auto t = m->getTexture(kPicture)) {
                img->setTexture(t);
                img->readjustSize();
            }
        });
    }
    StageEngine::getme().addStageEnterFrameListener(
        StageListenerKey(this, kTickSlot), [this](const StageTimerData& d) { onTick(d.currentCount); }, 100, kTicks);
    m_cText->setHtmlText("<font color='#fdba38'><b>" + stripZoneTags(s) + "</b></font>");
    // The width is that of the text just set, so this has to follow setHtmlText. A text 400 wide
    // starts at (346 - 400) / 2 = -27 and overhangs both sides equally.
    m_cText->setPosition(std::trunc((kWidth - m_cText->m_TextField().width()) / 2), 0);
    if (auto over = VzUIManager::OverUI()) over->addChild(sharedFromThis());
}

void stagenoticelabel::onTick(int count) {
    // Count 10 changes nothing, so the opacity rests for one tick between rising and falling.
    if (count <= 9) m_nAlpha += 0.15;
    else if (count >= 11) m_nAlpha -= 0.15;
    setY(y() - 1.5f);
    setAlpha(float(m_nAlpha));
    // The last tick undoes the run: position back to the start, off the overlay, picture released.
    // setValue sets the picture again for the next run.
    if (count >= kTicks) {
        setY(kTop);
        removeFromParent();
        m_cImage->setTexture(nullptr);
    }
}

} // namespace client
