/*
 * Registers the layout of a full appearance and keeps the nested basic look in step with it. The
 * look exists twice: as raw bytes inside this record and as the separate member that read() fills
 * from those bytes. Reading and clearing therefore have to handle both copies.
 */
#include "StructDefines/stCretFeature.h"

#include "network/stStructInfo.h"

namespace client {

stCretFeature::stCretFeature()
{
    AddProperty("btCretType", TYPE_BYTE);
    AddProperty("queststate", TYPE_BYTE);
    AddProperty("namecolorstate", TYPE_DWORD);
    AddProperty("wNowKilling", TYPE_DWORD);
    AddProperty("dwCretTypeId", TYPE_INT);
    AddProperty("dwMonsterFeatureId", TYPE_INT);
    AddProperty("dwMonsterAudioId", TYPE_DWORD);
    AddProperty("btMonsterCamp", TYPE_BYTE);
    AddProperty("btGroupId", TYPE_DWORD);
    AddProperty("btGroupMaster", TYPE_BYTE);
    AddProperty("dwClanId", TYPE_DWORD);
    AddProperty("btClanMaster", TYPE_BYTE);
    // The size comes from the member itself, which is already constructed when this body runs, so
    // the slot fits the nested record.
    AddProperty("Feature", TYPE_BYTES, Feature.size());
    AddProperty("nTitleId", TYPE_INT);
    AddProperty("btBattleCamp", TYPE_BYTE);
    AddProperty("dwLightEffect", TYPE_DWORD);
    AddProperty("n_bo_AllFeature", TYPE_DWORD);
    AddProperty("colortype", TYPE_BYTE);
    AddProperty("btGmLv", TYPE_BYTE);
    AddProperty("dwVip", TYPE_DWORD);
    AddProperty("dwShenJia", TYPE_DWORD);
    AddProperty("dwFaBao", TYPE_DWORD);
    AddProperty("dwRidePet", TYPE_DWORD);
    AddProperty("btIsFriend", TYPE_BYTE);
    AddProperty("dwMasterTmpID", TYPE_DWORD);
    AddProperty("dwWeaponShineID", TYPE_DWORD);
    AddProperty("nLevel", TYPE_INT);
    AddProperty("gongxuntile", TYPE_INT);
    AddProperty("longequiplvl", TYPE_INT);
    AddProperty("godequiplvl", TYPE_INT);
    AddProperty("TopId", TYPE_INT);
    AddProperty("dwMinGuildId", TYPE_DWORD);
    AddProperty("btMinGuildMaster", TYPE_BYTE);
}

int stCretFeature::read(ReadData data)
{
    // The base read has to come first, since it fills the bytes that are sliced below. Without
    // data the member keeps what it held.
    const int n = StructBase::read(data);
    if (data) {
        const stStructInfo* slot = FieldInfo("Feature");
        Feature.read(ByteSpan(m_bytes).subspan(static_cast<size_t>(slot->nPosition), static_cast<size_t>(slot->nLen)));
    }
    return n;
}

void stCretFeature::Clear()
{
    StructBase::Clear();
    Feature.Clear();
}

} // namespace client
