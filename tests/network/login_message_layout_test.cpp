// Every message of the login road and of the keep-alive against the
// protocol's field tables: number, whole record size, `_size`, and each
// field's name, type code, offset and width in wire order. Offsets count from
// the start of the record (the head takes bytes 0 to 7).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ui/login/MsgDef/AvatarstForceOffline.h"
#include "ui/login/MsgDef/AvaterLoginEncoder.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/MsgDef/HeartbeatCheckDecoder.h"
#include "ui/login/MsgDef/HeartbeatCheckEncoder.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/login/MsgDef/LoginBanPlayer.h"
#include "ui/login/MsgDef/LoginCreateCharacterDecoder.h"
#include "ui/login/MsgDef/LoginCreateCharacterEncoder.h"
#include "ui/login/MsgDef/NormalUserLogin.h"
#include "ui/login/MsgDef/OriginalBindCoinChangeDecoder.h"
#include "ui/login/MsgDef/OriginalCoinChangeDecoder.h"
#include "ui/login/MsgDef/PreAuthDecoder.h"
#include "ui/login/MsgDef/PreLoginEncoder.h"
#include "ui/login/MsgDef/SelectAvaterDecoder.h"
#include "ui/login/MsgDef/SelectAvaterEncoder.h"
#include "ui/login/MsgDef/TradeUserLogin.h"
#include "ui/login/MsgDef/UserTokenDeocder.h"
#include "ui/login/MsgDef/stChangeGameSvrCmd.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "ui/login/MsgDef/stCretPing.h"
#include "ui/login/MsgDef/stSelectPlayerInfo.h"
#include "ui/login/MsgDef/stTradeInfoexCmd.h"
#include "ui/login/MsgDef/stUpdateUserListDecoder.h"
#include "ui/login/MsgDef/stUserLoginRet.h"
#include "ui/login/MsgDef/stUserReLoginRet.h"

using namespace client;

namespace {

// One row of the expected table. The parameterized test builds the record with `make` and compares
// it with the other members.
struct Layout {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    std::string name;
    int number;        // 0: a plain record without head
    bool setsNumber;   // the constructor sets cmd (messages the client sends)
    // Bytes of the whole record, including the 8 of the head where there is one. For a message
    // with a variable part this is the fixed part alone: stUserLoginRet has 36 bytes before its
    // role records.
    int size;
    // "offset name type width" lines, in wire order
    const char* fields;
    // A factory instead of a finished record: rows get copied, which a unique_ptr member would
    // forbid, and each test gets a fresh record straight from its constructor.
    std::function<std::unique_ptr<StructBase>()> make;
};

// T must have a constructor without arguments and derive from StructBase, as the unique_ptr is
// converted to the base type on return.
template <class T>
std::function<std::unique_ptr<StructBase>()> maker()
{
    return [] { return std::make_unique<T>(); };
}

// Builds the table on the first call, so it does not depend on the order in which static objects
// of different source files are set up.
const std::vector<Layout>& layouts()
{
    // In each row a field starts where the one before it ends, without gaps, and the last one ends
    // at the record size. In the first row dwCheckCode takes bytes 8 to 11 and fclientver 12 to
    // 15, which makes 16. Changing one width therefore moves all later offsets and the size. Some
    // numbers occur twice: 259 has two login forms that agree up to offset 200, and 65534 has the
    // same fields in both directions.
    static const std::vector<Layout> all = {
        {"PreLoginEncoder", 257, true, 16, "8 dwCheckCode 6 4|12 fclientver 9 4", maker<PreLoginEncoder>()},
        {"PreAuthDecoder", 258, false, 40, "8 fsvrver 9 4|12 passkey 11 8|20 encodetype 6 4|24 m_key 11 16",
         maker<PreAuthDecoder>()},
        {"NormalUserLogin", 259, true, 222,
         "8 queryhistory 1 1|9 tokenlogin 1 1|10 force_login 1 1|11 reserva3 1 1|12 ip_type 1 1|"
         "13 fclientver 9 4|17 szMac 8 48|65 szAccount 8 48|113 szAccountDis 8 16|129 szADUrl 8 64|"
         "193 dwZoneid 12 4|197 dwTrueZoneid 12 4|201 szPassMd5 11 16|217 dwPassCrc32 6 4|221 isSaveEncodePass 3 1",
         maker<NormalUserLogin>()},
        {"TradeUserLogin", 259, true, 2857,
         "8 queryhistory 1 1|9 tokenlogin 1 1|10 force_login 1 1|11 reserva3 1 1|12 ip_type 1 1|"
         "13 fclientver 9 4|17 szMac 8 48|65 szAccount 8 48|113 szAccountDis 8 16|129 szADUrl 8 64|"
         "193 dwZoneid 12 4|197 dwTrueZoneid 12 4|201 dwTradeID 12 4|205 tokencheck 12 4|209 checkParam1 8 48|"
         "257 szPassMd5Str 8 48|305 checkParam2 8 48|353 paytoken 8 256|609 nplatform 6 4|613 nZoneId 6 4|"
         "617 ClientVersion 8 48|665 Jxinvkey 8 48|713 Jxitime 8 48|761 Jxiopenid 8 48|809 szCustomData 8 2048",
         maker<TradeUserLogin>()},
        {"stUserLoginRet", 260, false, 36,
         "8 nErrorCode 6 4|12 loginsvr_id_type 6 4|16 fsvrver 9 4|20 nSvrZoneid 4 2|22 nSvrIndex 4 2|"
         "24 nFaction 4 2|26 nCountry 4 2|28 LastPlayer 6 4|32 Playercount 6 4",
         maker<stUserLoginRet>()},
        {"stSelectPlayerInfo", 0, false, 102,
         "0 szName 8 48|48 nlevel 6 4|52 mapid 4 2|54 cloneid 4 2|56 homemapid 4 2|58 conid 4 2|"
         "60 countryId 1 1|61 ngmlvl 1 1|62 Feature 11 15|77 dwUserOnlyId 11 8|85 btisdel 3 1|"
         "86 posdeltime 6 4|90 lastlogintime 6 4|94 remaindeltime 6 4|98 lastloginip 11 4",
         maker<stSelectPlayerInfo>()},
        {"AvaterLoginEncoder", 261, true, 2303,
         "8 loginsvr_id_type 6 4|12 tokencheck 6 4|16 ip_type 1 1|17 fclientver 9 4|21 logintoken 11 24|"
         "45 gamesvr_id_type 6 4|49 btReloginType 1 1|50 szAccount 8 48|98 szPlayerName 8 48|"
         "146 szJxSubPlatformName 8 48|194 szMac 8 48|242 dwUserOnlyId 11 8|250 btmapsubline 1 1|"
         "251 dwTrueZoneid 12 4|255 szUserExtendJson 8 2048",
         maker<AvaterLoginEncoder>()},
        {"stUserReLoginRet", 262, false, 44,
         "8 nErrorCode 6 4|12 fsvrver 9 4|16 nSvrZoneid 4 2|18 nSvrIndex 4 2|20 nFaction 4 2|22 nCountry 4 2|"
         "24 encodetype 6 4|28 m_key 11 16",
         maker<stUserReLoginRet>()},
        {"SelectAvaterEncoder", 263, true, 61, "8 nselectidx 6 4|12 szName 8 48|60 btmapsubline 1 1",
         maker<SelectAvaterEncoder>()},
        {"SelectAvaterDecoder", 264, false, 343,
         "8 nErrorCode 6 4|12 szName 8 48|60 ip 11 4|64 port 4 2|66 mapid 6 4|70 gamesvr_id_type 6 4|"
         "74 dwUserOnlyId 11 8|82 btmapsubline 1 1|83 szVJRip 8 260",
         maker<SelectAvaterDecoder>()},
        {"UserTokenDeocder", 265, false, 36, "8 tokencheck 6 4|12 logintoken 11 24", maker<UserTokenDeocder>()},
        {"stTradeInfoexCmd", 276, false, 136, "8 szadchannelsid 8 128", maker<stTradeInfoexCmd>()},
        {"stCretPing", 286, true, 9, "8 boAct 3 1", maker<stCretPing>()},
        {"LoginCreateCharacterEncoder", 300, true, 206, "8 szCountry 8 48|56 szAccount 8 48|104 playerinfo 11 102",
         maker<LoginCreateCharacterEncoder>()},
        {"LoginCreateCharacterDecoder", 301, false, 113,
         "8 errorcode 1 1|9 szPlayerName 8 48|57 szAccount 8 48|105 dwUserOnlyId 11 8",
         maker<LoginCreateCharacterDecoder>()},
        {"stUpdateUserListDecoder", 304, false, 16, "8 nCurrSelPlayer 6 4|12 nCount 6 4",
         maker<stUpdateUserListDecoder>()},
        {"InitGameStageDecoder", 513, false, 184,
         "8 location 11 10|18 dwTmpId 6 4|22 dwMapFileID 12 4|26 szName 8 48|74 szMapFileName 8 48|122 dir 1 1|"
         "123 light 1 1|124 country 1 1|125 factionid 1 1|126 minimapidx 6 4|130 szMapName 8 48|"
         "178 mapsublineid 1 1|179 lifestate 1 1|180 dwPlayerCreateTime 12 4",
         maker<InitGameStageDecoder>()},
        {"LoginBanPlayer", 517, false, 12, "8 dwBanTime 12 4", maker<LoginBanPlayer>()},
        {"AvaterStageReadyEncoder", 521, true, 8, "", maker<AvaterStageReadyEncoder>()},
        {"stChangeGameSvrCmd", 522, false, 384,
         "8 ip 11 4|12 port 4 2|14 mapid 12 4|18 gamesvr_id_type 12 4|22 changesvr_type 1 1|23 btmapsubline 1 1|"
         "24 dwTrueZoneid 12 4|28 szVJRip 8 260|288 szAccount 8 48|336 szName 8 48",
         maker<stChangeGameSvrCmd>()},
        {"AvatarstForceOffline", 587, false, 8, "", maker<AvatarstForceOffline>()},
        {"OriginalCoinChangeDecoder", 600, false, 16, "8 dwZhuGold 6 4|12 nChanged 6 4",
         maker<OriginalCoinChangeDecoder>()},
        {"OriginalBindCoinChangeDecoder", 601, false, 16, "8 dwGiftZhuGold 6 4|12 nChanged 6 4",
         maker<OriginalBindCoinChangeDecoder>()},
        {"stClientErrorMsg", 759, true, 62, "8 szErrorType 8 50|58 nSize 12 4", maker<stClientErrorMsg>()},
        {"HeartbeatCheckDecoder", 65534, false, 10, "8 isneedACK 1 1|9 checknum 1 1", maker<HeartbeatCheckDecoder>()},
        {"HeartbeatCheckEncoder", 65534, true, 10, "8 isneedACK 1 1|9 checknum 1 1", maker<HeartbeatCheckEncoder>()},
    };
    return all;
}

// One field of a row after parsing, in the form the test compares with the record's own
// description.
struct Field {
    int offset;
    std::string name;
    // Compared apart from the width, because the width does not settle it: fields of 4 bytes occur
    // with the codes 6, 9, 11 and 12.
    int type;
    int width;
};

// Splits the row at '|' and each piece at white space, so "8 boAct 3 1" gives offset 8, name
// boAct, type 3 and width 1. Field names must not contain spaces.
std::vector<Field> parse(const char* text)
{
    std::vector<Field> out;
    std::stringstream all(text);
    // For a message without fields the first getline already fails, so the list stays empty and
    // the record must have no fields either.
    for (std::string line; std::getline(all, line, '|');) {
        std::stringstream one(line);
        Field f;
        // A piece that does not parse is left out. The list is then shorter than the record's, and
        // the comparison of the counts fails.
        if (one >> f.offset >> f.name >> f.type >> f.width) out.push_back(f);
    }
    return out;
}

class LoginMessageLayout : public ::testing::TestWithParam<Layout> {};

// Compares size, field order and each field's description first, then the parts that only messages
// with a head have.
TEST_P(LoginMessageLayout, MatchesTheWireTable)
{
    const Layout& l = GetParam();
    std::unique_ptr<StructBase> rec = l.make();
    EXPECT_EQ(rec->size(), l.size);
    const std::vector<Field> want = parse(l.fields);
    const std::vector<std::string>& order = rec->FieldOrder();
    // Must stop the test when the counts differ, since the loop indexes both lists with the same
    // i.
    ASSERT_EQ(order.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(order[i], want[i].name);
        // Looks the field up by its expected name, so the order list and the lookup by name are
        // both checked against the table.
        const stStructInfo* f = rec->FieldInfo(want[i].name);
        // Stops before the pointer is used; an unknown name ends this row's test only.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->nPosition, want[i].offset);
        EXPECT_EQ(f->nType, want[i].type);
        EXPECT_EQ(f->nLen, want[i].width);
    }
    // A plain record has neither `_size` nor a message number, so nothing is left to check.
    if (l.number == 0) return;
    // The factory returns the base type; reading the message number needs the derived Struct.
    auto* msg = dynamic_cast<Struct*>(rec.get());
    ASSERT_NE(msg, nullptr);
    // The length field does not count the first 6 bytes of the record: 222 bytes give 216.
    EXPECT_EQ(msg->GetInt("_size"), l.size - 6);
    // In the rows marked false the number is not compared, because the constructor is not expected
    // to set it.
    if (l.setsNumber) {
        EXPECT_EQ(msg->cmd(), l.number);
    }
}

// Without the name function the tests would be called by their index. The message number would not
// do as a name, since 259 and 65534 each stand in two rows.
INSTANTIATE_TEST_SUITE_P(All, LoginMessageLayout, ::testing::ValuesIn(layouts()),
                         [](const ::testing::TestParamInfo<Layout>& p) { return p.param.name; });

// Checks the constants of the classes themselves. This also covers some received messages, such as
// 264 and 522, whose number the table test does not compare.
TEST(LoginMessageNumbers, ValuesAreTheProtocolNumbers)
{
    EXPECT_EQ(PreLoginEncoder::value, 257);
    EXPECT_EQ(NormalUserLogin::value, 259);
    EXPECT_EQ(SelectAvaterDecoder::value, 264);
    EXPECT_EQ(stCretPing::value, 286);
    EXPECT_EQ(stChangeGameSvrCmd::value, 522);
    EXPECT_EQ(HeartbeatCheckDecoder::value, 65534);
}

} // namespace
