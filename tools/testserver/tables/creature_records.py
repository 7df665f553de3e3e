"""Wire records that several world messages share (no message head).

Declared from the protocol's description of the records, field by field in
wire order. The held form of NewCreatureFeature is the record the client keeps;
on the wire a message carries only the fields its mask selects, in the compact
encoding of MASKED_FEATURE below.
"""

# Bit i of an appearance mask selects the i-th field; a selected text goes on
# the wire as one unsigned length byte and that many bytes of GB2312.
MASKED_FEATURE = "NewCreatureFeature"


def register(reg):
    reg.record("stARpgAbility", [
        ("nMaxHP", "i32"), ("nMaxMP", "i32"),
        ("nMaxDC", "i32"), ("nMinDC", "i32"),
        ("nMaxMC", "i32"), ("nMinMC", "i32"),
        ("nMaxSC", "i32"), ("nMinSC", "i32"),
        ("nMaxAC", "i32"), ("nMinAC", "i32"),
        ("nMaxMAC", "i32"), ("nMinMAC", "i32"),
        ("nHit", "i32"), ("nJuck", "i32"),
        ("nRestoreHp", "i32"), ("nRestoreMp", "i32"),
        ("nLucky", "i32"), ("nCurse", "i32"),
        ("nAtkSpeed", "i32"), ("nAtkVampire", "i32"), ("nAtkVamMp", "i32"),
        ("nCrit", "i32"), ("nCritResi", "i32"), ("nAtkCrit", "i32"),
        ("nToughness", "i32"), ("nPenetrating", "i32"),
        ("nReduceInjuries", "i32"), ("nRebound", "i32"),
        ("nDcRate", "i32"), ("nMcRate", "i32"), ("nScRate", "i32"),
        ("ExtensionProperty", "bytes", 48),
    ])
    reg.record("stSimpleFeature", [
        ("sex", "i8"),
        ("job", "i8"),
        ("hair", "i8"),
        ("dwFaceId", "u32"),
        ("weapon", "u32"),
        ("dress", "u32"),
    ])
    reg.record("stCretFeature", [
        ("btCretType", "i8"),
        ("queststate", "i8"),
        ("namecolorstate", "u32"),
        ("wNowKilling", "u32"),
        ("dwCretTypeId", "i32"),
        ("dwMonsterFeatureId", "i32"),
        ("dwMonsterAudioId", "u32"),
        ("btMonsterCamp", "i8"),
        ("btGroupId", "u32"),
        ("btGroupMaster", "i8"),
        ("dwClanId", "u32"),
        ("btClanMaster", "i8"),
        ("Feature", "record", "stSimpleFeature"),
        ("nTitleId", "i32"),
        ("btBattleCamp", "i8"),
        ("dwLightEffect", "u32"),
        ("n_bo_AllFeature", "u32"),
        ("colortype", "i8"),
        ("btGmLv", "i8"),
        ("dwVip", "u32"),
        ("dwShenJia", "u32"),
        ("dwFaBao", "u32"),
        ("dwRidePet", "u32"),
        ("btIsFriend", "i8"),
        ("dwMasterTmpID", "u32"),
        ("dwWeaponShineID", "u32"),
        ("nLevel", "i32"),
        ("gongxuntile", "i32"),
        ("longequiplvl", "i32"),
        ("godequiplvl", "i32"),
        ("TopId", "i32"),
        ("dwMinGuildId", "u32"),
        ("btMinGuildMaster", "i8"),
    ])
    reg.record("NewFeatureCretType", [
        ("btCretType", "i8"),
        ("dwCretTypeId", "i32"),
    ])
    # In bit order: bit 0 is dwpkSword, bit 26 lifestate; bits 27 to 31 select nothing.
    reg.record(MASKED_FEATURE, [
        ("dwpkSword", "u32"),
        ("dwGroupId", "u32"),
        ("btGroupMaster", "i8"),
        ("dwClanId", "u32"),
        ("btClanMaster", "i8"),
        ("btBattleCamp", "i8"),
        ("n_bo_AllFeature", "u32"),
        ("btGmLv", "i8"),
        ("dwVip", "u32"),
        ("dwShenJia", "u32"),
        ("dwFaBao", "u32"),
        ("dwRidePet", "u32"),
        ("gongxuntile", "i32"),
        ("nShengZhuangLv", "i32"),
        ("nShenZhuanglv", "i32"),
        ("shuxingtitle", "i32"),
        ("dwMinGuildId", "u32"),
        ("btMinGuildMaster", "i8"),
        ("job", "i8"),
        ("sex", "i8"),
        ("weapon", "u32"),
        ("dress", "u32"),
        ("CretType", "record", "NewFeatureCretType"),
        ("dwMasterTmpID", "u32"),
        ("szShowName", "text", 48),
        ("nLevel", "i32"),
        ("lifestate", "i8"),
    ])
    reg.record("stCretLocation", [
        ("mapid", "i32"),
        ("ncurx", "i16"),
        ("ncury", "i16"),
        ("ncurz", "i16"),
    ])
    reg.record("stCretFeatureEXItem", [
        ("dwbaseId", "u32"),
        ("dwCount", "u32"),
        ("dwTmpTime", "u32"),
    ])
    reg.record("stShortCuts", [
        ("i64Id", "i64"),
        ("emShortCuts", "i32"),
        ("btShortCuts", "i8"),
        ("btRow", "i8"),
        ("btCol", "i8"),
        ("btPlan", "i8"),
    ])
