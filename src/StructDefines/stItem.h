#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "StructDefines/stItemLocation.h"
#include "StructDefines/stItem_XL_Props_data.h"
#include "StructDefines/stNpProperty.h"
#include "network/StructBase.h"

namespace client {

// One item instance. Every message that carries items embeds it as a block of
// 636 bytes; the bag, the worn-item map, the warehouse, item slots and the
// tooltip each keep their own stItem copy (cloneitem).
//
// After a read the record keeps only its plain members: the field table and
// the bytes are built again only for data(), so a bag of 90 items holds no
// wire bytes. The property entries of an equipment are
// filed by source into extra properties (Nonpareils) and refine properties
// (XL_Nonpareils).
//
// Reading needs the whole block: fewer than 636 bytes throw StructError, which
// drops the message that carried it. A property count from the wire is taken
// as at most 40 (the capacity of the block); a negative one reads none.
class stItem {
public:
    static constexpr int SIZE = 636;

    // Item kinds (the `type` and `sontype` columns).
    static constexpr int ITEM_TYPE_USUALLY = 0;
    static constexpr int ITEM_TYPE_NOBUTTON = 1;
    static constexpr int ITEM_TYPE_EQUIP = 2;
    static constexpr int ITEMTYPE_EQUIP = 2;
    static constexpr int ITEM_TYPE_DRUG = 3;
    static constexpr int ITEMTYPE_DRUG = 3;
    static constexpr int ITEM_TYPE_DRUGALL = 6;
    static constexpr int ITEM_TYPE_STONE = 11;
    static constexpr int ITEM_TYPE_EQUIPDIAMOND = 14;
    static constexpr int ITEM_TYPE_DIAMOND = 14;
    static constexpr int ITEM_TYPE_ORCSOUL = 15;

    // Pick-up classes (the `typeex` column).
    static constexpr int PICKITEM_TYPE_USUALLY = 0;
    static constexpr int PICKITEM_TYPE_EQUIP = 1;
    static constexpr int PICKITEM_TYPE_DRUG = 2;

    // Equipment slots: the `subtype` of an equipment row and the location
    // index of a worn item. EQUIP_MAX_COUNT is the highest slot.
    static constexpr int EQUIP_HEADDRESS = 0;
    static constexpr int EQUIP_NECKLACE = 1;
    static constexpr int EQUIP_CLOTHES = 2;
    static constexpr int EQUIP_WEAPONS = 3;
    static constexpr int EQUIP_BRACELET_LEFT = 4;
    static constexpr int EQUIP_BRACELET_RIGHT = 5;
    static constexpr int EQUIP_RING_LEFT = 6;
    static constexpr int EQUIP_RING_RIGHT = 7;
    static constexpr int EQUIP_SHOES = 8;
    static constexpr int EQUIP_SPARE = 9;
    static constexpr int EQUIP_BLOOD = 10;
    static constexpr int EQUIP_SHIELD = 11;
    static constexpr int EQUIP_JEWEL = 12;
    static constexpr int EQUIP_SOUL = 13;
    static constexpr int EQUIP_HONOR = 14;
    static constexpr int EQUIP_WING = 15;
    static constexpr int EQUIP_HJ = 16;
    static constexpr int EQUIP_HX = 17;
    static constexpr int EQUIP_MJ = 18;
    static constexpr int EQUIP_DZ = 19;
    static constexpr int EQUIP_DOULI = 20;
    static constexpr int EQUIP_TOUJIN = 21;
    static constexpr int EQUIP_HUXIN = 22;
    static constexpr int EQUIP_SHOULIAN = 23;
    static constexpr int EQUIP_YUPEI = 24;
    static constexpr int EQUIP_ZHANGU = 25;
    static constexpr int EQUIP_MAX_COUNT = 25;

    // Special base ids.
    static constexpr int _EXP_ID_ = 20001;
    static constexpr int _GOLD_ID_ = 20015;
    static constexpr int _BINGGOLD_ID = 20006;
    static constexpr int _LIJIN_ID_ = 20003;
    static constexpr int ITEM_BLACKMIMEID = 27;
    static constexpr int ITEM_SUPERBLACKMIMEID = 28;
    static constexpr int ITEM_SEVENDIAMOND = 34;
    static constexpr int ITEM_UPSTAR = 10000;
    static constexpr int ITEM_WEAPONRESETDIAMOND = 161;
    static constexpr int ITEM_WEAPONRESUPERDIAMOND = 172;
    static constexpr int ITEM_WEAPONRESETZERODIAMOND = 174;
    static constexpr int ITEM_LIN_GOLD = 200;
    static constexpr int ITEM_LIN_WOOD = 201;
    static constexpr int ITEM_LIN_WATER = 202;
    static constexpr int ITEM_LIN_FIRE = 203;
    static constexpr int ITEM_LIN_EARTH = 204;
    static constexpr int ITEM_REMOVEDIAMOND = 268;

    // Base ids that using handles on the client.
    static constexpr int ITEM_NOSEND = 1203;
    static constexpr int ITEM_EXCHANGE = 105;
    static constexpr int ITEM_TELEPORTSTONE = 85;
    static constexpr int ITEM_TREASURE = 89;
    static constexpr int ITEM_GMPANEL = 90;

    // Strengthen results.
    static constexpr int STRENG_NO = 0;
    static constexpr int STRENG_SUCCESS = 1;
    static constexpr int STRENG_FAIL = 2;
    static constexpr int STRENG_DELETE = 3;
    static constexpr int STRENG_SUPERFAIL = 4;

    // Property type codes of property entries and property strings.
    static constexpr int NONPAREIL_TYPE_MaxHP = 1;
    static constexpr int NONPAREIL_TYPE_MaxMP = 2;
    static constexpr int NONPAREIL_TYPE_MaxDC = 3;
    static constexpr int NONPAREIL_TYPE_MinDC = 4;
    static constexpr int NONPAREIL_TYPE_MaxMC = 5;
    static constexpr int NONPAREIL_TYPE_MinMC = 6;
    static constexpr int NONPAREIL_TYPE_MaxSC = 7;
    static constexpr int NONPAREIL_TYPE_MinSC = 8;
    static constexpr int NONPAREIL_TYPE_MaxAC = 9;
    static constexpr int NONPAREIL_TYPE_MinAC = 10;
    static constexpr int NONPAREIL_TYPE_MaxMAC = 11;
    static constexpr int NONPAREIL_TYPE_MinMAC = 12;
    static constexpr int NONPAREIL_TYPE_Hit = 13;
    static constexpr int NONPAREIL_TYPE_Juck = 14;
    static constexpr int NONPAREIL_TYPE_RestoreHp = 15;
    static constexpr int NONPAREIL_TYPE_RestoreMp = 16;
    static constexpr int NONPAREIL_TYPE_Lucky = 17;
    static constexpr int NONPAREIL_TYPE_Curse = 18;
    static constexpr int NONPAREIL_TYPE_AtkSpeed = 19;
    static constexpr int NONPAREIL_TYPE_AtkVampire = 20;
    static constexpr int NONPAREIL_TYPE_AtkVamMp = 21;
    static constexpr int NONPAREIL_TYPE_Crit = 22;
    static constexpr int NONPAREIL_TYPE_CritResi = 23;
    static constexpr int NONPAREIL_TYPE_AtkCrit = 24;
    static constexpr int NONPAREIL_TYPE_Toughness = 25;
    static constexpr int NONPAREIL_TYPE_Penetrating = 26;
    static constexpr int NONPAREIL_TYPE_ReduceInjuries = 27;
    static constexpr int NONPAREIL_TYPE_Rebound = 28;
    static constexpr int NONPAREIL_TYPE_Lucky2 = 29;
    static constexpr int NONPAREIL_TYPE_GodWeapon = 30;
    static constexpr int NONPAREIL_TYPE_MAXCOUNT = 40;
    static constexpr int NONPAREIL_TYPE_STRENGTHENCOUNT = 100;
    // How many entries additions may grow the count to (the block carries 40).
    static constexpr int NONPAREIL_GROW_MAX = 120;

    // Property sources.
    static constexpr int NP_MONSTERDROP = 1;
    static constexpr int NP_GMCREATE = 2;
    static constexpr int NP_STRENGPROPERTY = 3;
    static constexpr int NP_QUESTREWARD = 4;

    // The wire layout: the 25 fields of the block, declared in order.
    class Record : public StructBase {
    public:
        Record();
        stItemLocation Location;
    };

    stItem();
    // Reads the block at the start of the bytes.
    explicit stItem(ByteSpan data);

    // Reads the block at the start of the bytes; returns 636 (the caller
    // moves its position by it). Throws StructError when fewer than 636 bytes
    // are left; the record is then unchanged.
    int read(ByteSpan data);
    // Copies another item (members, both property lists as new entries); the
    // item itself changes nothing.
    void cloneitem(const stItem& other);
    // The wire block rebuilt from the kept members (fields that are not kept
    // are zero).
    Bytes data() const;
    int size() const { return SIZE; }
    void Clear();
    // Links the base and effect rows.
    void getbase();

    // The item key (decimal text of the id) and the item script id.
    std::string getItemId() const;
    std::string getItemId2() const;
    const std::string& szI64IDstr();
    std::string name() const;
    const std::string& showname();
    int count() const { return dwCount; }
    void count(int n) { dwCount = n; }
    uint32_t getShowColor() const;
    int baseType() const { return ItemBase ? ItemBase->type : -1; }

    // --- extra properties ---
    int getextproperty(int type, int source = 0) const;
    int getproperty(int type, int source = 0) const;
    int getFMproperty(int type, int source = 0) const;
    int convertExtValue(int code, int source = 0) const;
    int convertZYExtValue(int code, int source = 1) const;
    int converFMtExtValue(int code, int source = 0) const;
    int getFumoActNum() const;
    int getNonpareil(int type) const;
    void setNonpareil(int type, int value, int source = NP_QUESTREWARD);
    void setNonpareilByNow(int type, int amount);
    void clearNonpareil();
    void clearNtypePro(int type);

    // --- refine value lists ---
    void updataXLprops();
    std::map<std::string, stItem_XL_Props_data> XL_Props_Str;

    // The equipment score for a job (0: the best attack attribute).
    int getEquipScore(int job = 0);

    // Uses the item (bag items only): applies the base cooldown, handles the
    // client-side base ids and otherwise sends the use request 620. True when
    // the use went ahead.
    bool useItem();
    // Shows the teleport dialog for the teleport stone (85); a failure to show
    // it throws. The stone's use alerts and takes the cover away on a failure.
    static void showTeleportDialog();
    static inline void (*teleportDialogShower)() = &stItem::showTeleportDialog;

    // The property type code of an effect attribute code (-1 when none).
    static int getLuaType(int code);
    // A value of a property string ("3=120*4=80") by effect attribute code:
    // codes 1 to 5 read their maximum type with `max`, else their minimum.
    static int propertyValue(std::string_view text, int code, bool max);
    // The value of the first pair of that property type code; 0 when none.
    static int propertyValueByType(std::string_view text, int type);

    // --- kept members ---
    std::array<uint8_t, 8> i64ItemID{};
    int dwBaseID = 0;
    stItemLocationNew location;
    int nLocationID = -1;
    int dwCount = 0;
    uint32_t btBinding = 0;
    uint32_t dwEffId = 0;
    int btQuality = 0;
    int btStrengCount = 0;
    int btStrengKongCount0 = 0;
    std::array<uint8_t, 28> dwLuaData{};
    int btSoulCount = 0;
    int btNpPropertyCount = 0;
    std::shared_ptr<stItemBase> ItemBase;
    std::shared_ptr<stItemEffect> ItemEffectBase;
    std::vector<cNpProperty> Nonpareils;
    std::vector<cNpProperty> XL_Nonpareils;

private:
    void readFrom(ByteSpan data);
    void markChanged();

    // The entries of an item whose kind files none (not equipment), carried
    // unchanged so that the item goes back as it came.
    std::vector<uint8_t> m_rawUnion;
    std::optional<std::string> m_scriptId;
    std::optional<std::string> m_showname;
    int m_score = 0;
    bool m_scoreStale = true;
    bool m_xlStale = true;
};

} // namespace client
