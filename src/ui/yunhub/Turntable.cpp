/*
 * Turns a pointer panel to a chosen sector frame by frame, and fills the text rows of the record
 * lists. startRotate measures the distance, derives the acceleration from it and registers tick
 * with the stage engine; tick moves the pointer until its speed is used up, and stop then
 * unregisters and calls the over handler. clear and the destructor unregister without that call.
 */
#include "ui/yunhub/Turntable.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "component/VzLabel.h"
#include "engine/StageEngine.h"
#include "ui/DialogBits.h"
#include "ui/hud/HudText.h"
#include "ui/yunhub/YunHubCells.h"

namespace client {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

double uniform()
{
    if (Turntable::random) return Turntable::random();
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(gen);
}

double reduced(double a)
{
    a = std::fmod(a, kTurn);
    // fmod keeps the sign, so -1 becomes about 5.28.
    return a < 0 ? a + kTurn : a;
}

} // namespace

Turntable::Turntable(std::shared_ptr<VzPanel> pointer, int scores, std::function<void()> overHandler, float pivotX,
                     float pivotY)
    : m_cPointer(std::move(pointer)), m_fOverHandler(std::move(overHandler)), m_scores(scores > 0 ? scores : 1)
{
    // Half a sector, which getRotationRadian takes off to aim at the middle instead of the edge.
    m_nOffset = std::numbers::pi / m_scores;
    if (m_cPointer) {
        m_cPointer->setPivot(pivotX, pivotY);
        // Moved by the pivot so that the picture stays in place although its origin has changed.
        m_cPointer->setPosition(m_cPointer->x() + pivotX, m_cPointer->y() + pivotY);
        m_angle = reduced(m_cPointer->rotation());
    }
}

Turntable::~Turntable()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(key());
}

int Turntable::sectorOf(int index) const
{
    const int64_t n = m_scores;
    // With 8 sectors, 0 gives 8, 9 gives 1 and -1 gives 7. The 64-bit type keeps index - 1 from
    // overflowing at the smallest int.
    return int(((int64_t(index) - 1) % n + n) % n + 1);
}

double Turntable::getRotationRadian(int index)
{
    const double u = uniform();
    const int extra = CIRCLE_MIN + int(std::floor(u * (CIRCLE_MAX - CIRCLE_MIN)));
    const double sector = double(sectorOf(index)) * kTurn / m_scores;
    // With 8 sectors, index 3 ends at 3 * 45 - 22.5 = 112.5 degrees after the full turns.
    const double target = extra * kTurn + sector - m_nOffset;
    return target - reduced(m_angle);
}

void Turntable::startRotate(int index)
{
    if (m_isRuning) return;
    m_isRuning = true;
    const double distance = getRotationRadian(index);
    // Speeding up and slowing down each cover v * v / (2a), together v * v / a. A distance of 40
    // gives 0.64 / 40 = 0.016 a frame, about 50 frames each way.
    m_nAccelerat = distance > 0 ? SPEED_MAX * SPEED_MAX / distance : 0;
    m_nCurSpeed = 0;
    m_angle = reduced(m_angle);
    auto* e = StageEngine::current();
    if (e) e->removeStageEnterFrameListener(key());
    if (m_cPointer && e) e->addStageEnterFrameListener(key(), [this] { tick(); });
    // Without a pointer or an engine nothing will turn: the spin is over at once.
    if (!m_cPointer || !e || m_nAccelerat <= 0) stop();
}

void Turntable::tick()
{
    if (m_nCurSpeed >= SPEED_MAX) {
        // Mirrors the overshoot at the top: 0.81 becomes 0.79, and from here the steps are
        // negative.
        m_nCurSpeed = 2 * SPEED_MAX - m_nCurSpeed;
        m_nAccelerat = -m_nAccelerat;
    }
    m_nCurSpeed += m_nAccelerat;
    if (m_nCurSpeed > SPEED_MIN && m_cPointer) {
        m_angle += m_nCurSpeed;
        m_cPointer->setRotation(float(m_angle));
    } else {
        stop();
    }
}

void Turntable::stop()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(key());
    m_isRuning = false;
    m_nCurSpeed = 0;
    m_nAccelerat = 0;
    m_angle = reduced(m_angle);
    if (m_cPointer) m_cPointer->setRotation(float(m_angle));
    // Called last, when the wheel is already idle, so the handler can start the next spin itself.
    if (m_fOverHandler) m_fOverHandler();
}

void Turntable::clear()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(key());
    m_isRuning = false;
    m_nCurSpeed = 0;
    m_nAccelerat = 0;
}

YunRecordCell::YunRecordCell(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
}

void YunRecordCell::setComTbl(int labelId)
{
    m_cLabel = getLabel(labelId);
    if (m_cLabel) yunhub::outline(*m_cLabel);
}

void YunRecordCell::setContent(const std::string& str)
{
    if (m_cLabel) m_cLabel->setHtmlText(str);
}

std::string recordName(const std::string& name) { return hud::escapeHtml(hud::stripZoneTags(name)); }

} // namespace client
