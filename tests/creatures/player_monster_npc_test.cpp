// Player looks (pack, atlas and frame names, mirroring, stock looks, the sex
// rule), name colours, feature records; monster names, bars and chatter; NPC
// visits.
#include "../engine/AssetFixture.h"
#include "CreatureFixture.h"
#include "StructDefines/NewCreatureFeature.h"
#include "creatures/monstertalkpanel.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "platform/Poll.h"
#include "platform/Worker.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"

#include <filesystem>
#include <fstream>

using namespace creaturetest;
using E = enumCreature;

namespace {
class Looks : public CreatureFixture {
protected:
    // An asset manager over a scratch application folder, with a one-picture
    // creature atlas loaded as the start-up loads it.
    AssetManager& startAssets(const std::filesystem::path& app) {
        assetfixture::writeAll(app / "assets/res_and/textures/creature_atlas.vmpk",
                               assetfixture::PackWriter().page("creature_atlas").region("default_mot_1", 0, 0, 0, 8, 12).bytes());
        AssetManager::Services s;
        s.clock = &clock;
        s.applicationDir = app;
        s.userStorageDir = app / "user";
        s.storageDir = app / "storage";
        s.platformFolder = "assets/res_and";
        AssetManager& assets = AssetManager::create(std::move(s));
        assets.enqueue({"assets/res_and/textures/creature_atlas.vmpk"});
        bool loaded = false;
        assets.loadQueue(nullptr, [&] { loaded = true; });
        for (int i = 0; i < 20 && !loaded; ++i) {
            platform::Worker::waitBackgroundTasks(10000);
            platform::PollRegistry::pollAll();
        }
        return assets;
    }
};
} // namespace

TEST_F(Looks, FemaleDressAndMirroredDirectionNames) {
    auto p = make<Player>("10", 21, 20);
    p->m_nSex = E::SEX_FEMALE;
    p->set_m_nDress(0);
    EXPECT_EQ(p->m_nDress, 100);
    EXPECT_EQ(Player::packPath("hum", p->m_nDress), "human/hum_100.vmpk");
    // Direction 6 draws the frames of direction 2, mirrored.
    EXPECT_EQ(Player::directionDigit(6), 2);
    EXPECT_TRUE(Player::directionMirrored(6));
    EXPECT_FALSE(Player::directionMirrored(2));
    EXPECT_EQ(Player::atlasKey("hum", 100, "walk", 2), "hum_100_walk_2");
    EXPECT_EQ(Player::frameName("walk", 3, 5), "walk_30005");
    EXPECT_EQ(Player::packPath("weapon", 21004), "weapon/weapon_21004.vmpk");
    EXPECT_EQ(Player::packPath("wing", 3), "wing/wing_3.vmpk");
    // A run cycle spans two steps.
    EXPECT_EQ(Player::frameNumber(E::STATE_RUN, 5, true), 3);
    EXPECT_EQ(Player::frameNumber(E::STATE_RUN, 5, false), 6);
    EXPECT_EQ(Player::actionName(E::STATE_RUSH), "run");
    EXPECT_EQ(Monster::atlasKey(1001, "stand_", 3), "mon_1001_stand_3");
    EXPECT_EQ(Monster::frameName("stand_", 3, 1), "stand_30001");
    EXPECT_EQ(NPC::atlasKey(3001, "stand_", 4), "npc_3001_stand_4");

    // With the default-body setting every player wears 0 or 100, the real id kept.
    p->set_m_nDress(31005);
    stUserSettingsEndecoder::settinginfo.boCloseDress(true);
    EXPECT_EQ(p->drawnLooks().first, 100);
    EXPECT_EQ(p->m_nDress, 31005);
}

TEST_F(Looks, StockLooksWhenTheMapIsCrowded) {
    auto p = make<Player>("10", 21, 20);
    p->m_nSex = 1;
    p->m_nJob = 1;
    p->m_nLevel = 70;
    p->m_nDress = 40001;
    p->m_nWeaponID = 40002;
    for (int i = 0; i < 1501; ++i) Player::mClothesTypes[i] = i;
    me->m_nLevel = 40;
    EXPECT_EQ(p->drawnLooks(), std::make_pair(31000, 21006));
    me->m_nLevel = 65;
    EXPECT_EQ(p->drawnLooks(), std::make_pair(40001, 40002));
    p->m_nLevel = 50;
    EXPECT_EQ(p->drawnLooks(), std::make_pair(31004, 21008));
    Player::mClothesTypes.clear();
    EXPECT_EQ(p->drawnLooks(), std::make_pair(40001, 40002));
}

TEST_F(Looks, NameColoursByGuildTeamAndWarCamp) {
    auto p = make<Player>("10", 21, 20);
    me->m_nGuildID = 5;
    me->m_nGuildWarID = 2;
    struct Case {
        int pk, guild, camp;
        uint32_t color;
    } cases[] = {
        {E::PKMODEL_GUILDMODE, 5, 0, 0x00CCFF},    {E::PKMODEL_GUILDMODE, 6, 0, 0xFF5B24},
        {E::PKMODEL_GUILDWARMODE, 5, 2, 0x00CCFF}, {E::PKMODEL_GUILDWARMODE, 5, 3, 0xFF5B24},
        {E::PKMODEL_GUILDWARMODE, 5, 0, 0xFFFFFF}, {E::PKMODEL_PEACEMODE, 6, 3, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        me->m_nPKModel = c.pk;
        p->m_nGuildID = c.guild;
        p->m_nGuildWarID = c.camp;
        p->setNameColor();
        EXPECT_EQ(p->m_uNameColor, c.color) << c.pk << " " << c.guild << " " << c.camp;
    }
    p->m_nType = E::TYPE_MONSTERPLAYER;
    me->m_nPKModel = E::PKMODEL_GUILDMODE;
    p->setNameColor();
    EXPECT_EQ(p->m_uNameColor, 0xFFFFFFu);
}

TEST_F(Looks, MaskedRecordsOrderSexBeforeDressAndJobBeforeTitle) {
    auto p = make<Player>("10", 21, 20);
    NewCreatureFeature f;
    f.SetValue("sex", int64_t(2));
    f.values = {"sex"};
    p->newFeatureChanged(f);
    EXPECT_EQ(p->m_nDress, 100);
    EXPECT_EQ(p->m_nAudioAudioId, 2u);
    f.SetValue("gongxuntile", int64_t(205));
    f.SetValue("job", int64_t(2));
    f.values = {"gongxuntile", "job"};
    p->newFeatureChanged(f);
    EXPECT_EQ(p->m_nExploitlevel, 5);
    // Shield, drunk mark 2 and poison from one status word.
    f.SetValue("n_bo_AllFeature", int64_t(0x80000000u | 16 | 1));
    f.values = {"n_bo_AllFeature"};
    p->newFeatureChanged(f);
    EXPECT_EQ(p->m_nHeadwineType, 2);
    EXPECT_TRUE(p->isPosion());
    // A record of another creature type makes it a monster-player.
    f.cretType.SetValue("btCretType", int64_t(3));
    f.values = {"CretType"};
    p->newFeatureChanged(f);
    EXPECT_EQ(p->nType(), E::TYPE_MONSTERPLAYER);
}

TEST_F(Looks, MonsterNamesAndBars) {
    auto m = make<Monster>("10", 21, 20);
    me->m_nLevel = 50;
    EXPECT_EQ(Monster::levelColor(60 - 50), 0xFF0000u);
    EXPECT_EQ(Monster::levelColor(55 - 50), 0xFF9C00u);
    EXPECT_EQ(Monster::levelColor(54 - 50), 0xFFFFFFu);
    m->HealthChange(100, 100, 0, 0);
    m->setNameImage();
    EXPECT_FALSE(m->m_NameTF->visible()); // full health, not targeted
    m->HealthChange(99, 100, 0, 0);
    EXPECT_TRUE(m->m_NameTF->visible());
    m->HealthChange(0, 0, 0, 0);
    EXPECT_TRUE(m->m_NameTF->visible());
    // A pet shows its level and, on a map hiding names, only its own part.
    m->extName = "other";
    m->m_nLevel = 35;
    m->set_m_szName("X【Y】");
    EXPECT_EQ(m->nameText(), "Lv35X【Y】");
    gamemap::getme().HidePlayerName = true;
    EXPECT_EQ(m->nameText(), "Lv35X");
    m->extName = "me";
    EXPECT_EQ(m->nameText(), "Lv35X【Y】");
}

// The chatter line is drawn at floor(r x (count - 1)): three lines show only
// the first two, two lines always the first, one line that line.
TEST_F(Looks, ChatterNeverPicksTheLastOfSeveralLines) {
    struct Case {
        const char* lines;
        double r;
        const char* said;
    };
    const Case cases[] = {
        {"a#b#c", 0.0, "a"}, {"a#b#c", 0.49, "a"}, {"a#b#c", 0.5, "b"}, {"a#b#c", 0.999, "b"},
        {"a#b", 0.999, "a"}, {"only", 0.999, "only"}, {"", 0.5, ""},
    };
    for (const Case& c : cases) {
        BaseCreature::random = [r = c.r] { return r; };
        EXPECT_EQ(monstertalkpanel::getTalkstr(stTalkstruct(1, 1000, c.lines)), c.said) << c.lines << " " << c.r;
    }
}

TEST_F(Looks, NpcVisitsAreGuardedPerNpc) {
    auto smith = make<NPC>("300", 24, 22);
    auto guard = make<NPC>("301", 25, 22);
    smith->m_dwCretTypeId = 3001;
    smith->onTouched();
    advance(500);
    smith->onTouched();
    guard->onTouched();
    ASSERT_EQ(sent.size(), 2u);
    advance(200);
    smith->onTouched();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].number, 1064);
    // dwtmpid, then the NPC's own cell.
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{0x2C, 1, 0, 0, 24, 0, 22, 0}));
    auto silent = make<NPC>("302", 21, 21);
    silent->m_dwCretTypeId = 159;
    silent->onTouched();
    EXPECT_EQ(sent.size(), 3u);
}

// The main player's own records fill the role data: sex, job and guild
// standing are stored for the next report, a changed guild name is reported
// at once; another player's records touch none of it.
TEST_F(Looks, TheMainPlayersRecordsFillTheRoleData) {
    {
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config/string.bdf", std::ios::binary);
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(BdfManager::loadContainer("string", bytes, &error)) << error;
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
    }
    jwSdk::reset();
    deviceInfo::reset();
    NewCreatureFeature f;
    f.SetValue("sex", int64_t(2));
    f.SetValue("job", int64_t(3));
    f.SetValue("dwClanId", int64_t(0));
    f.values = {"sex", "job"};
    me->newFeatureChanged(f);
    const nlohmann::json& role = jwSdk::getMe().jwObj;
    EXPECT_EQ(role.value("gender", ""), "女");
    EXPECT_EQ(role.value("profession", ""), "道士");
    EXPECT_EQ(role.value("professionid", 0), 3);
    EXPECT_EQ(role.value("partyid", -1), 0);
    EXPECT_EQ(role.value("partyrolename", ""), "无");
    EXPECT_EQ(deviceInfo::roleData.value("profession", ""), "道士");
    EXPECT_EQ(deviceInfo::roleData.value("gender", ""), "女");

    f.SetValue("dwClanId", int64_t(12));
    f.SetValue("btClanMaster", int64_t(2));
    f.values = {"dwClanId", "btClanMaster"};
    me->newFeatureChanged(f);
    EXPECT_EQ(role.value("partyid", 0), 12);
    EXPECT_EQ(role.value("partyroleid", 0), 2);

    me->set_m_szGuildName("青龙会");
    EXPECT_EQ(role.value("partyName", ""), "青龙会");
    EXPECT_EQ(deviceInfo::roleData.value("partyName", ""), "青龙会");
    me->set_m_szGuildName("");
    EXPECT_EQ(role.value("partyName", ""), "无帮派");

    auto other = make<Player>("10", 21, 20);
    f.SetValue("job", int64_t(1));
    f.values = {"job"};
    other->newFeatureChanged(f);
    other->set_m_szGuildName("别的会");
    EXPECT_EQ(role.value("profession", ""), "道士");
    EXPECT_EQ(role.value("partyName", ""), "无帮派");
    jwSdk::reset();
    deviceInfo::reset();
    BdfManager::reset();
}

// A monster that enters before its pack is decoded shows the stock figure
// meanwhile; the frame after the pack arrives it shows its own picture, not
// at its next idle update half a second later.
TEST_F(Looks, AMonsterShowsItsOwnPictureTheFrameAfterItsPackArrives) {
    namespace fs = std::filesystem;
    const fs::path app = assetfixture::scratchDir("monster_pack_arrives");
    using assetfixture::PackWriter;
    PackWriter pack;
    for (int digit = 0; digit < 5; ++digit) {
        pack.page(Monster::atlasKey(2001, "stand_", digit));
        for (int frame = 1; frame <= 4; ++frame)
            pack.region(Monster::frameName("stand_", digit, frame), uint16_t(digit), 0, 0, 6, 6);
    }
    assetfixture::writeAll(app / "assets/res_and/monster/mon_2001.vmpk", pack.bytes());
    AssetManager& assets = startAssets(app);
    ASSERT_NE(assets.getTextureInAtlas("creature_atlas", "default_mot_1"), nullptr) << "the creature atlas loaded";
    auto stock = assets.getTextureInAtlas("creature_atlas", "default_mot_1");
    ASSERT_NE(stock, nullptr);

    useMotion(R"(<actormotion><id_monster_2001 id="2001" standframe="4" standtime="400"/></actormotion>)");
    auto m = make<Monster>("30", 22, 20);
    m->m_nDress = 2001;
    m->SetMotionFrame(E::STATE_STAND);
    auto frame = [&] {
        advance(16);
        m->update(now());
        m->draw();
    };
    frame();
    EXPECT_EQ(m->m_DressImage->texture(), stock) << "the stock figure while the pack loads";
    platform::Worker::waitBackgroundTasks(10000);
    platform::PollRegistry::pollAll();
    ASSERT_FALSE(assets.syncPackPending(Monster::packPath(2001)));
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_NE(m->m_DressImage->texture(), nullptr);
    EXPECT_NE(m->m_DressImage->texture(), stock) << "its own picture within three frames";
    EXPECT_FALSE(m->isBusyUpdate()) << "then idle again";
    m->dispose();
    AssetManager::reset();
    fs::remove_all(app);
}

// A monster's directional lasting effect takes the digit and mirroring last
// worked out in the draw: the start effect's on a draw with a new body frame
// (which redraws the effect too), 0 and plain on a draw where only the
// lasting effect's own frame is due.
TEST_F(Looks, AMonstersDirectionalLastingEffectTakesTheDigitLastWorkedOutInTheDraw) {
    namespace fs = std::filesystem;
    const fs::path app = assetfixture::scratchDir("monster_lasting_effect");
    using assetfixture::PackWriter;
    PackWriter magic;
    magic.page("magic_2004");
    for (int frame = 1; frame <= 4; ++frame) {
        char up[16], turned[16];
        std::snprintf(up, sizeof up, "last_0%03d", frame);
        std::snprintf(turned, sizeof turned, "last_2%03d", frame);
        magic.region(up, 0, 0, 0, 9, 9).region(turned, 0, 10, 0, 6, 6);
    }
    assetfixture::writeAll(app / "assets/res_and/magic/magic_2004.vmpk", magic.bytes());
    AssetManager& assets = startAssets(app);
    ASSERT_NE(assets.getTextureInAtlas("creature_atlas", "default_mot_1"), nullptr) << "the creature atlas loaded";

    // Body frames of 1000 ms, lasting-effect frames of 100 ms; the monster
    // faces 6 and its last cast faced 6 too (digit 2, mirrored).
    useMotion(R"(<actormotion><id_monster_2001 id="2001" standframe="4" standtime="1000"/></actormotion>)");
    MagicManager::m_MagicLastInfoXml["id_2004"] = {{"dir", "1"}, {"frame", "4"}, {"interval", "100"}};
    auto m = make<Monster>("31", 22, 20);
    m->m_nDress = 2001;
    m->m_nDir = 6;
    m->m_nEffectDir = 6;
    m->SetMotionFrame(E::STATE_STAND);
    m->LoadLastEffect(2004);
    m->draw(); // asks for the effect's pack
    platform::Worker::waitBackgroundTasks(10000);
    platform::PollRegistry::pollAll();
    ASSERT_FALSE(assets.syncPackPending("magic/magic_2004.vmpk"));
    int bodyDraws = 0, effectOnlyDraws = 0;
    for (int i = 0; i < 12; ++i) {
        const int body = m->m_dwFrameIndex;
        const int effect = m->m_LastBuffMap.at(2004).nBuffFrame;
        advance(260);
        m->update(now());
        const bool newBody = m->m_dwFrameIndex != body;
        const bool newEffect = m->m_LastBuffMap.at(2004).nBuffFrame != effect;
        m->draw();
        const auto& picture = m->m_LastBuffMap.at(2004).BuffImage;
        if (!newEffect || !picture->texture()) continue;
        if (newBody) {
            ++bodyDraws;
            EXPECT_EQ(picture->texture()->width(), 6) << "draw " << i << ": the start effect's digit 2";
            EXPECT_EQ(picture->scaleX(), -1.f) << "draw " << i;
        } else {
            ++effectOnlyDraws;
            EXPECT_EQ(picture->texture()->width(), 9) << "draw " << i << ": digit 0";
            EXPECT_EQ(picture->scaleX(), 1.f) << "draw " << i;
        }
    }
    EXPECT_GT(bodyDraws, 0);
    EXPECT_GT(effectOnlyDraws, 0);
    m->dispose();
    AssetManager::reset();
    fs::remove_all(app);
}
