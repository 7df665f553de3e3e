#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// An item's base data from the item table, filled by the configuration
// database the first time the item is looked up (mydb_gamecfg::mydb_item_base_map_get).
struct stItemBase {
    int id = 0;
    std::string name;
    int needid = 0;
    int quality = 0;
    int level = 0;
    int wearlvl = 0;
    int type = 0;
    int sontype = 0;
    int mission = 0;
    int subtype = 0;
    int sex = 0;
    int binding = 0;
    int price = 0;
    int sprice = 0;
    int job = 0;
    std::string need;
    std::string needlvl;
    int needtotalfram = 0;
    int effectid1 = 0;
    int suitid = 0;
    int buffid = 0;
    int suittype = 0; // no column fills it
    std::string strskill; // column skillid
    int dura = 0;
    int setno = 0;
    int setcount = 0;
    int setskill = 0;
    int scriptid = 0;
    int integral = 0;
    int strengeffectid = 0;
    int needsc = 0;
    int needfightscore = 0;
    std::string dropdescription;
    std::string backgrounddescription;
    std::string malltips;
    int maxcount = 0;
    int icon = 0;
    int looks = 0;
    int devotevalue = 0;
    std::string colorType;     // column namecolor, as text
    int recvExp = 0;           // column recyclingexperience
    int recvxufu = 0;          // column recyclingxuefu
    int goditemcolor = 0;      // column itemcolor
    std::string namecolortype; // column namecolor, as text
    uint32_t namecolor = 0;    // colour of the name, from namecolor
    bool queryinfo = false;
    bool nohole = false;
    bool batchuse = false;
    bool nodestory = false;
    int typeex = 0;
    int coldtime = 0;
    int shineshowid = 0;
    int weaponSize = 0;        // column lengthsize
    int m_nReviveLv = 0;       // column revielvl
    int m_nInjectsoul = 0;     // column injectsoul
    int m_nMaxstrengcount = 0; // column strengmaxcount
    std::string dis;           // every "!!" of the column turned into "'"
    std::string dis2;
    int needdc = 0;
    int needmc = 0;
    int needys = 0;

    // The use cooldown, shared by every item of this base id (the row is one
    // object per id): milliseconds since start.
    int64_t m_nStartTime = 0;
    int64_t m_nColdTime = 0;

    // The default effect row id (0: none).
    int effectid() const { return effectid1; }
    // The name before the first "_" (the whole name without one).
    std::string showname() const
    {
        const size_t cut = name.find('_');
        return cut == std::string::npos ? name : name.substr(0, cut);
    }
    // Starts the cooldown for the larger of ms and `coldtime`, unless the
    // running one has at least that long left: a cooldown is never shortened.
    void SetColdTime(int64_t ms);
    bool isColdIng() const;
};

} // namespace client
