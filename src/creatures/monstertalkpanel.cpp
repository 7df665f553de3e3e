/*
 * Shows one chatter line in a bubble for a limited time and keeps the talking monster's id in the
 * shared Brov_Main::m_TalkmonsterArr meanwhile. starttalk fills the label, registers the id and
 * arms a stage timer; the timer calls onClose, which takes both back and hides the bubble. Both
 * stamp m_nTimeCount, from which isRunning measures the pause.
 */
#include "creatures/monstertalkpanel.h"

#include <random>

#include "core/Brov_Main.h"
#include "creatures/BaseCreature.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"

namespace client {

monstertalkpanel::monstertalkpanel(int interval) : m_nInterval(interval) {
    m_Image = platform::Image::create();
    if (auto* assets = AssetManager::current())
        if (auto tex = assets->getTextureInAtlas("creature_atlas", "select_talknpc")) {
            m_Image->setTexture(tex);
            m_Image->setTempSize(118, 84);
        }
    addChild(m_Image);
    m_cLabel = platform::TextField::create(117, 84);
    m_cLabel->setWordWrap(true);
    m_cLabel->setColor(0xFFFFFF);
    m_cLabel->setTouchable(false);
    addChild(m_cLabel);
    setVisible(false);
    setTouchable(false);
}

monstertalkpanel::~monstertalkpanel() { Clear(); }

std::string monstertalkpanel::getTalkstr(const stTalkstruct& row) {
    std::vector<std::string> lines;
    if (!row.talking.empty()) lines = row.lines;
    if (lines.empty()) return {};
    if (lines.size() == 1) return lines[0];
    // The pick is floor(r x (count - 1)): the last line is never said.
    double r;
    if (BaseCreature::random) {
        r = BaseCreature::random();
    } else {
        static std::mt19937 gen(5);
        r = std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    }
    size_t i = size_t(r * double(lines.size() - 1));
    // At least two lines are left here, so size() - 2 cannot wrap below zero.
    if (i > lines.size() - 2) i = lines.size() - 2;
    return lines[i];
}

void monstertalkpanel::starttalk(const std::string& talkstr, int monID) {
    m_cLabel->setText(talkstr);
    m_nMonsterID = monID;
    auto& engine = StageEngine::getme();
    engine.addStageEnterFrameListener(
        StageListenerKey(this), [this](const StageTimerData&) { onClose(); }, kShowMs, 1);
    Brov_Main::m_TalkmonsterArr.put(HashKey(int64_t(monID)), monID);
    talking_ = true;
    m_nTimeCount = uint32_t(engine.clock().nowMs());
    setVisible(true);
}

void monstertalkpanel::onClose() {
    if (auto* engine = StageEngine::current()) {
        engine->removeStageEnterFrameListener(StageListenerKey(this));
        m_nTimeCount = uint32_t(engine->clock().nowMs());
    }
    // Without the talking_ test a silent panel would remove an entry under a stale id, perhaps one
    // that another panel put there.
    if (talking_) Brov_Main::m_TalkmonsterArr.remove(HashKey(int64_t(m_nMonsterID)));
    talking_ = false;
    setVisible(false);
}

bool monstertalkpanel::isRunning() const {
    if (m_nTimeCount == 0) return true;
    // The unsigned 32-bit difference stays right when the millisecond count wraps: from 4294967000
    // to 200 gives 496.
    return int64_t(uint32_t(StageEngine::getme().clock().nowMs()) - m_nTimeCount) >= m_nInterval;
}

// Also runs from the destructor, so it asks for current(), which may be null, and leaves the
// children alone.
void monstertalkpanel::Clear() {
    if (auto* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this));
    if (talking_) Brov_Main::m_TalkmonsterArr.remove(HashKey(int64_t(m_nMonsterID)));
    talking_ = false;
}

} // namespace client
