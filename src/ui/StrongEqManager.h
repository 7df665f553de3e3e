#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>


namespace client {
namespace platform {
class Sprite;
}

class stItem;
class stARpgAbility;
class VzPanel;

// The better-gear manager. While the character is young it watches the
// equipment entering the bag and keeps, per worn slot, the best piece that
// beats what is worn there; one suggestion at a time goes to the HUD's
// better-gear popup, which wears it on a tap or after 10 seconds. The same
// score tests decide the better-gear arrow and the cannot-wear mask of bag
// and warehouse cells. After an equipment change the gain of the job's attack floats up.
//
// Nothing is worn here: a suggestion sends a move request and the piece
// reaches the worn map when the server confirms it.
class StrongEqManager {
public:
    static constexpr int SLOTS = 26;
    // The popup's equip handle: called with the popup's slot.
    using EquipHandle = std::function<void(int slot)>;

    static StrongEqManager& Instance();
    // Drops every suggestion and the float (tests, a new character).
    static void reset();

    // An equipment change was asked for: the next ability message floats the gain.
    static inline bool isChangeEq = false;

    // 0: better than what is worn in its slot; 1: not better, or a slot that
    // takes no part; 3: another job's; 4: clothes of the other sex.
    static int testWearingEq(const stItem& item);
    // 2: the player may not wear it yet; 1: wearable.
    static int testWearingLvl(const stItem& item);
    // Offers a bag piece: it becomes the suggestion of its slot (or of the
    // weaker side of a pair) when it beats both that suggestion and the
    // worn piece; then the next suggestion is shown.
    static void AddNewitem(const stItem& item);
    // A piece entered the worn map: a suggestion it matches or beats is
    // dropped, the sent suggestion is forgotten and the next one shown.
    static void RoleEqAddTest(const stItem& worn);
    // After the popup's button or timeout: drops the sent suggestion and
    // shows the next.
    static void serverDelHandle();

    // One comparison line of a piece against the worn piece of a slot: the
    // attribute's name and the signed changes (a loss is negative).
    struct Contrast {
        int code = 0;
        std::string name;
        int dmin = 0, dmax = 0;
        bool hasMin = true;
        // "2-4", or "120" above code 5 (no minimum there).
        std::string valueText() const;
    };
    // The comparison lines (at most five are drawn).
    static std::vector<Contrast> contrastLines(const stItem& item, int slot);
    // Draws the comparison lines into a new panel (null without the arrow pictures).
    static std::shared_ptr<VzPanel> EquipContrast(const stItem& item, int slot);

    // The gain float: with isChangeEq set, floats the rise of the job's
    // attack between the main player's ability and the new one; clears the flag.
    static void showParamsAdd(const stARpgAbility& ability);
    // The kind and value text of the last float ("" when none was floated).
    static const std::string& lastFloatKind() { return Instance().m_floatKind; }
    static const std::string& lastFloatValue() { return Instance().m_floatValue; }
    static const std::shared_ptr<platform::Sprite>& floatGroup() { return Instance().m_floatGroup; }

    // --- state, read by the popup and tests ---
    const std::shared_ptr<stItem>& suggestion(int slot) const;
    int shownSlot() const { return m_shownSlot; }
    bool showing() const { return m_showing; }
    int Cur_stindex = 0;

private:
    void offer(const stItem& item);
    void pushStrongerEqinfo();
    void equip(int slot);
    void drop(int slot);

    std::array<std::shared_ptr<stItem>, SLOTS> Cur_bestLst{};
    int m_shownSlot = -1;
    bool m_showing = false;
    std::string m_floatKind, m_floatValue;
    // The last gain float: a group at y 100 in the HUD's panel 136.
    std::shared_ptr<platform::Sprite> m_floatGroup;
    void floatGain();
};

} // namespace client
