#pragma once
#include <array>
#include <map>
#include <optional>
#include <vector>
#include <memory>
#include <string>
#include <variant>

#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stSkillLvl.h"
#include "engine/HashMap.h"
#include "component/VzDialog.h"
#include "ui/character/AbilityStruct.h"
#include "ui/strengthensystem/strengthenproperty.h"
#include "ui/strengthensystem/strengthstruct.h"

namespace client {

class AvatarAllSkillsDecoder;
class AvatarSetSkillShortCutsEnDeCoder;
class AvatarDelSkillShortCutsEnDeCoder;
class skillPanel;
class neigongPanel;
class revivepanel;
class lunhuiPanel;
class wuhunpanel;
class itembox;
class VzLabel;
class VzProgressBar;
class VzTab;
class VzTouchSheet;

// The character window. Its model lives in static members and exists whether
// or not the window was ever opened: the worn items, the learnt skills, the
// eight shortcut rows of the skill wheel, the strengthening levels and
// bonuses, the attribute rows and the HP and MP values of its bars. The
// message handlers fill it; the HUD, the tooltip and the item dialogs read it.
// The window is built from the layout "hero": six tabs, the attribute page
// with the 25 equipment slots round the paper doll, and the pages of the
// skill and growth tabs made on their first selection. Without the layout it
// still keeps its texts and talks to the server, with no controls.
class characterDialog : public VzDialog {
public:
    characterDialog();
    ~characterDialog() override;
    static inline std::shared_ptr<characterDialog> instance;
    static characterDialog& getme();

    // A shortcut row holds a learnt skill record (shared with m_cMagicArr) or
    // an item base row.
    using ShortCut = std::variant<std::shared_ptr<stSkillLvl>, std::shared_ptr<stItemBase>>;

    static inline HashMap<std::shared_ptr<stSkillLvl>> m_cMagicArr;
    static inline std::map<int, ShortCut> m_cShortMagicArr;
    static inline HashMap<std::shared_ptr<strengthstruct>> m_cStrengthLvHm;
    static inline HashMap<std::shared_ptr<strengthenproperty>> m_cNowStrengHashmap;
    static inline HashMap<std::shared_ptr<AbilityStruct>> m_cProperHashmap;
    static inline int32_t showhpValue = 0;
    static inline int32_t showMaxhpValue = 0;
    static inline int32_t showMpValue = 0;
    static inline int32_t showMaxMpValue = 0;

    // Skills that never take a row or a record here.
    static bool isEquipSkill(int skillId) { return skillId == 1020 || skillId == 2020 || skillId == 3020; }

    // Stores the seventeen attribute values (only while the window is shown)
    // and sends the job's maximum attack to the HUD's fight score.
    static void SetAbility(const stARpgAbility* base, const stARpgAbility& ability);
    // The world handler's refresh after the main player's abilities change:
    // SetAbility, then the window's values in place when the window exists.
    static void abilityChanged(const stARpgAbility& ability);
    // The HUD's power figure from the main player's combat values: the
    // maximum attack of its job (physical, magic or Taoist). Shown again when
    // the values or the job change.
    static void showPower(const stARpgAbility& ability);
    // Stores a copy of a learnt skill (of a full skill list). Shortcut rows
    // that held the old record of that skill now hold the new one, so the
    // wheel and the cooldowns meet on one record.
    static void addMagic(const stSkillLvl& skill, bool addAll = false);
    // A new or changed skill: a known one is updated in place; a new one is
    // stored, shown in the new-skill popup and put on the first free row.
    static void alterMagic(const stSkillLvl& skill);
    static std::shared_ptr<stSkillLvl> getMagic(int skillId);

    // --- what the world handler applies to the model ---
    // 675: empties the learnt skills and adds every record in order.
    static void onAllSkills(const AvatarAllSkillsDecoder& msg);
    // 678: the skill's own tick and the public tick of every other learnt
    // skill; a skill that is not learnt changes nothing.
    static void onMagicCold(uint32_t magicId, uint32_t publicTick, uint32_t selfTick);
    // 666 and 667 replies with ErrorCode 0 (others change nothing).
    static void onShortcutSet(AvatarSetSkillShortCutsEnDeCoder& reply);
    static void onShortcutDel(AvatarDelSkillShortCutsEnDeCoder& reply);

    // --- worn items ---
    static std::shared_ptr<stItem> addItem(const stItem& item);
    static void delItem(const stItem& item, int location = -1);
    static std::shared_ptr<stItem> getstItem(const std::string& id);
    static std::shared_ptr<stItem> getIndexstItem(int slot);
    static std::shared_ptr<stItem> getEquipSuptype(int kind);
    static HashMap<std::shared_ptr<stItem>>& getEquipArr() { return m_cEquipArr; }

    static void setStrengthLevel(int part, int level);

    // What the main player's ClearnData empties.
    static void ClearnData();
    // Everything back to the start (tests).
    static void resetModel();

    // The skill tab's page (made with the tab).
    std::shared_ptr<skillPanel> m_cSkillpanel;
    skillPanel* getSkillPanel() const { return m_cSkillpanel.get(); }

    // --- the window ---
    void LoadokInit() override;
    // Showing refreshes the locks, the attribute values, the bars and the slots.
    void setVisible(bool v) override;
    // The close button: the HUD's red dots, the tooltip and the cover go too;
    // the window is kept.
    void onClose() override;
    // Destroys the window: pages, pictures and the paper doll's atlases.
    void Close() override;
    void addtexture() override;

    // --- the attribute page ---
    // Rebuilds the attribute texts from the model's rows (sorted by nIndex):
    // the five ranges, the combat power of the job and the six listed rows.
    void initProterties();
    // The values of the rows in place: the own job's range, defence, the list.
    void RefAbilityMsg();
    void changehpmp();
    void setNeigongBar();
    void setLevel(int level);
    void showshenicon();
    // The paper doll from the main player's dress, weapon and wing.
    void RefInsightImage();
    // Puts the worn items into their slots; a given slot is emptied first.
    void RefEquip(int slot = -1);
    // As RefEquip, and a box whose slot nothing is worn in any more is emptied.
    void RefEquipAll();
    itembox* getPartitembox(int slot) const;
    // Button 365: the character and the ornament view of the slots.
    void switchSlotPage();
    // The HUD's character button: the character view, and the switch to the
    // ornament view only when that feature is open.
    void openCharacterView(bool ornamentSwitch);
    int mDressid = -1, mWeaponid = 0, mWingid = 0;
    // The picture each paper-doll image was given ("" none).
    std::string dollPicture(int part) const; // 0 wing, 1 body, 2 weapon
    std::array<std::string, 5> rangeTexts; // DC, MC, SC, AC, MAC
    int fightNumber = 0;
    struct ListRow {
        std::string name, value;
        float y = 0;
        std::string prop; // the attribute row it shows, for refreshes in place
        std::shared_ptr<VzLabel> valueLabel;
    };
    std::vector<ListRow> listRows;
    // The empty picture of a slot's holder ("hero_item" + slot; the right
    // bracelet and ring show the left ones).
    static std::string emptyHolder(int slot)
    {
        if (slot == stItem::EQUIP_BRACELET_RIGHT) slot = stItem::EQUIP_BRACELET_LEFT;
        if (slot == stItem::EQUIP_RING_RIGHT) slot = stItem::EQUIP_RING_LEFT;
        return "hero_item" + std::to_string(slot);
    }

    // --- tabs and script replies ---
    void setTabSelect(int tab);
    int selectedTab() const { return m_tab; }
    void quickSetOpen();
    // A tab is locked while the unlock list lacks its feature. A tap on the
    // lock button shows its text, also when the feature came while the
    // button still shows (the next showing hides it).
    bool tabLocked(int tab) const;
    void tapLock(int tab);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    // A soul part's answer (codes 21 to 24): its level and experience, then
    // the page drawn again and the red dots asked for.
    void wuhunshow(int code, int level, double exp, double need, double total);
    // The tab dots: inner power, rebirth, reincarnation, soul.
    std::array<bool, 4> tabDots{};
    std::unique_ptr<neigongPanel> m_cNeigong;
    std::unique_ptr<revivepanel> m_cRevive;
    std::unique_ptr<lunhuiPanel> m_cLunhuipanel;
    std::unique_ptr<wuhunpanel> m_cWuhunpanel;
    std::map<int, std::vector<std::vector<std::string>>> MsgBuff;
    // The rebirth buy rows' payment digits.
    int coststr1 = 1, coststr2 = 1;
    void buyRow(int itemId);

private:
    void createPage(int tab);
    void onTabSelected(int tab);
    void wireTabs();
    void refreshLocks();
    void drawFightNumber();
    void takeDollPicture(int part, const std::string& name);
    std::shared_ptr<VzTab> m_tabs;
    std::vector<std::shared_ptr<itembox>> itemboxArr;
    std::vector<std::shared_ptr<itembox>> m_buyBoxes; // the rebirth page's buy rows
    std::shared_ptr<platform::Sprite> m_fightSprite;
    std::array<std::shared_ptr<platform::Image>, 3> m_doll;
    std::array<std::string, 3> m_dollNames;
    std::shared_ptr<platform::Image> m_godIcon1, m_godIcon2;
    int m_dollListener = 0;
    void decode(const std::vector<std::string>& fields);
    void redDots(const std::vector<std::string>& f);
    void fillBuyRows();
    int m_tab = 0;
    static inline HashMap<std::shared_ptr<stItem>> m_cEquipArr;
};

} // namespace client
