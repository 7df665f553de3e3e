#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ui/magiccontainer.h"

namespace client {

class VzPanel;
class Struct;

// The ring of shortcut slots round the HUD's attack button: up to eight
// slots, four of them visible, placed on an ellipse round the hub; a drag
// round the hub turns the wheel, which then snaps to the nearest slot
// position 3 degrees a frame. The HUD owns it and gives it its panel, the
// hub centre, the two arrows and a maker of new slots (slot 0 wraps the
// layout's own button, the others copies of it).
class SkillWheel {
public:
    static constexpr int kMaxSlots = 8;
    static constexpr int kSlotDegrees = 40;
    static constexpr int kSnapStep = 3;

    struct Parts {
        std::shared_ptr<VzPanel> panel;             // panel 7, holds the slot buttons
        std::shared_ptr<VzPanel> arrowFirst;        // 321
        std::shared_ptr<VzPanel> arrowLast;         // 322
        float hubX = 0, hubY = 0;                   // centre of panel 424 in panel 7's space
        std::function<std::shared_ptr<magiccontainer>(int index)> makeSlot;
    };

    explicit SkillWheel(Parts parts);
    ~SkillWheel();

    // ---- geometry
    // R cut to a whole number and brought into 1..360.
    static int reduce(double r);
    // Clockwise angle from straight up of a point relative to the hub, radians.
    static double hubAngle(double dx, double dy);
    // Where slot i sits (top-left of its button) at rotation r.
    static std::pair<int, int> slotPlace(int i, int r, float hubX, float hubY, float btnW, float btnH);
    // The first visible slot at rotation r.
    static int firstVisible(int r);

    // ---- slots
    void initMagicContainer(int count = 4);
    size_t size() const { return slots_.size(); }
    const std::vector<std::shared_ptr<magiccontainer>>& slots() const { return slots_; }
    void setMagicBtnRotation(double r);
    void refreshMagicBtnShow(bool showAll);
    int rotation() const { return m_nMagicRotation; }
    double destination() const { return m_nDestRotation; }
    bool snapping() const { return snapping_; }

    // ---- touches on a slot button (points in panel 7's parent space)
    void touchBegan(const magiccontainer& slot);
    void touchMoved(float dx, float dy);
    void touchEnded();
    bool moving() const { return m_boMoving; }
    // One display frame of the snap; false once it has arrived.
    bool onTimer();

    // ---- item slots: the counts, and 667 for an item that is used up
    void freshQuickItem();
    // How a request leaves (tests capture it); none: sent on the connection.
    static inline std::function<void(Struct&)> sendRequest;
    // The bag count of an item base id (tests set it); none: the bag's.
    static inline std::function<int(int)> bagCount;

private:
    void autoSetMagicButton();

    Parts parts_;
    std::vector<std::shared_ptr<magiccontainer>> slots_;
    int m_nMagicRotation = 360;
    double m_nDestRotation = 360;
    int mnTouchState = 0;
    double m_beginBtnX = 0, m_beginBtnY = 0, m_nowBtnX = 0, m_nowBtnY = 0;
    double m_nowAngle = 0;
    double m_saveRotation = 360;
    bool m_boMoving = false;
    bool snapping_ = false;
    const magiccontainer* touched_ = nullptr;
};

} // namespace client
