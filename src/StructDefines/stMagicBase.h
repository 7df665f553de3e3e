#pragma once
#include <string>

#include "engine/BdfRow.h"

namespace client {

// One level of a skill, built from its row of the skill table on first lookup
// (mydb_gamecfg::mydb_magic_map_get).
struct stMagicBase {
    int skillid = 0;
    std::string name;
    int skilllvl = 0;
    int train = 0;
    int trainlvl = 0;
    int upid = 0;
    int upitem = 0;
    int upitemcount = 0;
    int needjob = 0;
    int boself = 0;
    int afterstart = 0;
    int bodeath = 0;
    int canuse = 0;
    int coldtime = 0;
    int dc = 0;
    int dctype = 0;
    int dcvalue = 0;
    int decmagic = 0;
    int decmagicrate = 0;
    std::string description;
    int dis = 0;
    int isground = 0;
    int magicelement = 0;
    int magicrate = 0;
    int magictype = 0;
    int mutuallyexclusive = 0;
    int neigongType = 0;
    int nostart = 0;
    int publicdc = 0;
    std::string useitems;
    int wingskill = 0;
    int damageType = 0; // 1 for the skills 1007 and 1008

    stMagicBase() = default;
    explicit stMagicBase(const BdfRow& r)
        : skillid(int(r.getInt("skillid"))), name(r.getText("name")), skilllvl(int(r.getInt("skilllvl"))),
          train(int(r.getInt("train"))), trainlvl(int(r.getInt("trainlvl"))), upid(int(r.getInt("upid"))),
          upitem(int(r.getInt("upitem"))), upitemcount(int(r.getInt("upitemcount"))), needjob(int(r.getInt("needjob"))),
          boself(int(r.getInt("boself"))), afterstart(int(r.getInt("afterstart"))), bodeath(int(r.getInt("bodeath"))),
          canuse(int(r.getInt("canuse"))), coldtime(int(r.getInt("coldtime"))), dc(int(r.getInt("dc"))),
          dctype(int(r.getInt("dctype"))), dcvalue(int(r.getInt("dcvalue"))), decmagic(int(r.getInt("decmagic"))),
          decmagicrate(int(r.getInt("decmagicrate"))), description(r.getText("description")), dis(int(r.getInt("dis"))),
          isground(int(r.getInt("isground"))), magicelement(int(r.getInt("magicelement"))),
          magicrate(int(r.getInt("magicrate"))), magictype(int(r.getInt("magictype"))),
          mutuallyexclusive(int(r.getInt("mutuallyexclusive"))), neigongType(int(r.getInt("neigongType"))),
          nostart(int(r.getInt("nostart"))), publicdc(int(r.getInt("publicdc"))), useitems(r.getText("useitems")),
          wingskill(int(r.getInt("wingskill"))), damageType(skillid == 1007 || skillid == 1008 ? 1 : 0) {}
};

} // namespace client
