// The refine window: opening through the HUD and the registry, the refine,
// save and loop calls with their guards, the replies and the arrows, the
// loop's ticks and its one pass in flight, the decomposition picks and
// results, the transfer pairing, item updates and bad replies.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include <algorithm>
#include <filesystem>

#include "component/ActionGate.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "platform/display/Image.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/strengthensystem/XilianDialog.h"
#include "ui/strengthensystem/XilianprotView.h"

using namespace client;

namespace kit {
namespace {

// Item bases: id, subtype, quality, job, wear level, rebirth level.
struct Base {
    int id, subtype, quality, job, wearlvl, revive;
};
constexpr Base kBases[] = {
    {700, 0, 2, 1, 80, 0},  // a helmet
    {704, 4, 2, 1, 80, 0},  // a left bracelet
    {705, 5, 2, 1, 80, 0},  // a right bracelet, same job
    {706, 6, 2, 1, 80, 0},  // a ring
    {707, 5, 2, 2, 80, 0},  // a right bracelet of another job
    {710, 3, 1, 1, 95, 0},  // a plain weapon of wear level 95: decomposable
    {711, 2, 1, 1, 50, 3},  // clothes of rebirth 3: decomposable
    {712, 2, 1, 1, 50, 0},  // low clothes: not decomposable
    {1001, 30, 1, 0, 1, 0}, // decomposition gains
    {1002, 30, 1, 0, 1, 0},
};

class Refine : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("xilian");
        using namespace client::testing;
        BdfTestWriter w;
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> rows;
        for (const Base& b : kBases)
            rows.push_back(std::vector{N(b.id), T("装备"), N(b.id >= 1000 ? 3 : 2), N(b.subtype), N(b.quality), N(b.job),
                                       N(b.wearlvl), N(b.revive), N(12)});
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("quality"), ICol("job"), ICol("wearlvl"),
                 ICol("revielvl"), ICol("icon")},
                rows);
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    void TearDown() override
    {
        if (XilianDialog::instance) XilianDialog::instance->Close();
        bag::m_cAllItemMap.clear();
        characterDialog::resetModel();
        hud::resetCalls();
        SocialTest::TearDown();
    }
    // An item in the bag under the id; refined items carry one refine attribute.
    std::shared_ptr<stItem> item(uint32_t id, int base, bool refined = false)
    {
        auto it = std::make_shared<stItem>();
        it->i64ItemID[0] = uint8_t(id);
        it->dwBaseID = base;
        it->getbase();
        EXPECT_TRUE(it->ItemBase) << base;
        if (refined) it->XL_Nonpareils.emplace_back(2, 17, 1);
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    XilianDialog& dlg() { return XilianDialog::getme(); }
    bool tipShows(const char* section, int index)
    {
        const std::string t = bits::text(section, index);
        return !t.empty() && centreTip().find(t) != std::string::npos;
    }
    void tap(int id)
    {
        auto b = dlg().getButton(id);
        ASSERT_TRUE(b) << id;
        if (!dlg().visible() || dlg().isloading()) showWithPictures(dlg());
        ASSERT_TRUE(tapButton(b)) << id;
    }
    void msg(const std::string& payload) { dlg().OnScriptMsg({payload}); }
    std::string call(const std::string& fn, const std::string& args) { return fn + "(" + args + ")"; }
    static std::vector<std::string> keys(const XilianprotView* v)
    {
        std::vector<std::string> out;
        for (const auto& r : v->rows()) out.push_back(r->key);
        return out;
    }
    void tick(XilianprotView* v, const std::string& key)
    {
        for (const auto& r : v->rows())
            if (r->key == key) r->onCheck(*r, true);
    }
    // Opens an item on the refine page with its current list and pending result.
    std::string open(const std::shared_ptr<stItem>& it, const std::string& current, const std::string& pending = "")
    {
        runFor(XilianDialog::kTapGuardMs + 20);
        dlg().setItemBaseMsg(*it);
        msg("3+0+" + current + "+" + pending);
        return it->getItemId2();
    }
    size_t loopCalls() const
    {
        size_t n = 0;
        for (const auto& c : calls())
            if (c.find("XilianDialog`9,") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(Refine, TheHudOpensTheRealWindowBehindTheFeatureGate)
{
    registerClientDialogs();
    hud().openBtnindexLst.clear();
    hud().onXilian();
    EXPECT_TRUE(tipShows("system", 256));
    EXPECT_FALSE(XilianDialog::instance);

    hud().openBtnindexLst.push_back("36");
    hud().onXilian();
    ASSERT_TRUE(XilianDialog::instance) << "the registry builds the real window";
    EXPECT_EQ(hud::liveDialog("XilianDialog").get(), XilianDialog::instance.get());
    EXPECT_TRUE(shown(XilianDialog::instance));
    EXPECT_TRUE(dlg().needSpaceClose);
    XilianDialog::instance->Close();

    // A reply for a closed window is dropped; an open one takes it.
    LuaScript::script("opendialog`XilianDialog`8+17=5");
    EXPECT_FALSE(XilianDialog::instance);
    ASSERT_TRUE(hud::showDialog("XilianDialog"));
    LuaScript::script("opendialog`XilianDialog`8+17=5");
    ASSERT_TRUE(XilianDialog::instance);
    EXPECT_EQ(keys(dlg().maxList())[0], "XY");
}

TEST_F(Refine, RefineSaveAndTheTapGuard)
{
    auto a = item(1, 700, true), b = item(2, 700);
    dlg();
    sent.clear();
    tap(38);
    EXPECT_TRUE(tipShows("xilian_str", 0));
    dlg().setItemBaseMsg(*a);
    const std::string id = a->getItemId2();
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXiLian", "XilianDialog`3," + id + ",172,0,")}));
    EXPECT_EQ(dlg().selectedId(), id);
    runFor(600);
    tap(38);
    EXPECT_TRUE(tipShows("system", 240)) << "before the open reply";

    msg("3+0+4=80-3=120-17=2-25=150-99=7+");
    EXPECT_EQ(keys(dlg().current()), (std::vector<std::string>{"DC", "XY", "RX", "", ""}));
    runFor(600);
    sent.clear();
    tap(38);
    tap(38); // within 500 ms: dropped
    tap(39);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXiLian", "XilianDialog`4," + id + ",172,1,3+4+17+25,0"),
                                                 call("ZhuangbeiXiLian", "XilianDialog`5," + id + ",172,2,")}));

    // Another item within 1500 ms of the first is refused; the slot keeps the first.
    dlg().setItemBaseMsg(*b);
    EXPECT_TRUE(tipShows("xilian_str", 4));
    EXPECT_EQ(dlg().refineSlot()->getStitem().getItemId2(), id);
    runFor(1000);
    sent.clear();
    dlg().setItemBaseMsg(*b);
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(dlg().refineSlot()->getStitem().getItemId2(), b->getItemId2());

    // The second material goes into the refine call; the open and save keep 172.
    dlg().getCheckbox(36)->setSelected(true);
    dlg().onMaterial(1);
    EXPECT_FALSE(dlg().getCheckbox(34)->selected());
    msg("3+0+17=2+");
    runFor(600);
    sent.clear();
    tap(38);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXiLian", "XilianDialog`4," + b->getItemId2() + ",173,1,17,0")}));
}

TEST_F(Refine, ArrowsCompareTheNewListWithTheCurrentOne)
{
    auto a = item(1, 700, true);
    struct Case {
        const char* current;
        const char* fresh;
        const char* key;
        int arrow;
    };
    for (const Case& c : {Case{"3=100-4=50", "3=120-4=40", "DC", 2}, Case{"25=150", "25=100", "RX", 1},
                          Case{"17=2", "17=2", "XY", 0}, Case{"17=2", "22=5", "BJ", 2}, Case{"3=9-4=9", "3=1-4=1", "DC", 1}}) {
        open(a, c.current, c.fresh);
        int arrow = -1;
        for (const auto& r : dlg().fresh()->rows())
            if (r->key == c.key) arrow = r->arrow();
        EXPECT_EQ(arrow, c.arrow) << c.current << " against " << c.fresh;
    }
    // A pending result keeps auto mode shut until it is saved.
    open(a, "17=2", "17=3");
    tap(40);
    EXPECT_TRUE(tipShows("xilian_str", 2));
    msg("5+17=3");
    tap(40);
    EXPECT_TRUE(dlg().checkBox);
}

TEST_F(Refine, AClearOrAnEmptyOpenDropsTheLastItemsIds)
{
    auto a = item(1, 700, true), b = item(2, 700);
    open(a, "3=120-4=80-17=2");
    runFor(600);
    sent.clear();
    tap(38);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXiLian", "XilianDialog`4," + a->getItemId2() + ",172,1,3+4+17,0")}))
        << "DC and XY";
    open(b, "");
    EXPECT_TRUE(dlg().current()->m_bIsEmptry);
    EXPECT_EQ(dlg().current()->getdisSelc(true), "") << "no row keeps the last item's attributes";
    runFor(600);
    sent.clear();
    tap(38);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXiLian", "XilianDialog`4," + b->getItemId2() + ",172,1,,0")}));
    // The first refine of an item without attributes fills its current list;
    // applied at once, nothing is pending and auto mode opens.
    msg("4+1+17=2+1");
    EXPECT_EQ(keys(dlg().current())[0], "XY");
    EXPECT_TRUE(dlg().CleraR.empty());
    tap(40);
    EXPECT_TRUE(dlg().checkBox);
}

TEST_F(Refine, TheLoopKeepsItsTickWithItsAttributeAndOnePassInFlight)
{
    auto a = item(1, 700, true);
    const std::string id = open(a, "3=120-4=80-17=2");
    tap(40);
    ASSERT_TRUE(dlg().checkBox);
    EXPECT_TRUE(dlg().current()->rows()[0]->checkShown());
    {
        // The window's own row: the name starts at the check box's x plus its
        // width less 4.
        auto& r = *dlg().current()->rows()[0];
        auto box = bits::find<VzCheckBox>(r, xilianviewcell::kCheck);
        auto name = bits::find<VzLabel>(r, xilianviewcell::kLabel);
        ASSERT_TRUE(box && name);
        EXPECT_EQ(name->x(), box->x() + box->width() - 4);
    }
    tap(42);
    EXPECT_TRUE(tipShows("xilian_str", 11)) << "nothing ticked";
    EXPECT_EQ(dlg().getButton(42)->text(), bits::text("btnText", 21));
    EXPECT_FALSE(dlg().isAUTO);

    tick(dlg().current(), "XY");
    sent.clear();
    tap(42);
    EXPECT_TRUE(dlg().isAUTO);
    EXPECT_EQ(dlg().getButton(42)->text(), bits::text("btnText", 22));
    EXPECT_TRUE(dlg().getButton(14)->visible());
    runFor(520);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXiLian", "XilianDialog`9," + id + ",172,3,17,0")}));
    runFor(2000);
    EXPECT_EQ(loopCalls(), 1u) << "no second pass before the answer";
    // An item tap and a page blocker are refused while it runs.
    dlg().setItemBaseMsg(*a);
    EXPECT_TRUE(tipShows("xilian_str", 3));
    dlg().onPageBlocker();
    EXPECT_TRUE(tipShows("xilian_str", 13));
    EXPECT_EQ(dlg().m_nType, 0);

    // The answer re-sorts the rows (a DC value arrives): the tick follows XY.
    msg("9+1+3=130-4=90-17=3-22=1");
    EXPECT_EQ(keys(dlg().current()), (std::vector<std::string>{"DC", "XY", "BJ", "", ""}));
    EXPECT_TRUE(dlg().current()->rows()[1]->checked());
    EXPECT_FALSE(dlg().current()->rows()[0]->checked());
    runFor(520);
    EXPECT_EQ(loopCalls(), 2u);
    EXPECT_EQ(calls().back(), call("ZhuangbeiXiLian", "XilianDialog`9," + id + ",172,3,17,0"));

    // XY gone from the answer: nothing left to roll for, the loop stops.
    msg("9+1+3=130-4=90");
    EXPECT_FALSE(dlg().isAUTO);
    runFor(1500);
    EXPECT_EQ(loopCalls(), 2u);

    // "0" stops it; over a current list that is empty it is not acted on,
    // only the new list is cleared.
    msg("9+1+3=130-4=90-17=3");
    tick(dlg().current(), "XY");
    tap(42);
    runFor(520);
    msg("9+0");
    EXPECT_FALSE(dlg().isAUTO);
    EXPECT_EQ(dlg().getButton(42)->text(), bits::text("btnText", 21));
    msg("9+1+3=130-4=90-17=3");
    tick(dlg().current(), "XY");
    tap(42);
    runFor(520);
    ASSERT_TRUE(dlg().isAUTO);
    dlg().current()->cleanInfo();
    msg("9+0");
    EXPECT_TRUE(dlg().isAUTO) << "a 0 over an empty current list";
    EXPECT_TRUE(dlg().fresh()->m_bIsEmptry) << "the new list is cleared";
    tap(42);
    EXPECT_FALSE(dlg().isAUTO);

    // Closing while it runs ends the calls.
    msg("9+1+17=3");
    tick(dlg().current(), "XY");
    tap(42);
    runFor(520);
    const size_t before = loopCalls();
    msg("9+1+17=4");
    dlg().onClose();
    EXPECT_FALSE(XilianDialog::instance);
    runFor(2000);
    EXPECT_EQ(loopCalls(), before);
}

TEST_F(Refine, StopAndStartWaitForTheUnansweredPassAndATimeoutFreesTheItem)
{
    auto a = item(1, 700, true);
    open(a, "3=120-4=80-17=2");
    showWithPictures(dlg());
    ASSERT_TRUE(tapButton(dlg().getButton(40)));
    tick(dlg().current(), "XY");
    ASSERT_TRUE(tapButton(dlg().getButton(42)));
    runFor(520);
    ASSERT_EQ(loopCalls(), 1u);

    // Stop, start: the first pass is still owed, so no second goes out.
    ASSERT_TRUE(tapButton(dlg().getButton(42)));
    ASSERT_TRUE(tapButton(dlg().getButton(42)));
    ASSERT_TRUE(dlg().isAUTO);
    runFor(1000);
    EXPECT_EQ(loopCalls(), 1u) << "a restart does not send past the owed answer";
    // The late answer frees one pass, not two.
    msg("9+1+3=130-4=90-17=3");
    runFor(1000);
    EXPECT_EQ(loopCalls(), 2u);

    // No answer at all: when the gate gives up, the loop stops and the item
    // is free again.
    runFor(ActionGate::kReplyTimeoutMs + XilianDialog::kPassMs);
    EXPECT_FALSE(dlg().isAUTO);
    EXPECT_FALSE(dlg().ZNhuangzhuangBei);
    EXPECT_EQ(dlg().getButton(42)->text(), bits::text("btnText", 21));
    EXPECT_EQ(loopCalls(), 2u);
}

TEST_F(Refine, TheRefineButtonWaitsForItsAnswerAndComesBackAfterCloseOrTimeout)
{
    auto a = item(1, 700, true);
    const std::string id = open(a, "3=120-4=80-17=2");
    showWithPictures(dlg());
    const std::string refine = call("ZhuangbeiXiLian", "XilianDialog`4," + id + ",172,1," + dlg().current()->getdisSelc(true) + ",0");
    auto refines = [&] {
        const auto c = calls();
        return std::count(c.begin(), c.end(), refine);
    };
    sent.clear();
    ASSERT_TRUE(tapButton(dlg().getButton(38)));
    runFor(600);
    ASSERT_TRUE(tapButton(dlg().getButton(38)));
    EXPECT_EQ(refines(), 1) << "past the 500 ms gap but before the answer";
    msg("4+1+3=130+0");
    runFor(100);
    ASSERT_TRUE(tapButton(dlg().getButton(38)));
    ASSERT_TRUE(tapButton(dlg().getButton(38)));
    EXPECT_EQ(refines(), 2) << "after the answer one tap sends one";

    runFor(ActionGate::kReplyTimeoutMs + 20);
    ASSERT_TRUE(tapButton(dlg().getButton(38)));
    EXPECT_EQ(refines(), 3) << "without an answer the button came back";
}

TEST_F(Refine, ARefineAnswerFreesTheRefineAskedLongestAgoOnly)
{
    // The answer names no item: refining two items and one answer leave
    // the second item's refine owed.
    auto a = item(1, 700, true), b = item(2, 704, true);
    const auto refines = [&](const std::shared_ptr<stItem>& it) {
        const auto c = calls();
        return std::count_if(c.begin(), c.end(), [&](const std::string& x) {
            return x.find("XilianDialog`4," + it->getItemId2() + ",") != std::string::npos;
        });
    };
    open(a, "3=120-4=80-17=2");
    showWithPictures(dlg());
    sent.clear();
    ASSERT_TRUE(stageTap(dlg().getButton(38)));
    open(b, "3=120-4=80-17=2");
    ASSERT_TRUE(stageTap(dlg().getButton(38)));
    ASSERT_EQ(refines(a), 1);
    ASSERT_EQ(refines(b), 1);

    msg("4+1+3=130+0");
    runFor(600);
    stageTap(dlg().getButton(38));
    EXPECT_EQ(refines(b), 1) << "the second item's refine is still owed";
    open(a, "3=120-4=80-17=2");
    ASSERT_TRUE(stageTap(dlg().getButton(38)));
    EXPECT_EQ(refines(a), 2) << "the answer was the first item's";
}

TEST_F(Refine, DecompositionPicksInSlotOrderAndShowsItsGains)
{
    auto w1 = item(1, 710), w2 = item(2, 711), w3 = item(3, 710), w4 = item(4, 711), w5 = item(5, 710);
    auto low = item(6, 712);
    dlg().selectPage(1);
    EXPECT_TRUE(dlg().BeiBao);
    EXPECT_EQ(dlg().list(), 1);
    int listed = 0;
    for (int i = 0; i < XilianDialog::kCells; ++i)
        if (!dlg().cellId(i).empty()) ++listed;
    EXPECT_EQ(listed, 5) << "only decomposable items";
    dlg().setItemBaseMsg(*low);
    EXPECT_TRUE(tipShows("xilian_str", 6));
    tap(65);
    EXPECT_TRUE(tipShows("xilian_str", 10));
    runFor(XilianDialog::kDecomposeGapMs + 20);

    for (const auto& it : {w1, w2, w2, w3, w4, w5}) dlg().setItemBaseMsg(*it);
    EXPECT_EQ(dlg().FJ_showlst, (std::array<std::string, 4>{w1->getItemId2(), w2->getItemId2(), w3->getItemId2(),
                                                            w4->getItemId2()}));
    dlg().unpick(1);
    dlg().setItemBaseMsg(*w5);
    EXPECT_EQ(dlg().FJ_showlst[1], w5->getItemId2());
    sent.clear();
    tap(65);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiFenjie", "XilianDialog`2," + w1->getItemId2() + "+" +
                                                                             w5->getItemId2() + "+" + w3->getItemId2() +
                                                                             "+" + w4->getItemId2())}));

    msg("2+1001-3+1002-1+x-y");
    EXPECT_TRUE(dlg().results().empty()) << "shown when the effect ends";
    runFor(1000);
    ASSERT_EQ(dlg().results().size(), 2u);
    EXPECT_EQ(dlg().results()[0]->x(), 0);
    EXPECT_EQ(dlg().results()[1]->x(), 106);
    EXPECT_EQ(dlg().results()[0]->getStitem().dwBaseID, 1001u);
    EXPECT_EQ(dlg().results()[0]->getCount(), 3);
    EXPECT_EQ(dlg().FJ_showlst, (std::array<std::string, 4>{}));
    // A second result 3 s later goes when the first showing's 5 s are up.
    runFor(3000);
    msg("2+1002-2");
    runFor(900);
    ASSERT_EQ(dlg().results().size(), 1u);
    EXPECT_TRUE(dlg().getPanel(69)->visible());
    runFor(1300);
    EXPECT_TRUE(dlg().results().empty()) << "the earlier showing's end hides the later result";
    EXPECT_FALSE(dlg().getPanel(69)->visible());

    // A reply without gains still shows the empty panel; any tap on a control
    // puts it away, and a tap that only shows a notice starts the cool-down.
    msg("2");
    runFor(1000);
    EXPECT_TRUE(dlg().getPanel(69)->visible());
    EXPECT_TRUE(dlg().results().empty());
    tap(65);
    EXPECT_FALSE(dlg().getPanel(69)->visible()) << "a tap hides the empty result panel";
    EXPECT_TRUE(tipShows("xilian_str", 10));
    dlg().setItemBaseMsg(*w1);
    sent.clear();
    runFor(XilianDialog::kDecomposeGapMs - 500);
    tap(65);
    EXPECT_TRUE(calls().empty()) << "within 3000 ms of the tap that showed the notice";
    runFor(600);
    tap(65);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiFenjie", "XilianDialog`2," + w1->getItemId2())}));
}

TEST_F(Refine, WithoutTheirEffectResultsStayStoredAndThePicksStay)
{
    bits::text("xilian_str", 12); // the sample entry has three effects
    auto* s = const_cast<std::string*>(BdfManager::getGlobalString("xilian_str", 12));
    ASSERT_TRUE(s);
    const std::string keep = *s;
    *s = "xilian_eff1,8,0,0";
    auto w = item(1, 710);
    dlg().selectPage(1);
    dlg().setItemBaseMsg(*w);
    msg("2+1001-1");
    runFor(6000);
    EXPECT_TRUE(dlg().results().empty()) << "nothing plays and nothing shows";
    EXPECT_FALSE(dlg().getPanel(69)->visible());
    EXPECT_EQ(dlg().FJ_showlst[0], w->getItemId2()) << "the picks stay until results are shown";
    *s = keep;
}

// With the sample pictures each page shows its title plate, and the transfer
// effect plays over the target piece, clear of the column that shows the
// transferred attributes.
TEST_F(Refine, EachPageShowsItsTitlePlateAndTheTransferEffectLeavesTheResultClear)
{
    std::filesystem::create_directories(dir / "app/assets/res_and/textures");
    for (const char* atlas : {"ui_xilian", "ui_base"})
        std::filesystem::copy_file(
            std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures" / (std::string(atlas) + ".vmpk"),
            dir / "app/assets/res_and/textures" / (std::string(atlas) + ".vmpk"), std::filesystem::copy_options::overwrite_existing);
    XilianDialog& d = dlg();
    d.setVisible(true);
    for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();
    for (int page : {1, 2, 0}) {
        SCOPED_TRACE(page);
        d.selectPage(page);
        auto title = d.getPanel(10);
        ASSERT_TRUE(title);
        bool plate = false;
        for (const auto& piece : title->bgImages()) plate |= piece && piece->texture() && piece->visible();
        EXPECT_TRUE(plate) << "the page's title plate is missing";
    }
    auto src = item(1, 704, true), right = item(2, 705);
    d.selectPage(2);
    d.setItemBaseMsg(*src);
    msg("7+17=4");
    d.setItemBaseMsg(*right);
    ASSERT_TRUE(tapButton(d.getButton(85)));
    msg("6+17=4");
    auto effect = d.getAnimation(16);
    ASSERT_TRUE(effect && effect->visible()) << "the transfer effect plays";
    // What the effect draws: its frame picture.
    platform::Rectangle e;
    for (const auto& c : effect->children())
        if (auto* img = dynamic_cast<const platform::Image*>(c.get()); img && img->texture()) e = img->getBounds(&d);
    ASSERT_GT(e.width, 0);
    const auto target = d.getPanel(82)->getBounds(&d);
    EXPECT_TRUE(target.contains(e.x + e.width / 2, e.y + e.height / 2))
        << "over the target piece: " << e.x << "," << e.y << " " << e.width << "x" << e.height;
    for (int id : {84, 90}) {
        const auto r = d.getComponent(id)->getBounds(&d).intersection(e);
        EXPECT_FALSE(r.width > 0 && r.height > 0) << "the effect lies over " << id;
    }
}

TEST_F(Refine, TransferPairsByKindAndJobAndHoldsItsButton)
{
    auto src = item(1, 704, true), right = item(2, 705), ring = item(3, 706), other = item(4, 707);
    dlg().selectPage(2);
    dlg().setItemBaseMsg(*right);
    EXPECT_TRUE(tipShows("xilian_str", 7)) << "no source yet";
    EXPECT_FALSE(dlg().targetSlot()->hasItem());

    sent.clear();
    dlg().setItemBaseMsg(*src);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXilianshuxingZhuanYi", "XilianDialog`7," + src->getItemId2() + ", ,0")}));
    msg("7+17=4");
    EXPECT_EQ(keys(dlg().shiftL())[0], "XY");
    tap(85);
    EXPECT_TRUE(tipShows("xilian_str", 9));
    dlg().setItemBaseMsg(*right);
    EXPECT_TRUE(dlg().targetSlot()->hasItem()) << "a right bracelet fits a left one";
    for (const auto& bad : {ring, other}) {
        dlg().setItemBaseMsg(*bad);
        EXPECT_TRUE(tipShows("xilian_str", 8));
    }
    EXPECT_EQ(dlg().targetSlot()->getStitem().getItemId2(), right->getItemId2()) << "a refusal keeps the target";

    sent.clear();
    tap(85);
    tap(85);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("ZhuangbeiXilianshuxingZhuanYi", "XilianDialog`6," +
                                                                                           src->getItemId2() + "," +
                                                                                           right->getItemId2() + ",1")}))
        << "held until the answer";
    EXPECT_TRUE(dlg().transferHeld());
    msg("6+17=4");
    EXPECT_FALSE(dlg().transferHeld());
    EXPECT_EQ(keys(dlg().shiftR())[0], "XY");
    EXPECT_TRUE(dlg().shiftL()->m_bIsEmptry);
    tap(85);
    EXPECT_TRUE(tipShows("xilian_str", 9));
    dlg().setItemBaseMsg(*right);
    EXPECT_TRUE(tipShows("xilian_str", 7)) << "the source pick is used up";

    // Back on the refine page the transfer page is emptied.
    dlg().selectPage(0);
    EXPECT_FALSE(dlg().sourceSlot()->hasItem());
}

TEST_F(Refine, ListsOfferRefinableItemsAndFollowUpdates)
{
    auto helm = item(1, 700), weapon = item(2, 710);
    dlg().showList(1);
    EXPECT_EQ(dlg().cellId(0), helm->getItemId2());
    EXPECT_EQ(dlg().cellId(1), "") << "a weapon is not refined";
    auto updated = std::make_shared<stItem>();
    updated->cloneitem(*helm);
    updated->btStrengCount = 7;
    dlg().RefbagItem_single(*updated);
    EXPECT_EQ(dlg().cell(0)->getStitem().btStrengCount, 7);
    dlg().showList(0);
    EXPECT_EQ(dlg().cellId(0), "");
    // The worn list has 24 cells: the others leave the grid, so the sheet
    // does not scroll empty rows; the bag list has them back, in order.
    auto grid = dlg().getTouchSheet(20);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getContents()->numChildren(), size_t(XilianDialog::kWornCells));
    EXPECT_FALSE(dlg().cell(XilianDialog::kWornCells)->parent()->parent()) << "cell 25 is out of the grid";
    const float worn = grid->extent().contentH;
    dlg().showList(1);
    EXPECT_EQ(grid->getContents()->numChildren(), size_t(XilianDialog::kCells));
    // The sheet ends the same way below its last cell on both lists.
    const float below = grid->extent().contentH - (dlg().cell(XilianDialog::kCells - 1)->parent()->y() + 83);
    EXPECT_FLOAT_EQ(worn, dlg().cell(XilianDialog::kWornCells - 1)->parent()->y() + 83 + below);
    EXPECT_EQ(grid->getContents()->getChildIndex(dlg().cell(XilianDialog::kWornCells)->parent()), XilianDialog::kWornCells);
}

TEST_F(Refine, BadRepliesAreDropped)
{
    auto a = item(1, 700, true);
    open(a, "17=2");
    for (const char* bad : {"9=abc", "3+0+9=abc+3=x", "4+1+=+1", "2+abc-1+1001-99999999999", "", "+", "+++++", "x",
                            "8+3=1=2", "6", "7", "9", "9+", "99999999999999+1"}) {
        EXPECT_NO_FATAL_FAILURE(msg(bad)) << bad;
    }
    std::string many = "2";
    for (int i = 0; i < 200; ++i) many += "+1001-1";
    dlg().selectPage(1);
    msg(many);
    runFor(1000);
    EXPECT_LE(dlg().results().size(), XilianDialog::kMaxFields);
}

} // namespace
} // namespace kit
