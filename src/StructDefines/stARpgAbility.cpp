/*
 * Registers the layout of the combat value record: a run of TYPE_INT fields and then one
 * fixed-size block. The texts given here are also the keys that the getters of the class pass to
 * GetInt, so a name changed here must be changed there as well.
 */
#include "StructDefines/stARpgAbility.h"

namespace client {

stARpgAbility::stARpgAbility()
{
    AddProperty("nMaxHP", TYPE_INT);
    AddProperty("nMaxMP", TYPE_INT);
    // From here to nMinMAC the fields come in pairs, with the maximum before the minimum.
    AddProperty("nMaxDC", TYPE_INT);
    AddProperty("nMinDC", TYPE_INT);
    AddProperty("nMaxMC", TYPE_INT);
    AddProperty("nMinMC", TYPE_INT);
    AddProperty("nMaxSC", TYPE_INT);
    AddProperty("nMinSC", TYPE_INT);
    AddProperty("nMaxAC", TYPE_INT);
    AddProperty("nMinAC", TYPE_INT);
    AddProperty("nMaxMAC", TYPE_INT);
    AddProperty("nMinMAC", TYPE_INT);
    AddProperty("nHit", TYPE_INT);
    AddProperty("nJuck", TYPE_INT);
    AddProperty("nRestoreHp", TYPE_INT);
    AddProperty("nRestoreMp", TYPE_INT);
    AddProperty("nLucky", TYPE_INT);
    AddProperty("nCurse", TYPE_INT);
    AddProperty("nAtkSpeed", TYPE_INT);
    AddProperty("nAtkVampire", TYPE_INT);
    AddProperty("nAtkVamMp", TYPE_INT);
    AddProperty("nCrit", TYPE_INT);
    AddProperty("nCritResi", TYPE_INT);
    AddProperty("nAtkCrit", TYPE_INT);
    AddProperty("nToughness", TYPE_INT);
    AddProperty("nPenetrating", TYPE_INT);
    AddProperty("nReduceInjuries", TYPE_INT);
    AddProperty("nRebound", TYPE_INT);
    AddProperty("nDcRate", TYPE_INT);
    AddProperty("nMcRate", TYPE_INT);
    AddProperty("nScRate", TYPE_INT);
    AddProperty("ExtensionProperty", TYPE_BYTES, 48);
}

} // namespace client
