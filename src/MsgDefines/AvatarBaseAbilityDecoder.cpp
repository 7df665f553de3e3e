/*
 * Registers the fixed run of base values and fills them from the data in one read, with no tail or
 * nested record.
 */
#include "MsgDefines/AvatarBaseAbilityDecoder.h"

namespace client {

AvatarBaseAbilityDecoder::AvatarBaseAbilityDecoder(ReadData data)
{
    AddProperty("dwLevel", TYPE_INT);
    AddProperty("i64NowExp", TYPE_INT64);
    AddProperty("i64MaxExp", TYPE_INT64);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nNowMp", TYPE_INT);
    // Signed, unlike the saved, bound and other gold fields after it, which are TYPE_DWORD.
    AddProperty("dwGold", TYPE_INT);
    AddProperty("dwSavedGold", TYPE_DWORD);
    AddProperty("dwBindGold", TYPE_DWORD);
    AddProperty("dwZhuGold", TYPE_DWORD);
    AddProperty("dwGiftsGold", TYPE_DWORD);
    AddProperty("dwJiFenGold", TYPE_DWORD);
    AddProperty("dwAchiPoint", TYPE_DWORD);
    AddProperty("i64NowSpirit", TYPE_INT64);
    AddProperty("wNowSoulDevil", TYPE_WORD);
    AddProperty("wNowKilling", TYPE_WORD);
    AddProperty("btPkModel", TYPE_BYTE);
    AddProperty("dwHonorNum", TYPE_DWORD);
    AddProperty("dwGuildDedication", TYPE_DWORD);
    AddProperty("dwExperience", TYPE_DWORD);
    AddProperty("btStorageCount", TYPE_BYTE);
    AddProperty("i64Fame", TYPE_INT64);
    AddProperty("i64TotalFame", TYPE_INT64);
    AddProperty("i64Diamond", TYPE_INT64);
    AddProperty("nNeigongMax", TYPE_INT);
    AddProperty("nNeigongnum", TYPE_INT);
    // The type argument decides how the field is stored, not the name's prefix: this one is
    // unsigned although it starts with `n`.
    AddProperty("nFight", TYPE_DWORD);
    AddProperty("dwBindRmb", TYPE_DWORD);
    read(data);
}

} // namespace client
