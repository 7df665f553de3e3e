#pragma once
#include <string>

#include "engine/BdfRow.h"

namespace client {

// One level of a buff, built from its row of the buff table on first lookup
// (mydb_gamecfg::mydb_magicbuff_tbl_map_get).
struct stBuffInfoData {
    int buffid = 0;
    std::string buffname;
    std::string bufftips;
    int bufficon = 0;
    int bufflevel = 0;
    int bufftype = 0;

    stBuffInfoData() = default;
    explicit stBuffInfoData(const BdfRow& r)
        : buffid(int(r.getInt("buffid"))), buffname(r.getText("buffname")), bufftips(r.getText("bufftips")),
          bufficon(int(r.getInt("bufficon"))), bufflevel(int(r.getInt("bufflevel"))), bufftype(int(r.getInt("bufftype"))) {}
};

} // namespace client
