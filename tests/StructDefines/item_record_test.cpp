// The item record: its 636-byte block read and rebuilt, the rows it links,
// its property lists, sums, refine texts, score and use.
#include <gtest/gtest.h>

#include <limits>

#include "ItemFixture.h"
#include "StructDefines/stItem.h"
#include "creatures/MainPlayer.h"
#include "network/StructError.h"
#include "questMsg/transfermanDialog.h"
#include "ui/GMDialog.h"
#include "ui/bag.h"
#include "ui/treasure/treasuredialog.h"

using namespace itemtest;

namespace {

class ItemRecord : public ItemFixture {};

TEST_F(ItemRecord, LayoutIs636BytesWithEveryFieldAtItsOffset)
{
    stItem::Record r;
    // The last field, UnionData, starts at 396 and takes 240 bytes, which ends the block at 636.
    EXPECT_EQ(r.size(), 636);
    const struct {
        const char* name;
        int offset;
    } fields[] = {{"i64ItemID", 0},     {"dwBaseID", 8},          {"Location", 12},
                  {"dwLevel", 15},      {"nValue", 19},           {"nMaxValue", 23},
                  {"boIdent", 27},      {"nDura", 28},            {"nMaxDura", 32},
                  {"dwCount", 36},      {"btBinding", 40},        {"btBornFrom", 44},
                  {"dwMakerOnlyId", 45}, {"szMaker", 49},         {"dwEffId", 97},
                  {"btQuality", 101},   {"btStrengCount", 102},   {"btStrengKongCount", 103},
                  {"dwLuaData", 107},   {"dwExpireTime", 135},    {"nInsureTimes", 139},
                  {"btStrengCount2", 143}, {"ExtensionProperty", 144}, {"btNpPropertyCount", 395},
                  {"UnionData", 396}};
    for (const auto& f : fields) {
        ASSERT_NE(r.FieldInfo(f.name), nullptr) << f.name;
        EXPECT_EQ(r.FieldInfo(f.name)->nPosition, f.offset) << f.name;
    }
    // The list above has 25 names, so a field added to the record without a row there fails here.
    EXPECT_EQ(r.FieldOrder().size(), 25u);
}

TEST_F(ItemRecord, EquipmentEntriesAreFiledBySourceAndReadOnce)
{
    // Each entry is source, type, value. Source 1 goes to Nonpareils and source 3 to
    // XL_Nonpareils, both keeping the order of the block.
    const auto bytes = block(0x1122334455667788ull, SWORD, 1, {{1, 17, 2}, {3, 4, 10}, {3, 3, 20}});
    stItem item;
    // The second pass reads into the same object. Lists that were not emptied first would hold 2
    // and 4 entries.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(item.read(bytes), 636);
        ASSERT_EQ(item.Nonpareils.size(), 1u) << "pass " << pass;
        EXPECT_EQ(item.Nonpareils[0], cNpProperty(1, 17, 2));
        ASSERT_EQ(item.XL_Nonpareils.size(), 2u);
        EXPECT_EQ(item.XL_Nonpareils[0], cNpProperty(3, 4, 10));
        EXPECT_EQ(item.XL_Nonpareils[1], cNpProperty(3, 3, 20));
        EXPECT_EQ(item.btNpPropertyCount, 3);
    }
    EXPECT_EQ(item.getItemId(), std::to_string(0x1122334455667788ull));
    EXPECT_EQ(item.location, stItemLocationNew(3, 0, 0));
    EXPECT_EQ(item.size(), 636);

    // Another kind keeps its count and files nothing.
    stItem potion(block(5, POTION, 1, {{1, 17, 2}}, 5));
    EXPECT_TRUE(potion.Nonpareils.empty());
    EXPECT_TRUE(potion.XL_Nonpareils.empty());
    // The block holds a single entry but claims 5; for a drug the claimed number stays.
    EXPECT_EQ(potion.btNpPropertyCount, 5);

    // Base id 0 has no row, so name and colour have to come from fallbacks: an empty text and
    // white.
    stItem zero(wiretest::Bytes(636, 0));
    EXPECT_EQ(zero.dwBaseID, 0);
    EXPECT_EQ(zero.getItemId2(), "0_0");
    EXPECT_EQ(zero.name(), "");
    EXPECT_EQ(zero.getShowColor(), 0xFFFFFFu);
}

TEST_F(ItemRecord, WritingBackCarriesBothListsAndCountsWhatItCarries)
{
    stItem item(block(42, SWORD, 1, {{1, 17, 2}, {3, 4, 10}, {3, 3, 20}}));
    const Bytes out = item.data();
    ASSERT_EQ(out.size(), 636u);
    // 1 entry from Nonpareils and 2 from XL_Nonpareils.
    EXPECT_EQ(static_cast<int8_t>(out[395]), 3);
    stItem again(out);
    EXPECT_EQ(again.Nonpareils, item.Nonpareils);
    EXPECT_EQ(again.XL_Nonpareils, item.XL_Nonpareils);
    // Fields the record does not keep go back as zero.
    for (int at : {15, 19, 23, 27, 28, 32, 44, 45, 49, 135, 139, 144}) EXPECT_EQ(out[at], 0) << at;

    // Grown past the block's capacity: at most 40 entries, and the count says so.
    for (int t = 1; t <= 60; ++t) item.setNonpareil(100 + t, t);
    // The 3 entries read plus the 60 added make 63 in memory, and memory may hold more than the
    // block. A count of 63 over 40 written entries would mislead whoever reads the block.
    const Bytes full = item.data();
    EXPECT_EQ(static_cast<int8_t>(full[395]), 40);
    EXPECT_EQ(stItem(full).Nonpareils.size() + stItem(full).XL_Nonpareils.size(), 40u);

    // Another kind goes back as it came, entries included.
    const auto potionBytes = block(7, POTION, 3, {{1, 17, 2}}, 5);
    const Bytes potionOut = stItem(potionBytes).data();
    EXPECT_EQ(static_cast<int8_t>(potionOut[395]), 5);
    // The whole 240-byte area is compared, so an entry that was not filed into a list is still
    // carried.
    EXPECT_TRUE(std::equal(potionOut.begin() + 396, potionOut.end(), potionBytes.begin() + 396));
}

TEST_F(ItemRecord, BadBlocksAreRefusedOrBounded)
{
    // Too short: refused, nothing read past the data.
    const auto full = block(1, SWORD, 1);
    stItem item;
    // 600 bytes include all fixed fields and part of the entry area, so checking the fixed part
    // alone would not be enough.
    EXPECT_THROW(item.read(ByteSpan(full).first(600)), StructError);
    // A count above the block's 40 entries reads 40; 200 (a negative byte) reads none.
    std::vector<Entry> many(40, Entry{1, 17, 1});
    // 127 entries would need 762 bytes, far beyond the 240 in the block.
    EXPECT_EQ(stItem(block(1, SWORD, 1, many, 127)).Nonpareils.size(), 40u);
    // 200 - 256 is -56, what a byte of 200 reads as when signed. It counts as 0, and the stored
    // count becomes 0 as well.
    stItem negative(block(1, SWORD, 1, many, 200 - 256));
    EXPECT_TRUE(negative.Nonpareils.empty());
    EXPECT_EQ(negative.btNpPropertyCount, 0);
}

TEST_F(ItemRecord, RowsLinkByOwnEffectIdOrTheBaseRowsAndColourByTier)
{
    // Effect id 0 means the item has none of its own, so the base row's 12 applies; the 7 further
    // down takes precedence over it.
    stItem byBase(block(1, SWORD, 1, {}, 0, 0));
    ASSERT_TRUE(byBase.ItemEffectBase);
    EXPECT_EQ(byBase.ItemEffectBase->effectid, 12);
    stItem own(block(1, SWORD, 1, {}, 0, 7));
    ASSERT_TRUE(own.ItemEffectBase);
    EXPECT_EQ(own.ItemEffectBase->effectid, 7);
    EXPECT_EQ(byBase.getShowColor(), 0xFF8A18u) << "tier 6";
    // A tier without a colour has its own fallback, different from the white of an item without a
    // base row.
    EXPECT_EQ(stItem(block(1, RING, 1)).getShowColor(), 0xE9E0C3u) << "tier 7 is not a tier";
    // The table says "裁决之杖_1"; the part from the underscore on is not shown.
    EXPECT_EQ(byBase.name(), "裁决之杖");

    // Without a base row the kind is unknown, so the entry is not filed either and the score is 0.
    stItem unknown(block(1, 999, 1, {{1, 17, 2}}));
    EXPECT_FALSE(unknown.ItemBase);
    EXPECT_TRUE(unknown.Nonpareils.empty());
    EXPECT_EQ(unknown.getEquipScore(1), 0);
}

TEST_F(ItemRecord, CopiesAreIndependent)
{
    stItem a(block(3, SWORD, 1, {{1, 17, 2}}));
    // Cloning onto itself must keep the list; emptying the target before copying would lose the
    // source.
    a.cloneitem(a);
    EXPECT_EQ(a.Nonpareils.size(), 1u);
    stItem b;
    b.cloneitem(a);
    b.Nonpareils[0].dwNpNum = 99;
    EXPECT_EQ(a.Nonpareils[0].dwNpNum, 2);
    EXPECT_EQ(b.getItemId(), a.getItemId());
    // The row is shared by pointer, so state kept in it, such as the cooldown, applies to all
    // items of that base id.
    EXPECT_EQ(b.ItemBase, a.ItemBase) << "one shared row per base id";
}

// A minimum weighs 5 and a maximum 10, so DC 5-10 gives 5 * 5 + 10 * 10 = 125. Job 0 pairs the MC
// minimum 7 with the DC maximum 10 and gets 135.
TEST_F(ItemRecord, ScoreCases)
{
    struct Case {
        const char* what;
        int base;
        std::vector<Entry> entries;
        int job;
        int score;
    } cases[] = {
        {"orc soul DC 5-10, job 1", SOUL, {}, 1, 125},
        // DC 5-10, MC 7-9: job 0 takes the best minimum and the best maximum.
        {"job 0", SWORD, {}, 0, 5 * 7 + 10 * 10},
        {"luck extra adds 200 each; the row's luck nothing", SWORD, {{1, 17, 3}}, 1, 125 + 600},
        {"second luck floors the hundred-thousands", SWORD, {{1, 29, 250000}}, 1, 125 + 3000},
        {"a negative second luck floors downwards", SWORD, {{1, 29, -250000}}, 1, 3 * 1500 - 125},
        {"refine entries do not count", SWORD, {{3, 3, 50}}, 1, 125},
        {"extras without an effect row", RING, {{1, 3, 10}}, 1, 0},
        {"a negative sum gives its absolute value", SWORD, {{1, 1, -1000}}, 1, 1000 - 125},
    };
    for (const Case& c : cases) {
        stItem item(block(1, c.base, 1, c.entries));
        // The second luck gives 1500 per full hundred thousand, rounded down: 250000 counts 2, but
        // -250000 counts -3. That makes 125 - 4500 = -4375, returned as 4375. Rounding towards
        // zero would give 2875.
        EXPECT_EQ(item.getEquipScore(c.job), c.score) << c.what;
    }
}

TEST_F(ItemRecord, SumsAndSetters)
{
    stItem item(block(1, SWORD, 1, {{1, 13, 5}, {9, 13, 7}, {1, 3, 4}}));
    item.Nonpareils.push_back({2, 13, 11});
    item.Nonpareils.push_back({4, 13, 13});
    // Pushing straight into the list leaves the count at 3, so it is raised by hand to match the
    // five entries.
    item.btNpPropertyCount = 5;
    // Asking for source 1 takes in 2 and 4 too, giving 29. Without a source all entries count,
    // giving 36, while getproperty matches the source exactly.
    EXPECT_EQ(item.getextproperty(13, 1), 5 + 11 + 13) << "source 1, 2 and 4, not 9";
    EXPECT_EQ(item.getextproperty(13), 5 + 7 + 11 + 13);
    EXPECT_EQ(item.getproperty(13, 9), 7);
    EXPECT_EQ(item.getFMproperty(13), 7);
    EXPECT_EQ(item.convertExtValue(1), 4) << "code 1 is the DC maximum, type 3";

    // Add-ons near the int limit from a hostile or broken server: the sum stays in range.
    stItem big(block(1, SWORD, 1, {{1, 13, 2000000000}, {1, 13, 2000000000}, {9, 13, 2000000000},
                                   {1, 14, -2000000000}, {1, 14, -2000000000}}));
    big.btNpPropertyCount = 5;
    // Three entries of 2000000000 make 6000000000, which is held at the largest int instead of
    // wrapping round to a wrong value.
    EXPECT_EQ(big.getextproperty(13), std::numeric_limits<int>::max());
    EXPECT_EQ(big.getproperty(13, 1), std::numeric_limits<int>::max());
    EXPECT_EQ(big.getextproperty(14), std::numeric_limits<int>::min());
    // The result is not compared; the call is there to run the score over these extreme entries.
    big.getEquipScore(1); // the score adds these sums: no overflow there either

    stItem full(block(1, SWORD, 1, {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}}));
    // The limit looks at the count and not at the list, which still has 3 entries here.
    full.btNpPropertyCount = 120;
    full.setNonpareil(22, 5);
    EXPECT_EQ(full.Nonpareils.size(), 3u) << "at 120 nothing is added";
    full.btNpPropertyCount = 3;
    full.setNonpareil(22, 5);
    ASSERT_EQ(full.Nonpareils.size(), 4u);
    // An entry added this way gets source 4, and the count rises with it.
    EXPECT_EQ(full.Nonpareils[3], cNpProperty(4, 22, 5));
    EXPECT_EQ(full.btNpPropertyCount, 4);
}

TEST_F(ItemRecord, RefineTextsPairMinimumAndMaximum)
{
    // Type 4 is the minimum and type 3 the maximum. The first of one pairs with the first of the
    // other in block order, whichever type comes first: 10 with 20, then 30 with 40. Both types
    // list the same texts. A minimum left over beside other pairs keeps its dash, "25-", but with
    // no maximum at all it stands alone as "15".
    struct Case {
        std::vector<Entry> entries;
        std::map<int, std::vector<std::string>> texts;
    } cases[] = {
        {{{3, 3, 20}, {3, 4, 10}, {3, 3, 40}, {3, 4, 30}}, {{3, {"10-20", "30-40"}}, {4, {"10-20", "30-40"}}}},
        {{{3, 4, 15}}, {{4, {"15"}}}},
        {{{3, 4, 15}, {3, 4, 25}, {3, 3, 35}}, {{3, {"15-35", "25-"}}, {4, {"15-35", "25-"}}}},
    };
    for (const Case& c : cases) {
        stItem item(block(1, SWORD, 1, c.entries));
        item.updataXLprops();
        ASSERT_EQ(item.XL_Props_Str.size(), c.texts.size());
        for (const auto& [type, texts] : c.texts) {
            // Taken by reference because getp moves on to the next text with each call; a fresh
            // copy each time would start over.
            auto& d = item.XL_Props_Str.at(std::to_string(type));
            for (const auto& t : texts) EXPECT_EQ(d.getp(), t) << type;
            EXPECT_EQ(d.getp(), "") << "past the end";
        }
    }
}

TEST_F(ItemRecord, PropertyStringsAndNumberings)
{
    // The text is a row of type=value pairs joined by "*". Code 1 stands for types 3 and 4, and
    // the flag picks the maximum (3) or the minimum (4).
    EXPECT_EQ(stItem::propertyValue("3=120*4=80", 1, true), 120);
    EXPECT_EQ(stItem::propertyValue("3=120*4=80", 1, false), 80);
    EXPECT_EQ(stItem::propertyValue("3=120*4=80", 2, true), 0);
    EXPECT_EQ(stItem::propertyValue("0", 1, true), 0);
    EXPECT_EQ(stItem::propertyValue("", 1, true), 0);
    EXPECT_EQ(stItem::propertyValueByType("5=10*5=20", 5), 10) << "the first pair wins";
    // Pairs with no type or no value are passed over, and the answer is 0 as for a missing type.
    EXPECT_EQ(stItem::propertyValueByType("garbage*=*5=", 5), 0);
    EXPECT_EQ(stItem::getLuaType(6), 17);
    EXPECT_EQ(stItem::getLuaType(35), 12);
    EXPECT_EQ(stItem::getLuaType(45), 35);
    // 24 and 25 have no counterpart, which is reported as -1, so the result needs a check before
    // it is used as a type.
    EXPECT_EQ(stItem::getLuaType(24), -1);
    EXPECT_EQ(stItem::getLuaType(25), -1);
}

TEST_F(ItemRecord, BaseCooldownNeverShortens)
{
    auto row = mydb_gamecfg::mydb_item_base_map_get(POTION); // coldtime 3000
    // The row's 3000 outweighs the 1000 asked for, so the cooldown runs from 100000 to 103000.
    row->SetColdTime(1000);
    EXPECT_TRUE(row->isColdIng());
    clock.advance(500);
    row->SetColdTime(1000); // 2500 left: restarts for 3000 from now
    // The restart at 100500 moved the end to 103500. This step reaches 103400, still inside, and
    // the next 100 lands exactly on the end, which already counts as over.
    clock.advance(2900);
    EXPECT_TRUE(row->isColdIng());
    clock.advance(100);
    EXPECT_FALSE(row->isColdIng());

    auto stone = mydb_gamecfg::mydb_item_base_map_get(STONE); // coldtime 0
    // With no coldtime in the row the argument decides: from 103500 to 108500. At 104500 a request
    // for 1000 would end earlier than that and is ignored.
    stone->SetColdTime(5000);
    clock.advance(1000);
    stone->SetColdTime(1000); // 4000 left: unchanged
    clock.advance(3999);
    EXPECT_TRUE(stone->isColdIng());
    clock.advance(1);
    EXPECT_FALSE(stone->isColdIng());
}

TEST_F(ItemRecord, UseSendsOnceWithinTheCooldown)
{
    Game::mainPlayer().m_szTmpID = "4660";
    // Different item ids but one base id, so both depend on the same cooldown.
    stItem a(block(11, POTION, 5)), b(block(12, POTION, 5));
    EXPECT_TRUE(a.useItem());
    EXPECT_FALSE(a.useItem());
    EXPECT_FALSE(b.useItem()) << "the cooldown is the base row's";
    ASSERT_EQ(sentCount(620), 1u);
    const Bytes& m = sent[0].bytes;
    ASSERT_EQ(m.size(), 8u + 16u);
    EXPECT_EQ(m[8], 11);
    // 4660 is 0x1234, sent as 52, 18. The player's id, kept as text, goes out as a number at body
    // offsets 8 and 12, after the item id.
    EXPECT_EQ(m[16] | m[17] << 8, 4660);
    EXPECT_EQ(m[20] | m[21] << 8, 4660);
    // Exactly the potion's coldtime, so the second item may be used at once.
    clock.advance(3000);
    EXPECT_TRUE(b.useItem());
    EXPECT_EQ(sentCount(620), 2u);
}

TEST_F(ItemRecord, UseOfTheClientSideIds)
{
    stItem noSend(block(1, 1203, 1));
    // True here means the use was accepted, not that a message went out.
    EXPECT_TRUE(noSend.useItem());
    EXPECT_FALSE(noSend.useItem()) << "the cooldown started all the same";

    stItem treasure(block(2, 89, 1));
    EXPECT_FALSE(treasure.useItem()) << "a locked feature refuses";
    // A refused use still starts the cooldown, so a false result does not mean that nothing
    // changed.
    EXPECT_TRUE(treasure.ItemBase->isColdIng());

    // The bag must be open first, or the check that it closed would prove nothing.
    bag::getme().setVisible(true);
    stItem stone(block(3, 85, 1));
    EXPECT_TRUE(stone.useItem());
    EXPECT_FALSE(bag::instance) << "the bag closed";
    ASSERT_TRUE(transfermanDialog::instance);
    // A dialog may still be loading its resources at this point, so either state counts as opened.
    EXPECT_TRUE(transfermanDialog::instance->visible() || transfermanDialog::instance->isloading());
    EXPECT_TRUE(transfermanDialog::instance->payByStone());

    stItem gm(block(4, 90, 1));
    EXPECT_TRUE(gm.useItem());
    ASSERT_TRUE(GMDialog::instance);
    EXPECT_TRUE(GMDialog::instance->visible() || GMDialog::instance->isloading());

    stItem exchange(block(5, 105, 1));
    EXPECT_TRUE(exchange.useItem()) << "opens its exchange dialog by script command and sends";

    EXPECT_EQ(sentCount(620), 2u) << "85 and 105 send, 1203, 89 and 90 do not";
    // The dialogs are held in static pointers that outlive the test body, so they are closed
    // before TearDown resets the engine and the tables.
    transfermanDialog::instance->Close();
    GMDialog::instance->Close();
}

} // namespace
