// World messages end to end: the test server encodes a sequence of world
// messages from its own field tables and sends them in plain and compressed
// packets; the client's connection cuts them, the pump routes them, and the
// world message classes decode them field for field. The client answers with
// two messages of its own, which the server checks with its tables.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MsgDefines/ChatMessageEnDecoder.h"
#include "MsgDefines/WorldMessageCatalogue.h"
#include "MsgDefines/stCretFeatureEx.h"
#include "MsgDefines/stCretPkModelEnDecoder.h"
#include "MsgDefines/stTipMsg.h"
#include "MsgDefines/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvaterstMapCreatePlayer.h"
#include "MsgDefines/stMapCreatePet.h"
#include "MsgDefines/stNewCreatureChangeFeature.h"
#include "StructDefines/NewFeatureCretType.h"
#include "StructDefines/stSimpleFeature.h"
#include "TestServerRun.h"
#include "core/MsgProc.h"
#include "network/TcpSock.h"
#include "platform/Clock.h"
#include "platform/Poll.h"

using namespace client;
using nlohmann::json;

namespace {

// What the server sends: message number, fields by the server's table names,
// packet kind. Values are chosen so a field read from the wrong place shows.
struct Sent {
    // Besides choosing the decoder, the number decides in compareMessage whether a "feature" key
    // is a masked record (572 to 575) or an ordinary field.
    int number;
    json fields;
    // Selects only the packet form. The decoded values are expected to be the same either way, so
    // compareMessage never looks at it.
    bool compressed;
};

// The order of the returned vector is the order of sending, and the test pairs decoded messages
// with it by index. It need not be numeric: 571 is appended last.
std::vector<Sent> worldSequence()
{
    json ability = json::object();
    const char* names[] = {"nMaxHP", "nMaxMP", "nMaxDC", "nMinDC", "nMaxMC", "nMinMC", "nMaxSC", "nMinSC",
                           "nMaxAC", "nMinAC", "nMaxMAC", "nMinMAC", "nHit", "nJuck", "nRestoreHp", "nRestoreMp",
                           "nLucky", "nCurse", "nAtkSpeed", "nAtkVampire", "nAtkVamMp", "nCrit", "nCritResi",
                           "nAtkCrit", "nToughness", "nPenetrating", "nReduceInjuries", "nRebound", "nDcRate",
                           "nMcRate", "nScRate"};
    int v = 100;
    // Consecutive values make every slot distinct: nMaxHP is 100, nMaxMP 101, and so on to nMcRate
    // at 129. A decoder that is one field off therefore reports a wrong number in each field it
    // shifts.
    for (const char* n : names) ability[n] = v++;
    // Replaces the 130 the loop gave it, so the block also holds one negative number and the sign
    // is tested.
    ability["nScRate"] = -5;
    json fight = ability;
    // The two blocks of message 571 differ in this field alone, 100 against 999999. Without the
    // difference, a decoder that filled both records from the same bytes would pass.
    fight["nMaxHP"] = 999999;

    // [number, compressed, fields by the server's table names]
    const json list = json::parse(R"([
      [514, false, {"location": {"mapid": 3, "ncurx": 120, "ncury": -7, "ncurz": 1},
                    "dwTmpId": 700001, "szExtShowName": "主人", "szShowName": "英雄", "lifestate": 1,
                    "lvl": 61, "nNowHp": 500, "nMaxHp": 800, "nNowMp": 20, "nMaxMp": 30,
                    "nMaxNG": 90, "nNowNG": 15, "btDir": 7, "bCreate": true,
                    "feature": {"btCretType": 1, "dwCretTypeId": -1, "dwMonsterAudioId": 4000000000,
                                "btGroupId": 77, "dwClanId": 12, "btClanMaster": 2,
                                "Feature": {"sex": 2, "job": 3, "hair": 1, "dwFaceId": 9,
                                            "weapon": 3001, "dress": 4002},
                                "btBattleCamp": -1, "n_bo_AllFeature": 2147483649, "dwVip": 256,
                                "dwShenJia": 55, "dwMasterTmpID": 6, "TopId": 4, "dwMinGuildId": 8,
                                "btMinGuildMaster": 1}}],
      [572, true, {"dwTmpId": 800002, "ncurx": 5, "ncury": 6, "nNowHp": 10, "nMaxHp": 11, "btDir": 2,
                   "nCount": 99,
                   "feature": {"CretType": {"btCretType": 3, "dwCretTypeId": 1100}, "szShowName": "鹿",
                               "nLevel": 12}}],
      [573, false, {"dwTmpId": 800003, "nNowMp": 7, "nNeigongmax": 100, "nNeigongnum": 40, "btDir": 4,
                    "feature": {"dwpkSword": 3, "dwGroupId": 4294967295, "btGroupMaster": -1, "job": 1,
                                "sex": 1, "weapon": 11, "dress": 12, "szShowName": "勇士甲", "nLevel": 70,
                                "lifestate": 0}}],
      [574, true, {"dwTmpId": 800004, "szMasterName": "[1区]玩家", "nNowHp": 3, "nMaxHp": 4, "bCreate": true,
                   "feature": {"dwMasterTmpID": 800003,
                               "CretType": {"btCretType": 4, "dwCretTypeId": 60011}}}],
      [575, false, {"dwTmpId": 800003, "crettype": 1, "mask": 2147483968,
                    "feature": {"n_bo_AllFeature": 64, "dwVip": 131072}}],
      [515, true, {"dwTmpId": 800004, "removetype": 1, "btCretType": 4}],
      [516, false, {"dwTmpId": 800002,
                    "FeatureExArr": [{"dwbaseId": 88, "dwCount": 1, "dwTmpTime": 300},
                                     {"dwbaseId": 9, "dwCount": 4, "dwTmpTime": 0}]}],
      [543, true, {"location": {"mapid": 3, "ncurx": 121, "ncury": -6}, "dwTmpId": 700001, "dir": 3,
                   "moveerrorcode": 0, "btmovesetp": 1, "btMoveType": 3}],
      [545, false, {"dwTmpId": 700001, "spacemovetype": 3, "dir": 5, "ncurx": 200, "ncury": 201}],
      [552, true, {"dwTmpId": 700001, "feature": {"btCretType": 2, "dwCretTypeId": 5005,
                                                  "Feature": {"weapon": 1, "dress": 2}, "nLevel": 9}}],
      [563, false, {"dwTempId": 700001, "btDirect": 6, "nMagicId": 2004, "btErrorCode": 2}],
      [564, true, {"dwtempid": 700001, "nNowHP": 1, "nMaxHP": 2, "nNowMP": 3, "nMaxMP": 4,
                   "btIsInFight": 2, "nChangeHP": -50, "nChangeMP": 6}],
      [566, false, {"nGold": 123456, "nChanged": -4, "boMax": true}],
      [567, true, {"i64Exp": 9000000000, "dwAdd": 15}],
      [568, false, {"dwTempId": 700001, "i64LeftExp": 1, "i64MaxExp": 4294967296, "dwLevel": 62}],
      [569, true, {"btChatType": 198, "btCountryInfoId": 1, "szName": "系统", "dwSrcOnlyId": "0102030405060708",
                   "boBanner": true, "str": "强制断线 的 测试"}],
      [576, true, {"dwLevel": 60, "i64NowExp": 12345678901, "i64MaxExp": 99999999999, "dwGold": -1,
                   "dwZhuGold": 500, "btPkModel": 4, "i64Diamond": 7, "nNeigongMax": 300,
                   "nNeigongnum": 100, "dwBindRmb": 25}],
      [582, false, {"dwTempID": 800002, "curLifeState": 1}],
      [585, true, {"dwTempId": 800002, "Ability": {"nMaxHP": 42, "nRebound": 43}}],
      [603, false, {"dwJiFen": -1, "nChanged": 1}],
      [648, true, {"strmsg": "bag`3`背包已满"}],
      [655, false, {"dwTmpId": 700001, "nNeigongmax": 50, "nNeigongnum": 20}],
      [662, true, {"dwTempId": 700001, "dwTargetId": 800002, "btDir": -1, "nX": 1000, "nY": -1000,
                   "nMagicId": 9999, "dwActionTick": 50000}],
      [663, false, {"dwTmpId": 800002, "dwAcTmpID": 700001, "npower": 77, "nDamageType": 1, "nHp": 3,
                    "nMaxhp": 80, "wdMagicID": 1000}],
      [664, true, {"dwMagicID": 3003, "btBuffOrAction": 1, "dwTime": 3600, "btLevel": 2, "nValue": 8}],
      [666, false, {"ErrorCode": 0, "shortcuts": {"i64Id": 1004, "emShortCuts": 1, "btRow": 3}, "oldrow": 3}],
      [670, true, {"dwId": 304, "dwTmpId": 9, "wX": 10, "wY": 11, "dwTime": 0}],
      [672, false, {"btErrorCode": 1, "i64Id": "1122334455667788", "wX": 5, "wY": 6}],
      [685, true, {"btLife": 1, "dwPetBaseId": 60013}],
      [687, false, {"dwTargetTmpId": 800002, "TargetAbility": {"nMaxMP": 64, "nHit": 65}}],
      [694, true, {"dwBindGold": 3000000000, "nChanged": 5, "boMax": true}],
      [696, false, {"wX": 30, "wY": 31, "i64ItemID": "0000000100000002", "dwBaseID": 88, "dwCount": 2,
                    "dwEffId": 4, "btQuality": 5, "i64OwnerId": "ffffffffffffffff"}],
      [789, true, {"btErrorCode": 1, "i64id": "0807060504030201"}]
    ])");
    std::vector<Sent> out;
    // The row holds the packet kind second and the fields third, while Sent takes them the other
    // way round, hence the indexes 0, 2, 1.
    for (const json& e : list) out.push_back({e[0].get<int>(), e[2], e[1].get<bool>()});
    out.push_back({571, {{"dwTempId", 700001}, {"ability", ability}, {"Fightability", fight}}, false});
    return out;
}

// Checks the decoded record against the values the server was given, field
// for field, by the record's own field types. Returns the mismatches.
void compareRecord(StructBase& rec, const json& want, const std::string& path, std::vector<std::string>& out);

// Compares one value and appends any mismatch to `out` instead of asserting, so a single run lists
// every wrong field. The client's own field type selects the comparison; for byte and 64-bit
// fields the JSON shape of `want` then decides between nested record, hex string and number.
void compareField(StructBase& rec, const std::string& name, const json& want, const std::string& path,
                  std::vector<std::string>& out)
{
    // The lookup also supplies the type and width used below, so a name the client does not know
    // has to stop here.
    const stStructInfo* f = rec.FieldInfo(name);
    if (!f) {
        out.push_back(path + ": the client's record has no such field");
        return;
    }
    auto fail = [&](const std::string& have) { out.push_back(path + " is " + have + ", sent " + want.dump()); };
    switch (f->nType) {
    case StructBase::TYPE_STRING:
        if (rec.GetString(name) != want.get<std::string>()) fail(rec.GetString(name));
        return;
    case StructBase::TYPE_BOOL:
        if (rec.GetBool(name) != want.get<bool>()) fail(rec.GetBool(name) ? "true" : "false");
        return;
    case StructBase::TYPE_BYTES:
    case StructBase::TYPE_INT64:
        // An object means a nested record. compareRecord then calls back into this function for
        // each inner field, and the recursion ends at plain values.
        if (want.is_object()) {
            // A linked record can be walked in place, without copying its bytes into another
            // object.
            if (f->obj) return compareRecord(*f->obj, want, path, out);
            // Unlinked records held as bytes: read them into their own class.
            std::unique_ptr<StructBase> inner;
            // Nothing in the outer record tells the class of these bytes, so the field name picks
            // it. A new nested record held as bytes needs its own line here, or it is reported as
            // having no record class.
            if (name == "Feature") inner = std::make_unique<stSimpleFeature>();
            if (name == "CretType") inner = std::make_unique<NewFeatureCretType>();
            if (!inner) return out.push_back(path + ": no record class for these bytes");
            inner->read(rec.GetBytes(name));
            return compareRecord(*inner, want, path, out);
        }
        // Two lowercase digits per byte, first byte first: "0102030405060708" matches only if the
        // field's first byte is 01. Reversed byte order would show as a mismatch, which a small
        // number could hide less visibly.
        if (want.is_string()) {
            std::string hex;
            // Two hex digits and the terminating zero that snprintf writes.
            char two[3];
            for (uint8_t b : rec.GetBytes(name)) {
                std::snprintf(two, sizeof two, "%02x", b);
                hex += two;
            }
            if (hex != want.get<std::string>()) fail(hex);
            return;
        }
        // A 64-bit field given as a JSON number, such as i64Exp 9000000000, is compared as an
        // integer.
        [[fallthrough]];
    default: {
        // Integers compare by bit pattern within the field's width: the
        // server's table may call a byte unsigned where the client reads it
        // signed (channel 198 is -58 in an i8).
        const int bits = 8 * f->nLen;
        // A shift by 64 is undefined in C++, so full-width fields get all ones directly. For a
        // four-byte field the mask is 0xffffffff, and a sent 4000000000 equals a signed reading of
        // -294967296. Bits above the field's width take no part, so sent values should fit their
        // field.
        const uint64_t mask = bits >= 64 ? ~0ull : (1ull << bits) - 1;
        const int64_t have = rec.GetInt(name);
        if ((static_cast<uint64_t>(have) & mask) != (static_cast<uint64_t>(want.get<int64_t>()) & mask))
            fail(std::to_string(have));
    }
    }
}

// Walks the sent names only, so further fields in the client's record are not reported. The path
// grows with the depth, for example "514.feature.Feature.weapon", and so locates a mismatch by
// itself.
void compareRecord(StructBase& rec, const json& want, const std::string& path, std::vector<std::string>& out)
{
    for (auto it = want.begin(); it != want.end(); ++it) compareField(rec, it.key(), it.value(), path + "." + it.key(), out);
}

// Tails are kept by the classes in members of their own.
void compareMessage(Struct& m, const Sent& s, std::vector<std::string>& out)
{
    const std::string path = std::to_string(s.number);
    for (auto it = s.fields.begin(); it != s.fields.end(); ++it) {
        const std::string& key = it.key();
        const json& want = it.value();
        // The number has to be tested too: 514 and 552 also carry a "feature", but theirs is a
        // field of the message record and goes through compareField below.
        if (key == "feature" && (s.number >= 572 && s.number <= 575)) {
            // The feature is reached through each concrete class. A pointer dynamic_cast gives
            // null for the wrong class, so `f` stays null unless the message is one of these four.
            NewCreatureFeature* f = nullptr;
            if (auto* x = dynamic_cast<AvaterstMapCreateMonster*>(&m)) f = &x->feature;
            if (auto* x = dynamic_cast<AvaterstMapCreatePlayer*>(&m)) f = &x->feature;
            if (auto* x = dynamic_cast<stMapCreatePet*>(&m)) f = &x->feature;
            if (auto* x = dynamic_cast<stNewCreatureChangeFeature*>(&m)) f = &x->feature;
            // Without a feature there is nothing to compare, and this return also skips the
            // message's remaining keys.
            if (!f) return out.push_back(path + ": not a masked message class");
            compareRecord(*f, want, path + ".feature", out);
            // `values` holds the names the decoder read. Message 572 sends three (CretType,
            // szShowName, nLevel), so three must be listed. A nested record counts as one name.
            if (f->values.size() != want.size())
                out.push_back(path + ": " + std::to_string(f->values.size()) + " fields read, " +
                              std::to_string(want.size()) + " sent");
            // The count alone would miss one field read in place of another; this names the
            // intruder.
            for (const std::string& name : f->values)
                if (!want.contains(name)) out.push_back(path + ": read " + name + ", which was not sent");
            // For 573 and 575, which send no CretType, the type must still be zero after decoding.
            if (f->values.empty() == false && want.contains("CretType") == false && f->cretType.GetInt("btCretType"))
                out.push_back(path + ": a creature type that was not sent");
        } else if (key == "FeatureExArr") {
            // The reference form of dynamic_cast throws std::bad_cast on a wrong class, which ends
            // the test as a failure, unlike the pointer casts above.
            auto& items = dynamic_cast<stCretFeatureEx&>(m).FeatureExArr;
            // Sizes are settled first because the loop below uses one index for both lists.
            // `continue` leaves the message's other keys to be checked.
            if (items.size() != want.size()) {
                out.push_back(path + ": " + std::to_string(items.size()) + " items");
                continue;
            }
            for (size_t i = 0; i < items.size(); ++i)
                compareRecord(*items[i], want[i], path + ".FeatureExArr[" + std::to_string(i) + "]", out);
        } else if (key == "str") {
            const std::string have = dynamic_cast<ChatMessageEnDecoder&>(m).szChatMsg;
            if (have != want.get<std::string>()) out.push_back(path + ".str is " + have);
        } else if (key == "strmsg") {
            const std::string have = dynamic_cast<stTipMsg&>(m).strmsg;
            if (have != want.get<std::string>()) out.push_back(path + ".strmsg is " + have);
        } else {
            compareField(m, key, want, path + "." + key, out);
        }
    }
}

TEST(WorldMessagesE2E, ServerTablesAndClientDecodersAgreeFieldForField)
{
    const std::vector<Sent> sequence = worldSequence();
    json sends = json::array();
    // The server encodes from the same values the comparison later uses, so there is one source
    // for both sides.
    for (const Sent& s : sequence) sends.push_back({{"message", s.number}, {"fields", s.fields}, {"compressed", s.compressed}});
    // The whole sequence goes out on connect, without a request from the client. After that the
    // steps fix the client's order: PK mode, chat line, close.
    const json scenario = {
        {"name", "world messages"},
        {"timeout_ms", 20000},
        {"steps",
         {{{"on", "connect"}, {"timeout_ms", 5000}, {"send", sends}},
          {{"on", {{"message", 679}}}, {"timeout_ms", 10000}, {"expect", {{"fields", {{"btPkModel", 5}}}}}},
          {{"on", {{"message", 569}}},
           {"expect", {{"fields", {{"btChatType", 8}, {"szName", "我"}, {"nSize", 7}, {"str", "收到了"}}}}}},
          {{"on", "close"}, {"timeout_ms", 5000}}}}};
    e2e::TestServerRun server("world_messages", scenario);
    ASSERT_TRUE(server.started());

    // The connection and the pump's tables are undone however the test ends:
    // the handlers below point into this function.
    struct Cleanup {
        // A destructor is used because a failing ASSERT returns from the test function at once and
        // would skip cleanup written at its end.
        ~Cleanup()
        {
            MsgProc::reset();
            TcpSock::resetForTest();
        }
    } cleanup;
    // Socket and pump are shared by the whole process, so whatever an earlier test left is cleared
    // before Init connects the two.
    TcpSock::resetForTest();
    MsgProc::reset();
    // This clock is never advanced here. The waits below use steady_clock, since the server is a
    // real peer.
    platform::ManualClock clock;
    TcpSock& sock = TcpSock::getMe();
    MsgProc::Init(sock, clock);
    std::vector<std::pair<int, std::unique_ptr<Struct>>> decoded;
    std::vector<std::string> errors;
    MsgProc::setErrorReporter([&](const std::string& e) { errors.push_back(e); });
    // An entry is stored even when no class was found, which keeps the positions in `decoded` in
    // step with `sequence`.
    auto world = [&](int number, const Bytes& buffer) {
        auto m = WorldMessageCatalogue::decode(number, buffer);
        if (!m) errors.push_back("no class for " + std::to_string(number));
        decoded.emplace_back(number, std::move(m));
        return 0;
    };
    // Both groups share one handler and one vector, so the order of arrival is kept across groups.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, world);
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_ITEM, world);
    bool closed = false;
    int events = MsgProc::addConnectionEvents({nullptr, [&] { closed = true; }, nullptr});

    sock.ConnectServer("127.0.0.1", server.gamePort());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Errors count as well, so messages that were reported instead of decoded do not hold the loop
    // until the deadline. Each turn first moves socket data and then routes what arrived.
    while (decoded.size() + errors.size() < sequence.size() && !closed && std::chrono::steady_clock::now() < deadline) {
        platform::PollRegistry::pollAll();
        MsgProc::DoMsg();
    }
    // Printed before the count is asserted, so the reasons are still visible when messages are
    // missing.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_EQ(decoded.size(), sequence.size());

    for (size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE(sequence[i].number);
        ASSERT_EQ(decoded[i].first, sequence[i].number); // in the order sent
        // The pointer is null when no class was found, and the comparison dereferences it.
        ASSERT_TRUE(decoded[i].second);
        std::vector<std::string> mismatches;
        compareMessage(*decoded[i].second, sequence[i], mismatches);
        for (const std::string& m : mismatches) ADD_FAILURE() << m;
    }

    // The client's side: a PK mode and a chat line, checked by the server.
    stCretPkModelEnDecoder pk;
    // The test sets only the value; that this goes out as message 679 is up to the class, and the
    // scenario checks it.
    pk.SetValue("btPkModel", 5);
    EXPECT_TRUE(pk.send());
    ChatMessageEnDecoder chat;
    // The scenario expects this constant to arrive as 8. It also expects an nSize of 7, which is
    // not set here and has to come from the chat class.
    chat.SetValue("btChatType", ChatMessageEnDecoder::CHAT_TYPE_WORLD);
    chat.SetValue("btCountryInfoId", 1);
    chat.SetValue("szName", "我");
    // The text is a tail outside the record's fields, so it has its own setter instead of
    // SetValue.
    ASSERT_TRUE(chat.setString("收到了"));
    EXPECT_TRUE(chat.send());
    // Keeps the socket polled for half a second so that both messages can leave before the close.
    // DoMsg is not called, so nothing more is routed to the handlers.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
         std::chrono::steady_clock::now() < end;)
        platform::PollRegistry::pollAll();
    // The scenario's last step waits for this close, so it must come before finish.
    sock.close();

    EXPECT_EQ(server.finish(), 0);
    // Looks at each received message separately, so a failure prints the record the server
    // complained about.
    for (const json& line : server.received()) EXPECT_FALSE(line.contains("problems")) << line.dump();
    MsgProc::removeConnectionEvents(events);
}

} // namespace
