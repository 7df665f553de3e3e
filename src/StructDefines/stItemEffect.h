/*
 * Holds one row of attribute gains as plain numbers, zero until filled, and maps numeric attribute
 * codes onto them. getminvalue and getmaxvalue do the lookup; getEffectValue and
 * getsoulEffectValue check the code's range first and then pass it on to them. getsoulEffectString
 * turns a code into a text without reading the row.
 */
#pragma once
#include <string>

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
    int lucky2 = 0; // no column fills it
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

    // Values by effect attribute code (1 to 5 the maximum of DC, MC, SC, AC,
    // MAC, 31 to 35 their minimum, 6 luck, 7 HP, 8 MP, ... 25 HP bonus); 0 for
    // a code the accessor does not know.
    int getminvalue(int code) const
    {
        // Both forms of a code lead to the same field: 1 and 31 give mindc. Codes 6 to 25 have no
        // minimum and give 0.
        switch (code) {
        case 1: case 31: return mindc;
        case 2: case 32: return minmc;
        case 3: case 33: return minsc;
        case 4: case 34: return minac;
        case 5: case 35: return minmac;
        default: return 0;
        }
    }
    int getmaxvalue(int code) const
    {
        switch (code) {
        case 1: return maxdc;
        case 2: return maxmc;
        case 3: return maxsc;
        case 4: return maxac;
        case 5: return maxmac;
        case 6: return lucky;
        case 7: return maxhp;
        case 8: return maxmp;
        case 9: return hit;
        case 10: return dodge;
        case 11: return crit;
        case 12: return critresi;
        case 13: return atkcrit;
        case 14: return toughness;
        case 15: return penetrate;
        case 16: return reduceinjuries;
        case 17: return rebound;
        case 18: return hpresume;
        case 19: return mpresume;
        case 20: return atkspeed;
        case 21: return atkvampire;
        case 22: return atkvammp;
        case 23: return lucky2;
        case 24: return neigong;
        case 25: return hpjiacheng;
        default: return 0;
        }
    }
    int getEffectValue(int code) const
    {
        // The range picks the lookup: 3 gives maxsc, 33 gives minsc. The bound of 23 leaves out
        // neigong and hpjiacheng (24 and 25), which only a direct getmaxvalue call returns.
        if (code >= 1 && code <= 23) return getmaxvalue(code);
        if (code >= 31 && code <= 35) return getminvalue(code);
        return 0;
    }
    // Minimum codes are not taken: 31 gives 0 here but mindc from getEffectValue.
    int getsoulEffectValue(int code) const { return code >= 1 && code <= 23 ? getmaxvalue(code) : 0; }
    static std::string getsoulEffectString(int code)
    {
        switch (code) {
        // Three codes share one text, so the code cannot be recovered from it.
        case 1: case 2: case 3: return "gongji";
        case 4: return "wufang";
        case 5: return "mofang";
        case 7: return "shengming";
        case 8: return "fali";
        case 9: return "mingzhong";
        case 10: return "shangbi";
        case 11: return "baoji";
        case 12: return "baokang";
        case 13: return "baoshang";
        case 14: return "rengxing";
        case 15: return "chuantou";
        case 16: return "jianshang";
        // The fallback is the character 0, so a test for an empty string does not catch it. Code 6
        // and codes from 17 up end here.
        default: return "0";
        }
    }
};

} // namespace client
