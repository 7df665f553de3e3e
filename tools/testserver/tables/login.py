"""The login road: the login server's and the game server's messages of
command group 1, and the ban, server change, map entry, stage ready, forced
logout, premium currency and client error report of group 2.

Fields after the two number bytes, in wire order, from the protocol's tables
(which count offsets from the record start: the first field below sits at
offset 8 there). Ports are unsigned 16-bit numbers.

The login request 259 comes in two forms of one number (account login, 222
bytes, and channel login, 2857 bytes); a number has one table here, so 259 is
left undeclared and tests read its bytes by offset from the record's body_hex.
"""


def register(reg):
    reg.record("stSelectPlayerInfo", [
        ("szName", "text", 48),
        ("nlevel", "i32"),
        ("mapid", "i16"),
        ("cloneid", "i16"),
        ("homemapid", "i16"),
        ("conid", "i16"),
        ("countryId", "i8"),
        ("ngmlvl", "i8"),
        ("Feature", "record", "stSimpleFeature"),
        ("dwUserOnlyId", "bytes", 8),
        ("btisdel", "bool"),
        ("posdeltime", "i32"),
        ("lastlogintime", "i32"),
        ("remaindeltime", "i32"),
        ("lastloginip", "bytes", 4),
    ])
    reg.message(257, "PreLoginEncoder", [
        ("dwCheckCode", "i32"),
        ("fclientver", "f32"),
    ])
    reg.message(258, "PreAuthDecoder", [
        ("fsvrver", "f32"),
        ("passkey", "bytes", 8),
        ("encodetype", "i32"),
        ("m_key", "bytes", 16),
    ])
    reg.message(260, "stUserLoginRet", [
        ("nErrorCode", "i32"),
        ("loginsvr_id_type", "i32"),
        ("fsvrver", "f32"),
        ("nSvrZoneid", "i16"),
        ("nSvrIndex", "i16"),
        ("nFaction", "i16"),
        ("nCountry", "i16"),
        ("LastPlayer", "i32"),
        ("Playercount", "i32"),
        ("roles", "records", "stSelectPlayerInfo", "Playercount"),
    ])
    reg.message(261, "AvaterLoginEncoder", [
        ("loginsvr_id_type", "i32"),
        ("tokencheck", "i32"),
        ("ip_type", "u8"),
        ("fclientver", "f32"),
        ("logintoken", "bytes", 24),
        ("gamesvr_id_type", "i32"),
        ("btReloginType", "i8"),
        ("szAccount", "text", 48),
        ("szPlayerName", "text", 48),
        ("szJxSubPlatformName", "text", 48),
        ("szMac", "text", 48),
        ("dwUserOnlyId", "bytes", 8),
        ("btmapsubline", "i8"),
        ("dwTrueZoneid", "u32"),
        ("szUserExtendJson", "text", 2048),
    ])
    reg.message(262, "stUserReLoginRet", [
        ("nErrorCode", "i32"),
        ("fsvrver", "f32"),
        ("nSvrZoneid", "i16"),
        ("nSvrIndex", "i16"),
        ("nFaction", "i16"),
        ("nCountry", "i16"),
        ("encodetype", "i32"),
        ("m_key", "bytes", 16),
    ])
    reg.message(263, "SelectAvaterEncoder", [
        ("nselectidx", "i32"),
        ("szName", "text", 48),
        ("btmapsubline", "i8"),
    ])
    reg.message(264, "SelectAvaterDecoder", [
        ("nErrorCode", "i32"),
        ("szName", "text", 48),
        ("ip", "bytes", 4),
        ("port", "u16"),
        ("mapid", "i32"),
        ("gamesvr_id_type", "i32"),
        ("dwUserOnlyId", "bytes", 8),
        ("btmapsubline", "i8"),
        ("szVJRip", "text", 260),
    ])
    reg.message(265, "UserTokenDeocder", [
        ("tokencheck", "i32"),
        ("logintoken", "bytes", 24),
    ])
    reg.message(300, "LoginCreateCharacterEncoder", [
        ("szCountry", "text", 48),
        ("szAccount", "text", 48),
        ("playerinfo", "record", "stSelectPlayerInfo"),
    ])
    reg.message(301, "LoginCreateCharacterDecoder", [
        ("errorcode", "i8"),
        ("szPlayerName", "text", 48),
        ("szAccount", "text", 48),
        ("dwUserOnlyId", "bytes", 8),
    ])
    reg.message(304, "stUpdateUserListDecoder", [
        ("nCurrSelPlayer", "i32"),
        ("nCount", "i32"),
        ("roles", "records", "stSelectPlayerInfo", "nCount"),
    ])
    reg.message(513, "InitGameStageDecoder", [
        ("location", "record", "stCretLocation"),
        ("dwTmpId", "i32"),
        ("dwMapFileID", "u32"),
        ("szName", "text", 48),
        ("szMapFileName", "text", 48),
        ("dir", "i8"),
        ("light", "i8"),
        ("country", "i8"),
        ("factionid", "i8"),
        ("minimapidx", "i32"),
        ("szMapName", "text", 48),
        ("mapsublineid", "i8"),
        ("lifestate", "i8"),
        ("dwPlayerCreateTime", "u32"),
    ])
    reg.message(517, "LoginBanPlayer", [
        ("dwBanTime", "u32"),
    ])
    # Both directions, no fields.
    reg.message(521, "AvaterStageReadyEncoder", [])
    reg.message(522, "stChangeGameSvrCmd", [
        ("ip", "bytes", 4),
        ("port", "u16"),
        ("mapid", "u32"),
        ("gamesvr_id_type", "u32"),
        ("changesvr_type", "i8"),
        ("btmapsubline", "i8"),
        ("dwTrueZoneid", "u32"),
        ("szVJRip", "text", 260),
        ("szAccount", "text", 48),
        ("szName", "text", 48),
    ])
    reg.message(587, "AvatarstForceOffline", [])
    reg.message(600, "OriginalCoinChangeDecoder", [
        ("dwZhuGold", "i32"),
        ("nChanged", "i32"),
    ])
    reg.message(601, "OriginalBindCoinChangeDecoder", [
        ("dwGiftZhuGold", "i32"),
        ("nChanged", "i32"),
    ])
    reg.message(759, "stClientErrorMsg", [
        ("szErrorType", "text", 50),
        ("nSize", "u32"),
        ("str", "tailtext", "nSize"),
    ])
