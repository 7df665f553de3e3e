// The user settings record 682: the versioned read, the send rule, the
// new-player defaults and the reset between characters.
#include "ChannelFixture.h"
#include "core/MsgProc_Mission.h"

namespace kit {

namespace {

// A received record: head, boNewHuman, nSize and `settings` bytes (i + 1 each).
platform::Bytes record(int32_t nSize, bool newHuman = false, size_t settings = 53) {
    platform::Bytes b(13, 0);
    b[0] = 60;
    b[6] = 2;
    b[7] = 170;
    b[8] = newHuman ? 1 : 0;
    for (int i = 0; i < 4; ++i) b[9 + i] = uint8_t(uint32_t(nSize) >> (8 * i));
    for (size_t i = 0; i < settings; ++i) b.push_back(uint8_t(i + 1));
    return b;
}

} // namespace

using UserSettings = ChannelTest;

TEST_F(UserSettings, AFullRecordIsTakenByteForByteAndSentBackUnchanged) {
    const platform::Bytes in = record(53);
    MsgProc_MainPlayer::ProcessMsg(682, in);
    EXPECT_TRUE(stUserSettingsEndecoder::boReceived);
    const platform::Bytes& held = stUserSettingsEndecoder::settinginfo.GetData();
    ASSERT_EQ(held.size(), 66u);
    EXPECT_TRUE(std::equal(in.begin() + 13, in.end(), held.begin() + 13));

    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo.boBGMusic()); // byte 1
    EXPECT_EQ(stUserSettingsEndecoder::settinginfo.nHpReturnID(), 0x08070605);
    stUserSettingsEndecoder::settinginfo.send();
    ASSERT_EQ(sentOf(682).size(), 1u);
    const platform::Bytes out = sentOf(682)[0].bytes;
    EXPECT_EQ(out[0], 60);
    EXPECT_EQ(out[8], 0);
    EXPECT_EQ(out[9], 53);
    EXPECT_TRUE(std::equal(in.begin() + 13, in.end(), out.begin() + 13));
}

TEST_F(UserSettings, AShortOrNegativeRecordReadsZerosInTheMissingTail) {
    struct Case {
        int32_t nSize;
        int keptUpTo; // offsets 13 .. keptUpTo-1 keep the received bytes
    } cases[] = {{40, 53}, {0, 13}, {-7, 13}, {99, 66}};
    for (const Case& c : cases) {
        stUserSettingsEndecoder::resetForNewCharacter();
        MsgProc_MainPlayer::ProcessMsg(682, record(c.nSize));
        const platform::Bytes& b = stUserSettingsEndecoder::settinginfo.GetData();
        for (int at = 13; at < 66; ++at) EXPECT_EQ(b[at], at < c.keptUpTo ? uint8_t(at - 12) : 0) << c.nSize << " @" << at;
        EXPECT_EQ(stUserSettingsEndecoder::settinginfo.GetInt("nSize"), 53);
        EXPECT_EQ(b[6], 2) << "the head is never zero-filled";
        EXPECT_EQ(b[7], 170);
    }
    // A longer buffer is cut to the layout.
    stUserSettingsEndecoder longer(record(53, false, 70));
    EXPECT_EQ(longer.size(), 66);
}

TEST_F(UserSettings, NothingIsSentBeforeTheFirstRecord) {
    LogCapture log;
    stUserSettingsEndecoder::settinginfo.boFps(true);
    EXPECT_FALSE(stUserSettingsEndecoder::settinginfo.send());
    EXPECT_TRUE(sentOf(682).empty());
    EXPECT_TRUE(log.has("收到包之前,不保存当前状态"));
    MsgProc_MainPlayer::ProcessMsg(682, record(0));
    EXPECT_FALSE(stUserSettingsEndecoder::settinginfo.boFps()) << "overwritten by the record";
}

TEST_F(UserSettings, NewPlayerGetsEveryDefaultSentAndTheTeamMode) {
    // The previous character's values must not survive into the new one's record.
    MsgProc_MainPlayer::ProcessMsg(682, record(53));
    stUserSettingsEndecoder::resetForNewCharacter();
    EXPECT_FALSE(stUserSettingsEndecoder::boReceived);
    EXPECT_FALSE(stUserSettingsEndecoder::settinginfo.send());

    sent.clear();
    MsgProc_MainPlayer::ProcessMsg(682, record(53, true));
    ASSERT_EQ(sentOf(682).size(), 1u);
    const Sent m = sentOf(682)[0];
    EXPECT_EQ(m.bytes[8], 0) << "boNewHuman is never sent";
    const stUserSettingsEndecoder& s = stUserSettingsEndecoder::settinginfo;
    EXPECT_TRUE(s.boBGMusic() && s.boEfMusic() && s.boKeepReturnHp() && s.boKeepHp() && s.boKeepMp());
    EXPECT_EQ(s.HpReturnValue(), 5);
    EXPECT_EQ(s.nHpReturnID(), 41);
    EXPECT_EQ(s.nHpValue(), 50);
    EXPECT_EQ(s.HPDrugid(), 3);
    EXPECT_EQ(s.MPDrugid(), 3);
    EXPECT_EQ(s.nPickItemLvl(), 1);
    EXPECT_FALSE(s.boBlockTeaminvited() || s.boFps() || s.boNoTrade() || s.boAttID3005());
    // boPickItemRed is four bytes: 1, 0, 0, 0.
    EXPECT_EQ(m.bytes[44], 1);
    EXPECT_EQ(m.bytes[45] | m.bytes[46] | m.bytes[47], 0);
    ASSERT_EQ(sentOf(10272).size(), 1u) << "the join mode follows the settings";
    EXPECT_EQ(sentOf(10272)[0].bytes.at(8), 2);
}

// The new-player defaults write only what the dialog offers: the two flags
// nobody shows, the summon flag and the trade refusal keep what the record
// held, and go back out as they were.
TEST_F(UserSettings, ANewPlayerRecordLeavesTheSettingsWithoutADefaultAsTheyWere) {
    platform::Bytes held = record(53);
    for (int at : {34, 35, 38, 65}) held[size_t(at)] = 1; // boAttID1004, boAttID2004, boAttID3005, boNoTrade
    held[58] = 1;                                         // boFps, which the defaults switch off
    MsgProc_MainPlayer::ProcessMsg(682, held);
    sent.clear();
    MsgProc_MainPlayer::ProcessMsg(682, record(53, true));
    ASSERT_EQ(sentOf(682).size(), 1u);
    const platform::Bytes out = sentOf(682)[0].bytes;
    for (int at : {34, 35, 38, 65}) EXPECT_EQ(out[size_t(at)], 1) << "offset " << at;
    EXPECT_EQ(out[58], 0) << "a setting with a default takes it";
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo.boAttID3005());
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo.boNoTrade());
}

} // namespace kit
