/*
 * Reads a player's fixed part, then hands the rest of the bytes to NewCreatureFeature for the
 * appearance.
 */
#include "MsgDefines/AvaterstMapCreatePlayer.h"

namespace client {

AvaterstMapCreatePlayer::AvaterstMapCreatePlayer(ReadData data)
{
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nMaxHp", TYPE_INT);
    AddProperty("nNowMp", TYPE_INT);
    AddProperty("nMaxMp", TYPE_INT);
    AddProperty("nNeigongmax", TYPE_INT);
    AddProperty("nNeigongnum", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("mask", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int AvaterstMapCreatePlayer::read(ReadData data)
{
    // The fixed fields must be filled first: the tail reader gets this message and starts at `n`.
    // Without data, `feature` stays as it was.
    const int n = Struct::read(data);
    if (!data) return n;
    return NewCreatureFeature::readMessageTail(feature, *this, *data, n);
}

void AvaterstMapCreatePlayer::Clear()
{
    Struct::Clear();
    feature.Clear();
}

} // namespace client
