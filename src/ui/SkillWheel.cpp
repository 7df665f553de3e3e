/*
 * Turns a ring of shortcut slots by one whole-degree rotation, from which slot positions, arrows
 * and visibility are derived. A touch runs through touchBegan, touchMoved and touchEnded; the drag
 * angle round the hub is added to the rotation saved at the start. Releasing picks the nearest
 * slot position, and a stage frame listener steps there until onTimer arrives and removes it.
 * Refreshing visibility also refreshes the item counts and asks to clear shortcuts whose item has
 * run out.
 */
#include "ui/SkillWheel.h"

#include <cmath>
#include <numbers>

#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "StructDefines/stItemBase.h"
#include "component/VzButton.h"
#include "component/VzPanel.h"
#include "engine/StageEngine.h"
#include "ui/bag.h"

namespace client {

namespace {
constexpr double kPi = std::numbers::pi;
}

SkillWheel::SkillWheel(Parts parts) : parts_(std::move(parts)) {}

SkillWheel::~SkillWheel() {
    // The frame listener captures this, so it must not outlive the wheel if destroyed in mid-snap.
    if (auto* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, 0));
}

int SkillWheel::reduce(double r) {
    if (!std::isfinite(r)) return 360;
    // The clamp keeps the cast to long in range. Zero becomes 360: 400 gives 40, -40 gives 320 and
    // 720 gives 360.
    long t = long(std::clamp(r, -1e9, 1e9)) % 360;
    if (t <= 0) t += 360;
    return int(t);
}

// Results run from -pi/2 to 3*pi/2, so the angle jumps by a full turn where a point crosses the
// horizontal left of the hub. The hub itself gives 0.
double SkillWheel::hubAngle(double dx, double dy) {
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return 0;
    double a;
    if (dy < 0) {
        a = std::acos(std::clamp(-dy / d, -1.0, 1.0));
        if (dx < 0) a = -a;
    } else {
        a = kPi - std::acos(std::clamp(dy / d, -1.0, 1.0));
        if (dx < 0) a = 2 * kPi - a;
    }
    return a;
}

std::pair<int, int> SkillWheel::slotPlace(int i, int r, float hubX, float hubY, float btnW, float btnH) {
    // At r = 360 slot 0 stands at 440, that is 80 degrees: about 138 left of the hub and 23 below
    // it, before half the button size is taken off. Lowering r by 40 moves slot 1 to that place.
    const double a = (80.0 + r + kSlotDegrees * i) * kPi / 180.0;
    return {int(hubX - btnW / 2 - 140 * std::sin(a)), int(hubY - btnH / 2 + 134 * std::cos(a))};
}

// Rounds to the nearest slot, halves upward: 345 gives 0, 340 gives 1 and 320 gives 1.
int SkillWheel::firstVisible(int r) { return int(std::floor((360.0 - r) / kSlotDegrees + 0.5)); }

void SkillWheel::initMagicContainer(int count) {
    count = std::min(count, kMaxSlots);
    for (int i = int(slots_.size()); i < count; ++i) {
        auto slot = parts_.makeSlot ? parts_.makeSlot(i) : nullptr;
        // Stopping at the first failure keeps slot indices without gaps. Existing slots are kept,
        // so a later call only adds the difference.
        if (!slot) break;
        if (parts_.panel && slot->button() && slot->button()->parent() != parts_.panel.get())
            parts_.panel->addChild(slot->button());
        slots_.push_back(std::move(slot));
    }
    setMagicBtnRotation(360);
    refreshMagicBtnShow(false);
}

void SkillWheel::setMagicBtnRotation(double r) {
    m_nMagicRotation = reduce(r);
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto& b = slots_[i]->button();
        const float w = b ? b->width() : 0, h = b ? b->height() : 0;
        const auto [x, y] = slotPlace(int(i), m_nMagicRotation, parts_.hubX, parts_.hubY, w, h);
        slots_[i]->setPosotion(float(x), float(y));
    }
    if (slots_.empty()) return;
    bool first = false, last = false;
    if (int(slots_.front()->x()) == -3)
        first = true;
    else if (slots_.back()->x() <= 160)
        last = true;
    else
        first = last = true;
    if (parts_.arrowFirst) parts_.arrowFirst->setVisible(first);
    if (parts_.arrowLast) parts_.arrowLast->setVisible(last);
}

void SkillWheel::refreshMagicBtnShow(bool showAll) {
    const int first = firstVisible(m_nMagicRotation);
    for (size_t i = 0; i < slots_.size(); ++i) {
        const bool shown = showAll || (int(i) >= first && int(i) <= first + 3);
        if (auto& b = slots_[i]->button()) b->setVisible(shown);
    }
    freshQuickItem();
}

void SkillWheel::touchBegan(const magiccontainer& slot) {
    // A second touch is ignored until the first one ends.
    if (mnTouchState != 0) return;
    mnTouchState = 1;
    touched_ = &slot;
    const auto& b = slot.button();
    // The drag starts from the button's centre, not the finger's point; touchMoved then adds
    // offsets to it.
    m_beginBtnX = m_nowBtnX = slot.x() + (b ? b->width() / 2 : 0);
    m_beginBtnY = m_nowBtnY = slot.y() + (b ? b->height() / 2 : 0);
    m_nowAngle = hubAngle(m_beginBtnX - parts_.hubX, m_beginBtnY - parts_.hubY);
    m_saveRotation = m_nMagicRotation;
    m_boMoving = false;
}

void SkillWheel::touchMoved(float dx, float dy) {
    if (mnTouchState != 1) return;
    m_nowBtnX += dx;
    m_nowBtnY += dy;
    // Moves of up to 5 units on both axes still count as a tap and leave the wheel still.
    if (!m_boMoving && (std::fabs(m_nowBtnX - m_beginBtnX) > 5 || std::fabs(m_nowBtnY - m_beginBtnY) > 5)) {
        m_boMoving = true;
        for (auto& s : slots_)
            if (s.get() == touched_ && s->button()) s->button()->setState("up");
        refreshMagicBtnShow(true);
    }
    if (!m_boMoving) return;
    const double turned = (hubAngle(m_nowBtnX - parts_.hubX, m_nowBtnY - parts_.hubY) - m_nowAngle) * 180 / kPi;
    // reduce also absorbs the full-turn jump of hubAngle, so dragging across the hub's left side
    // doesn't spin the wheel.
    const int r = reduce(m_saveRotation + turned);
    // With 8 slots lowest is 200, so 201 to 360 is accepted and the last four slots can be
    // reached. With 4 slots it is 360 and no drag turns the wheel. Turning past 360 wraps to small
    // values, which are refused too.
    const int lowest = 360 - kSlotDegrees * (int(slots_.size()) - 4);
    if (lowest < r && r <= 360) setMagicBtnRotation(r);
}

void SkillWheel::touchEnded() {
    if (mnTouchState != 1) return;
    m_boMoving = false;
    mnTouchState = 0;
    touched_ = nullptr;
    const int n = firstVisible(m_nMagicRotation);
    // Released at 335, n is 1 and the wheel snaps to 320.
    m_nDestRotation = 360 - kSlotDegrees * n;
    autoSetMagicButton();
}

void SkillWheel::autoSetMagicButton() {
    snapping_ = true;
    StageEngine::getme().addStageEnterFrameListener(StageListenerKey(this, 0), [this] { onTimer(); });
}

bool SkillWheel::onTimer() {
    const int dest = int(m_nDestRotation);
    int r = m_nMagicRotation;
    // min and max stop the last step at the target: from 322 to 320 it moves 2, not 3, so it can't
    // swing back and forth.
    if (r < dest)
        r = std::min(r + kSnapStep, dest);
    else if (r > dest)
        r = std::max(r - kSnapStep, dest);
    setMagicBtnRotation(r);
    if (m_nMagicRotation == reduce(dest)) {
        snapping_ = false;
        if (auto* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, 0));
        refreshMagicBtnShow(false);
        return false;
    }
    return true;
}

void SkillWheel::freshQuickItem() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto& slot = *slots_[i];
        const auto& item = slot.Itembaseinfo();
        if (!item) continue;
        const int count = bagCount ? bagCount(item->id) : bag::getItemCount(item->id);
        slot.setCount(count);
        if (count > 0) continue;
        AvatarDelSkillShortCutsEnDeCoder request;
        std::array<uint8_t, 8> id{};
        uint64_t v = uint64_t(int64_t(item->id));
        // The id goes out lowest byte first: 300 becomes 44, 1 and six zeros.
        for (int b = 0; b < 8; ++b) id[size_t(b)] = uint8_t(v >> (8 * b));
        request.shortcuts.i64Id(id);
        request.shortcuts.emShortCuts(0);
        request.shortcuts.btRow(int(i));
        request.shortcuts.btCol(0);
        if (sendRequest)
            sendRequest(request);
        else
            request.send();
    }
}

} // namespace client
