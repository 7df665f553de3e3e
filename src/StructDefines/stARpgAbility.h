/*
 * Gives typed, read-only access to a record whose values stay in the StructBase storage. The
 * constructor registers the fields, and the getters hand their own name as text to one private
 * helper, which fetches the value through GetInt at the time of the call. Nothing is cached in
 * members here, so a getter called after a new read sees the new values.
 */
#pragma once
#include <cstdint>

#include "network/StructBase.h"

namespace client {

// A creature's combat values: 31 signed values, then a 48-byte extension block
// the client carries without reading. The character window shows the bounds;
// the HUD picks the attack value of the player's job (DC warrior, MC wizard,
// SC taoist).
class stARpgAbility : public StructBase {
public:
    stARpgAbility();

    // The text must match a name registered in the constructor exactly; the compiler does not
    // check it, so a misspelt name would show up at run time.
    int32_t nMaxHP() const { return value("nMaxHP"); }
    int32_t nMaxMP() const { return value("nMaxMP"); }
    int32_t nMaxDC() const { return value("nMaxDC"); }
    int32_t nMinDC() const { return value("nMinDC"); }
    int32_t nMaxMC() const { return value("nMaxMC"); }
    int32_t nMinMC() const { return value("nMinMC"); }
    int32_t nMaxSC() const { return value("nMaxSC"); }
    int32_t nMinSC() const { return value("nMinSC"); }
    int32_t nMaxAC() const { return value("nMaxAC"); }
    int32_t nMinAC() const { return value("nMinAC"); }
    int32_t nMaxMAC() const { return value("nMaxMAC"); }
    int32_t nMinMAC() const { return value("nMinMAC"); }
    int32_t nHit() const { return value("nHit"); }
    int32_t nJuck() const { return value("nJuck"); }
    int32_t nRestoreHp() const { return value("nRestoreHp"); }
    int32_t nRestoreMp() const { return value("nRestoreMp"); }
    int32_t nLucky() const { return value("nLucky"); }
    int32_t nCurse() const { return value("nCurse"); }
    int32_t nAtkSpeed() const { return value("nAtkSpeed"); }
    int32_t nAtkVampire() const { return value("nAtkVampire"); }
    int32_t nAtkVamMp() const { return value("nAtkVamMp"); }
    int32_t nCrit() const { return value("nCrit"); }
    int32_t nCritResi() const { return value("nCritResi"); }
    int32_t nAtkCrit() const { return value("nAtkCrit"); }
    int32_t nToughness() const { return value("nToughness"); }
    int32_t nPenetrating() const { return value("nPenetrating"); }
    int32_t nReduceInjuries() const { return value("nReduceInjuries"); }
    int32_t nRebound() const { return value("nRebound"); }
    int32_t nDcRate() const { return value("nDcRate"); }
    int32_t nMcRate() const { return value("nMcRate"); }
    int32_t nScRate() const { return value("nScRate"); }

private:
    // Brings the result of GetInt to a signed 32-bit number, so the getters share one place for
    // the lookup and the conversion.
    int32_t value(const char* name) const { return static_cast<int32_t>(GetInt(name)); }
};

} // namespace client
