// What a creature shows of combat (floating numbers, casts, start and lasting
// effects), its feature changes with the status tint and VIP marks, and the
// attack request the main player sends.
#include "CreatureFixture.h"
#include "MsgDefines/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatorMagicDecoder.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"

using namespace creaturetest;
using E = enumCreature;

namespace {

// Fixture for the combat tests. It swaps the shared number-picture factory for one that records
// the text, so a test reads what would float over a creature without real pictures. Its helpers
// build beaten and magic messages field by field; hits and casts then go straight to OnBeaten and
// OnMagic instead of through pushDelayMsg, so they take effect within the call.
class CreatureCombat : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The factory is a static of BaseCreature, so this one hook serves every creature a test
        // makes. Critical hits get a suffix because the text alone would not tell them apart.
        BaseCreature::numberPictures = [this](const std::string& text, bool critical) {
            shown.push_back(critical ? text + " crit" : text);
            auto s = platform::Sprite::create();
            s->addChild(platform::Sprite::create());
            return s;
        };
    }
    void TearDown() override {
        // The hook captures this fixture. Clearing it before the base teardown keeps later code
        // from calling into a destroyed object.
        BaseCreature::numberPictures = nullptr;
        CreatureFixture::TearDown();
    }
    // The attacker is a decimal id; std::stoll throws on anything else. Life is fixed at 10 of
    // 100, so only attacker, power and type vary between hits.
    void hit(BaseCreature& target, const std::string& attacker, int power, int type = 0) {
        AvaterBeatenDecoder b;
        b.cmd(AvaterBeatenDecoder::value);
        b.SetValue("dwAcTmpID", int64_t(std::stoll(attacker)));
        b.SetValue("npower", int64_t(power));
        b.SetValue("nDamageType", int64_t(type));
        b.SetValue("nHp", int64_t(10));
        b.SetValue("nMaxhp", int64_t(100));
        target.OnBeaten(b);
    }
    // The message's direction is 3, unlike the 4 a creature is expected to keep when its cast is
    // ignored, so a wrongly applied cast would show. OnMagic takes ownership, hence a new message
    // for each call.
    std::unique_ptr<AvatorMagicDecoder> cast(int magicId) {
        auto m = StructBase::getMsg<AvatorMagicDecoder>();
        m->cmd(AvatorMagicDecoder::value);
        m->SetValue("nMagicId", int64_t(magicId));
        m->SetValue("btDirect", int64_t(3));
        return m;
    }
    std::vector<std::string> shown;
};

// Little-endian fields of a request body.
int32_t i32(const std::vector<uint8_t>& b, size_t at) {
    // Each byte is widened to unsigned before the shift, so a high top byte cannot overflow a
    // signed int. Bytes A0 0F 00 00 give 160 + 15 x 256 = 4000. Nothing checks the length: the
    // body must hold at + 4 bytes.
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
int16_t i16(const std::vector<uint8_t>& b, size_t at) { return int16_t(uint16_t(b[at]) | uint16_t(b[at + 1]) << 8); }

} // namespace

TEST_F(CreatureCombat, HitNumbersOnlyForTheMainPlayersSide) {
    auto wolf = make<Monster>("10", 21, 20);
    auto other = make<Monster>("11", 22, 20);
    auto pet = make<Monster>("12", 21, 21);
    // "1" is the main player's id, so hits by creature 12 count as the player's side.
    pet->m_nMasterTmpID = "1";
    struct Case {
        const char* what;
        BaseCreature* target;
        const char* attacker;
        int power, type, waitMs;
        const char* expected; // nullptr: no number
    } cases[] = {
        {"the main player hits for 250", wolf.get(), "1", 250, 0, 0, "-250"},
        {"a miss", wolf.get(), "1", 0, 0, 0, "miss"},
        {"withstood", wolf.get(), "1", 40, 6, 0, "withstand"},
        {"type 5 shows nothing", wolf.get(), "1", 40, 5, 0, nullptr},
        {"critical", wolf.get(), "1", 99, 1, 0, "-99 crit"},
        {"the pet 50 ms after the last number", wolf.get(), "12", 30, 0, 50, nullptr},
        {"the pet later", wolf.get(), "12", 30, 0, 100, "-30"},
        {"a heal", wolf.get(), "1", -30, 0, 0, nullptr},
        {"two strangers fighting", other.get(), "10", 30, 0, 200, nullptr},
        {"anyone hitting the main player", me.get(), "11", 7, 0, 0, "-7"},
    };
    // The rows share one clock and the same creatures, so their order matters. The pet's first hit
    // comes 50 ms after the critical number and is dropped; its second comes 150 ms after it and
    // shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        advance(c.waitMs);
        shown.clear();
        hit(*c.target, c.attacker, c.power, c.type);
        // Comparing the whole list checks the text, the critical mark and that exactly one number
        // appeared.
        if (c.expected) EXPECT_EQ(shown, std::vector<std::string>{c.expected});
        else EXPECT_TRUE(shown.empty());
    }
    // Numbers go after 500 ms.
    EXPECT_FALSE(wolf->m_HealthShowArray.empty());
    // The wolf's newest number, the pet's -30, is already 200 ms old here, so it is 700 ms old
    // when the update removes it.
    advance(500);
    wolf->UpdateHealthChange();
    EXPECT_TRUE(wolf->m_HealthShowArray.empty());
}

TEST_F(CreatureCombat, CastsHitsAndStartEffects) {
    MagicManager::m_MagicStartInfoXml["id_default"] = {{"interval", "120"}, {"frame", "8"}};
    MagicManager::m_MagicStartInfoXml["id_2001"] = {{"interval", "0"}, {"dir", "1"}, {"soundid", "7"}};
    MagicManager::m_MagicStartInfoXml["id_2002"] = {{"frame", "5"}};
    auto m = make<Monster>("10", 21, 20);
    // 1064 changes neither state nor direction; the next two casts show the magic motion and the
    // hit motion.
    m->OnMagic(cast(1064));
    EXPECT_EQ(m->nState(), E::STATE_STAND);
    EXPECT_EQ(m->m_nDir, 4);
    m->OnMagic(cast(1005));
    EXPECT_EQ(m->nState(), E::STATE_MAGIC);
    m->OnMagic(cast(1097));
    EXPECT_EQ(m->nState(), E::STATE_FIGHT);
    EXPECT_EQ(m->m_nNowHitEffectID, 1097);

    m->LoadMagicEffect(2001);
    EXPECT_EQ(m->m_nEffectDelay, 120); // 0 in the row: the default row's value
    // The row has no frame value: the count is the built-in 6, not the default row's 8.
    EXPECT_EQ(m->m_nEffectFrame, 6);
    EXPECT_TRUE(m->m_boEffectDir);
    EXPECT_EQ(m->m_nStartSoundId, 7);
    m->LoadMagicEffect(2002);
    EXPECT_EQ(m->m_nEffectDelay, 90); // absent: 90 whatever the default row says
    EXPECT_EQ(m->m_nEffectFrame, 5);
    m->LoadMagicEffect(4242);
    EXPECT_EQ(m->m_nStartSoundId, -1);
    EXPECT_EQ(m->m_nEffectId, 2002); // no row keeps the effect as it was

    auto npc = make<NPC>("11", 22, 20);
    // 2001 has a row, so the 0 comes from the creature being an NPC and not from a missing row.
    npc->OnMagic(cast(2001));
    EXPECT_EQ(npc->m_nEffectId, 0); // NPCs get no start effect
}

TEST_F(CreatureCombat, LastingEffectsOnceAndOnlyOnce) {
    MagicManager::m_MagicLastInfoXml["id_2004"] = {{"frame", "4"}, {"interval", "100"}, {"once", "1"}};
    auto p = make<Player>("10", 21, 20);
    p->LoadLastEffect(2004);
    // Effects are keyed by id, so loading one that is already attached adds no second entry.
    p->LoadLastEffect(2004);
    ASSERT_EQ(p->m_LastBuffMap.size(), 1u);
    auto picture = p->m_LastBuffMap.at(2004).BuffImage;
    EXPECT_TRUE(picture->parent());
    run(*p, 352);
    EXPECT_TRUE(picture->parent());
    // The two runs total 464 ms, more than the nominal 4 x 100, because each frame's lateness
    // pushes back the ones after it.
    run(*p, 112); // four frames of 100 ms, each counted from the frame that saw it due
    EXPECT_EQ(p->m_LastBuffMap.at(2004).nBuffFrame, 1);
    EXPECT_FALSE(picture->parent()); // played once: off the tree, still attached
    EXPECT_EQ(p->m_LastBuffMap.size(), 1u);
    p->StopLastEffect(2004);
    EXPECT_TRUE(p->m_LastBuffMap.empty());
    // The row's blend reaches the picture.
    MagicManager::m_MagicLastInfoXml["id_2005"] = {{"frame", "4"}, {"interval", "100"}, {"blend", "add"}};
    p->LoadLastEffect(2004);
    p->LoadLastEffect(2005);
    EXPECT_EQ(p->m_LastBuffMap.at(2004).BuffImage->blendMode(), platform::BlendMode::Normal);
    EXPECT_EQ(p->m_LastBuffMap.at(2005).BuffImage->blendMode(), platform::BlendMode::Add);
}

TEST_F(CreatureCombat, StatusTintAndVipMarks) {
    // The tints are statics shared by all creatures; three distinct values show which one was
    // applied.
    enumCreature::NORMALSTATE = 0xFFFFFF;
    enumCreature::POSIONSTATE = 0x00FF00;
    enumCreature::PETRIFACTIONSTATE = 0x808080;
    auto m = make<Monster>("10", 21, 20);
    m->applyStatusBits(stCretFeature::STATE_Poisoning);
    EXPECT_EQ(m->m_DressImage->color(), 0x00FF00u);
    // The petrified flag is set, yet the tint stays green instead of turning 0x808080.
    m->applyStatusBits(stCretFeature::STATE_Dizzy | stCretFeature::STATE_Petrifaction);
    EXPECT_EQ(m->m_DressImage->color(), 0x00FF00u) << "a stunned creature keeps its tint";
    EXPECT_TRUE(m->isPetrifaction());
    // The new bits replace the old ones: poison is gone, so the normal tint returns.
    m->applyStatusBits(stCretFeature::STATE_Yinshen);
    EXPECT_EQ(m->m_DressImage->color(), 0xFFFFFFu);
    EXPECT_TRUE(m->m_boTranspare);

    m->m_nHeadtopType = 9; // from TopId
    m->applyVipBits(1);
    EXPECT_EQ(m->m_nVipLevel, 0);
    EXPECT_EQ(m->m_nHeadtopType, 9);
    m->applyVipBits(4 + 512);
    EXPECT_EQ(m->m_nHeadtopType, 3);
    EXPECT_EQ(m->m_nVipLevel, 3);
    m->m_nHeadtopType = 1; // the castle mark is never replaced
    m->applyVipBits(0x20A);
    EXPECT_EQ(m->m_nHeadtopType, 1);
    EXPECT_EQ(m->m_nVipLevel, 3);
    // A failed ASSERT above would return before this reset and leak the tints into later tests.
    enumCreature::NORMALSTATE = enumCreature::POSIONSTATE = enumCreature::PETRIFACTIONSTATE = 0;
}

TEST_F(CreatureCombat, PartialFeatureRebuildsTheNameOnlyOnAChange) {
    auto m = make<Monster>("10", 21, 20);
    m->m_nLevel = 30;
    m->setNameImage();
    const std::string before = m->m_NameTF->text();
    NewCreatureFeature f;
    f.SetValue("nLevel", int64_t(30));
    // This list names the fields the message counts as carrying.
    f.values = {"nLevel"};
    m->m_szName = "renamed"; // would show if the name were rebuilt
    m->newFeatureChanged(f);
    EXPECT_EQ(m->m_NameTF->text(), before);
    // 31 differs from the stored 30, so the name is rebuilt and picks up the new m_szName.
    f.SetValue("nLevel", int64_t(31));
    f.values = {"nLevel"};
    m->newFeatureChanged(f);
    EXPECT_EQ(m->m_nLevel, 31);
    EXPECT_EQ(m->m_NameTF->text(), "renamed");
    f.values.clear();
    m->newFeatureChanged(f); // no field: nothing happens
}

TEST_F(CreatureCombat, AttackRequestBytes) {
    auto target = make<Monster>("77", 23, 21);
    // Direction 2 points along +x. The player stands at 20, 20, so one cell ahead is 21, 20 and
    // three are 23, 20.
    me->m_nDir = 2;
    // Layout after the head: dwTempId, nMagicId, nHitMagicId, dwTargetId (i32), nX, nY (i16).
    me->sendfight(1004, target.get(), false, 1004);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].number, 562);
    ASSERT_EQ(sent[0].body.size(), 20u);
    EXPECT_EQ(i32(sent[0].body, 0), 1);
    // A hit travels as magic 1000, with its own id in nHitMagicId.
    EXPECT_EQ(i32(sent[0].body, 4), 1000);
    EXPECT_EQ(i32(sent[0].body, 8), 1004);
    EXPECT_EQ(i32(sent[0].body, 12), 77);
    EXPECT_EQ(i16(sent[0].body, 16), 23);
    EXPECT_EQ(i16(sent[0].body, 18), 21);

    // A skill without a target: cell 0, 0 and no target (pooled fields cleared).
    me->sendfight(4000, nullptr, true);
    ASSERT_EQ(sent.size(), 2u);
    // A0 0F is 4000 in little-endian order.
    EXPECT_EQ(sent[1].body, (std::vector<uint8_t>{1, 0, 0, 0, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // 2008 aims one cell ahead, 1002 three; 1 and 10000 send nothing.
    me->sendfight(2008, nullptr, true);
    EXPECT_EQ(i16(sent[2].body, 16), 21);
    EXPECT_EQ(i16(sent[2].body, 18), 20);
    me->sendfight(1002, nullptr);
    EXPECT_EQ(i32(sent[3].body, 4), 1002);
    EXPECT_EQ(i16(sent[3].body, 16), 23);
    me->sendfight(1, nullptr);
    me->sendfight(10000, nullptr);
    EXPECT_EQ(sent.size(), 4u);
    // A direction the server sent outside 0..7 has no cell ahead: 0, 0.
    for (int magicId : {3004, 2008, 1002}) {
        me->set_m_nDir(9);
        me->sendfight(magicId, nullptr, true);
        EXPECT_EQ(i16(sent.back().body, 16), 0) << magicId;
        EXPECT_EQ(i16(sent.back().body, 18), 0) << magicId;
    }
    // Four earlier requests plus three from the loop. Without this count, sent.back() could be
    // reading an older request.
    EXPECT_EQ(sent.size(), 7u);
}
