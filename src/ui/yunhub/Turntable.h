#pragma once
// The lucky wheel's animator and the one-line record row under the wheels.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "component/VzPanel.h"
#include "engine/StageListenerKey.h"

namespace client {

class VzLabel;

// Spins a pointer panel so that it stops in the middle of the sector the
// server chose. The speed rises in equal steps to its top and falls in equal
// steps back to 0 over the distance, counted in frames. It knows nothing of
// bets or prizes: the hub refuses bets while it runs and shows the prize
// from the stop callback.
class Turntable {
public:
    static constexpr double SPEED_MAX = 0.8;
    static constexpr double SPEED_MIN = 0;
    static constexpr int CIRCLE_MAX = 8;
    static constexpr int CIRCLE_MIN = 6;
    // Uniform in [0, 1); tests put their own.
    static inline std::function<double()> random;

    Turntable(std::shared_ptr<VzPanel> pointer, int scores, std::function<void()> overHandler, float pivotX = 0,
              float pivotY = 0);
    ~Turntable();
    Turntable(const Turntable&) = delete;
    Turntable& operator=(const Turntable&) = delete;

    // Any index lands on one of the wheel's sectors: it is taken modulo the
    // sector count (0 is the last sector, as is scores), so a spin lasts its
    // usual 6 or 7 turns whatever number the server sent.
    void startRotate(int index);
    int sectorOf(int index) const;
    bool isRuning() const { return m_isRuning; }
    // Stops the pointer where it is, without the stop callback, and leaves
    // the wheel idle so that the next bet can spin it.
    void clear();
    // The distance of a spin to the sector, in radians (after 6 or 7 turns).
    double getRotationRadian(int index);
    int scores() const { return m_scores; }

private:
    void tick();
    void stop();
    StageListenerKey key() const { return StageListenerKey(this, 0); }

    std::shared_ptr<VzPanel> m_cPointer;
    std::function<void()> m_fOverHandler;
    int m_scores = 1;
    double m_nOffset = 0;
    double m_nAccelerat = 0;
    double m_nCurSpeed = 0;
    double m_angle = 0; // the pointer's angle in radians, not reduced while it turns
    bool m_isRuning = false;
};

// The result a wheel shows when it stops, for the hubs' bets. One result is
// pending at a time: one that comes while the wheel turns replaces the one
// waiting (the turn in progress ends at its own sector and then shows the
// later result); one that comes while it is idle turns it to its sector.
template <class Result> class WheelResult {
public:
    void arrive(Turntable* wheel, int sector, Result r)
    {
        m_pending = std::move(r); // set first: a wheel that cannot turn stops at once
        if (wheel) wheel->startRotate(sector);
    }
    // The result to show now, once (the stop callback, the clearing).
    std::optional<Result> take() { return std::exchange(m_pending, std::nullopt); }
    bool pending() const { return m_pending.has_value(); }
    void drop() { m_pending.reset(); }

private:
    std::optional<Result> m_pending;
};

// A record line of the wheels' and the merchant's lists.
class YunRecordCell : public VzPanel {
public:
    YunRecordCell() = default;
    explicit YunRecordCell(const std::shared_ptr<VzComponent>& tmpl);
    // {"label": id}: the label inside the template.
    void setComTbl(int labelId);
    // Markup text; callers escape what players wrote.
    void setContent(const std::string& str);
    std::shared_ptr<VzLabel> label() const { return m_cLabel; }
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<YunRecordCell>(); }

private:
    std::shared_ptr<VzLabel> m_cLabel;
};

// A player's name as a record line shows it: zone tags removed, then every
// markup character escaped, so a name cannot add markup to the line.
std::string recordName(const std::string& name);

} // namespace client
