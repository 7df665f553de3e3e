#pragma once
#include <string>

#include "engine/BdfRow.h"

namespace client {

// One level of a skill, built from its row of the skill table on first lookup
// (mydb_gamecfg::mydb_magic_map_get, key "<skill>_<level>"). A record built
// without a row holds 0, empty texts and false flags.
struct stMagicBase {
    int skillid = 0;
    // Readers show only the part before the first "_".
    std::string name;
    int skilllvl = 0;
    int train = 0;
    int trainlvl = 0;
    int upid = 0;
    int upitem = 0;
    int upitemcount = 0;
    // 1 warrior, 2 wizard, 3 taoist.
    int needjob = 0;
    bool boself = false;
    bool bodeath = false;
    int dc = 0;
    int dcvalue = 0;
    // Damage type; the skills 1007 and 1008 always deal type 1.
    int dctype = 0;
    int decmagic = 0;
    int decmagicrate = 0;
    // Cool-down in milliseconds.
    double coldtime = 0;
    // The column is spelled "publicdc".
    bool publiccd = false;
    std::string dis;
    int magicrate = 0;
    // The column canuse holds 0 for a usable skill.
    bool canuse = false;
    bool isground = false;
    bool nostart = false;
    bool afterstart = false;
    std::string mutuallyexclusive;
    int magictype = 0;
    std::string useitems;
    int wingskill = 0;
    // The description without its first double quote.
    std::string des;
    int magicelement = 0;
    int neigongType = 0;

    stMagicBase() = default;
    explicit stMagicBase(const BdfRow& r) {
        if (!r) return;
        auto i = [&](const char* c) { return int(r.getInt(c)); };
        auto is1 = [&](const char* c) { return r.get(c).equalsNumber(1); };
        skillid = i("skillid");
        name = r.getText("name");
        skilllvl = i("skilllvl");
        train = i("train");
        trainlvl = i("trainlvl");
        upid = i("upid");
        upitem = i("upitem");
        upitemcount = i("upitemcount");
        needjob = i("needjob");
        boself = i("boself") != 0;
        bodeath = i("bodeath") != 0;
        dc = i("dc");
        dcvalue = i("dcvalue");
        dctype = (skillid == 1007 || skillid == 1008) ? 1 : i("dctype");
        decmagic = i("decmagic");
        decmagicrate = i("decmagicrate");
        coldtime = r.get("coldtime").asReal();
        publiccd = is1("publicdc");
        dis = r.getText("dis");
        magicrate = i("magicrate");
        canuse = r.get("canuse").equalsNumber(0);
        isground = is1("isground");
        nostart = is1("nostart");
        afterstart = is1("afterstart");
        mutuallyexclusive = r.getText("mutuallyexclusive");
        magictype = i("magictype");
        useitems = r.getText("useitems");
        wingskill = i("wingskill");
        des = r.getText("description");
        if (auto q = des.find('"'); q != std::string::npos) des.erase(q, 1);
        magicelement = i("magicelement");
        neigongType = i("neigongType");
    }

    // The job as the skill list writes it.
    std::string szJob() const {
        switch (needjob) {
        case 1: return "(战士)";
        case 2: return "(法师)";
        case 3: return "(道士)";
        default: return "(未知)";
        }
    }
};

} // namespace client
