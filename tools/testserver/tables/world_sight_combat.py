"""World messages of command group 2: sight, movement, magic and combat.

Fields after the two number bytes, in wire order. Messages 572 to 575 end in a
masked appearance: the fields of NewCreatureFeature that their mask selects.
"""


def _masked_tail():
    # mask and nCount stand before the tail; both are filled in from the
    # appearance values given unless a scenario sets them.
    return [("mask", "u32"), ("nCount", "i32"),
            ("feature", "masked", "NewCreatureFeature", "mask", "nCount")]


def register(reg):
    reg.message(514, "AvaterInSightCreationDecoder", [
        ("location", "record", "stCretLocation"),
        ("dwTmpId", "i32"),
        ("szExtShowName", "text", 48),
        ("szShowName", "text", 48),
        ("lifestate", "i8"),
        ("lvl", "i32"),
        ("nNowHp", "i32"),
        ("nMaxHp", "i32"),
        ("nNowMp", "i32"),
        ("nMaxMp", "i32"),
        ("nMaxNG", "i32"),
        ("nNowNG", "i32"),
        ("btDir", "i8"),
        ("feature", "record", "stCretFeature"),
        ("bCreate", "bool"),
    ])
    reg.message(515, "AvaterInSightDecreationDecoder", [
        ("dwTmpId", "i32"),
        ("removetype", "i8"),
        ("btCretType", "i8"),
    ])
    reg.message(516, "stCretFeatureEx", [
        ("dwTmpId", "u32"),
        ("dwCount", "u32"),
        ("FeatureExArr", "records", "stCretFeatureEXItem", "dwCount"),
    ])
    reg.message(542, "AvaterMoveEncoder", [
        ("dir", "i8"),
        ("btsetp", "i8"),
        ("ncurx", "i16"),
        ("ncury", "i16"),
        ("ncurz", "i16"),
        ("ncura", "u32"),
        ("movetype", "i8"),
    ])
    reg.message(543, "AvaterMoveDecoder", [
        ("location", "record", "stCretLocation"),
        ("dwTmpId", "i32"),
        ("dir", "i8"),
        ("light", "i8"),
        ("moveerrorcode", "i8"),
        ("btmovesetp", "i8"),
        ("btMoveType", "i8"),
    ])
    reg.message(545, "AvatarMapMoveDecoder", [
        ("dwTmpId", "u32"),
        ("spacemovetype", "i8"),
        ("dir", "i8"),
        ("ncurx", "i16"),
        ("ncury", "i16"),
        ("ncurz", "i16"),
    ])
    reg.message(552, "AvaterIconDecoder", [
        ("dwTmpId", "i32"),
        ("crettype", "i8"),
        ("feature", "record", "stCretFeature"),
    ])
    reg.message(562, "AvatorMagicEncoder", [
        ("dwTempId", "i32"),
        ("nMagicId", "i32"),
        ("nHitMagicId", "i32"),
        ("dwTargetId", "i32"),
        ("nX", "i16"),
        ("nY", "i16"),
    ])
    reg.message(563, "AvatorMagicDecoder", [
        ("dwTempId", "i32"),
        ("nX", "i16"),
        ("nY", "i16"),
        ("nZ", "i16"),
        ("btFightCmdType", "i8"),
        ("btAtomType", "i8"),
        ("btDirect", "i8"),
        ("nMagicId", "i32"),
        ("btMagicLvl", "i8"),
        ("btErrorCode", "i8"),
    ])
    reg.message(564, "LifeOrMagicChangeDecoder", [
        ("dwtempid", "i32"),
        ("nNowHP", "i32"),
        ("nMaxHP", "i32"),
        ("nNowMP", "i32"),
        ("nMaxMP", "i32"),
        ("btIsInFight", "i8"),
        ("nChangeHP", "i32"),
        ("nChangeMP", "i32"),
    ])
    reg.message(572, "AvaterstMapCreateMonster", [
        ("dwTmpId", "u32"),
        ("ncurx", "i16"),
        ("ncury", "i16"),
        ("nNowHp", "i32"),
        ("nMaxHp", "i32"),
        ("btDir", "i8"),
        ("bCreate", "bool"),
    ] + _masked_tail())
    reg.message(573, "AvaterstMapCreatePlayer", [
        ("dwTmpId", "u32"),
        ("ncurx", "i16"),
        ("ncury", "i16"),
        ("nNowHp", "i32"),
        ("nMaxHp", "i32"),
        ("nNowMp", "i32"),
        ("nMaxMp", "i32"),
        ("nNeigongmax", "i32"),
        ("nNeigongnum", "i32"),
        ("btDir", "i8"),
    ] + _masked_tail())
    reg.message(574, "stMapCreatePet", [
        ("dwTmpId", "u32"),
        ("ncurx", "i16"),
        ("ncury", "i16"),
        ("szMasterName", "text", 48),
        ("nNowHp", "i32"),
        ("nMaxHp", "i32"),
        ("btDir", "i8"),
        ("bCreate", "bool"),
    ] + _masked_tail())
    reg.message(575, "stNewCreatureChangeFeature", [
        ("dwTmpId", "u32"),
        ("crettype", "i8"),
    ] + _masked_tail())
    reg.message(582, "CretLifestateChangeDecoder", [
        ("dwTempID", "i32"),
        ("change_type", "i8"),
        ("curLifeState", "i8"),
        ("btIsInFight", "i8"),
    ])
    reg.message(662, "AvatorSpellDecoder", [
        ("dwTempId", "i32"),
        ("dwTargetId", "i32"),
        ("btDir", "i8"),
        ("nX", "i32"),
        ("nY", "i32"),
        ("nMagicId", "i32"),
        ("dwActionTick", "i32"),
    ])
    reg.message(663, "AvaterBeatenDecoder", [
        ("dwTmpId", "i32"),
        ("dwAcTmpID", "i32"),
        ("nSumScore", "i32"),
        ("npower", "i32"),
        ("nDamageType", "i32"),
        ("nHp", "i32"),
        ("nMaxhp", "i32"),
        ("btFightCmdType", "i8"),
        ("btAtomType", "i8"),
        ("wdMagicID", "i32"),
    ])
    reg.message(664, "AvatorNextHitEffectDecoder", [
        ("dwMagicID", "i32"),
        ("btBuffOrAction", "i8"),
        ("dwTime", "u32"),
        ("btLevel", "i8"),
        ("nValue", "i32"),
    ])
    reg.message(670, "MapMagicEventAdd", [
        ("dwId", "i32"),
        ("dwTmpId", "i32"),
        ("wX", "i16"),
        ("wY", "i16"),
        ("dwTime", "i32"),
    ])
    reg.message(671, "MapMagicEventDel", [
        ("dwId", "i32"),
        ("dwTmpId", "i32"),
        ("wX", "i16"),
        ("wY", "i16"),
    ])
    reg.message(676, "AvatarSpellChangeDecoder", [
        ("dwTempId", "i32"),
        ("nChangeMp", "i32"),
        ("nMp", "i32"),
        ("nMaxMp", "i32"),
        ("boShow", "bool"),
    ])
    reg.message(679, "stCretPkModelEnDecoder", [
        ("btPkModel", "i8"),
    ])
    reg.message(683, "stCretSafeZoneTypeDecoder", [
        ("btSafeZoneType", "u32"),
    ])
    reg.message(685, "stCretPetDie", [
        ("btLife", "i8"),
        ("dwPetBaseId", "u32"),
    ])
