#pragma once

namespace client {

// An item effect (the attribute gains of an item) from the effect table,
// filled on first lookup (mydb_gamecfg::mydb_effect_base_map_get).
struct stItemEffect {
    int effectid = 0;
    int effectid1 = 0;
    int maxhp = 0;
    int maxmp = 0;
    int maxdc = 0;
    int mindc = 0;
    int maxmc = 0;
    int minmc = 0;
    int maxsc = 0;
    int minsc = 0;
    int maxac = 0;
    int minac = 0;
    int maxmac = 0;
    int minmac = 0;
    int hit = 0;
    int dodge = 0;
    int hpresume = 0;
    int mpresume = 0;
    int lucky = 0;
    int curse = 0;
    int atkspeed = 0;
    int atkvampire = 0;
    int atkvammp = 0;
    int crit = 0;
    int critresi = 0;
    int atkcrit = 0;
    int toughness = 0;
    int penetrate = 0;
    int reduceinjuries = 0;
    int rebound = 0;
    int neigong = 0;
    int hpjiacheng = 0;
};

} // namespace client
