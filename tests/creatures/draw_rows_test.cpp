// The map view's creature rows (covering order, thinning of crowded rows)
// and its per-frame draw queues.
#include "CreatureFixture.h"

#include "magicsystem/MagicManager.h"
#include "map/stMapData.h"
#include "StructDefines/stMapItem.h"
#include "platform/Runtime.h"
#include "ui/control.h"

using namespace creaturetest;
using E = client::enumCreature;

namespace {

class DrawRows : public CreatureFixture {
protected:
    gamemap& view() { return gamemap::getme(); }
    // The row container of a creature and its place in its layer.
    int rowIndex(const BaseCreature& c) {
        auto* row = c.parent();
        return row && row->parent() ? row->parent()->getChildIndex(row) : -1;
    }
    void withinBudget() { StageEngine::getme().nThisFrameTimeBeginAt = clock.nowMs(); }
    void overBudget() {
        StageEngine::getme().averageFrameTime = 0;
        StageEngine::getme().nThisFrameTimeBeginAt = clock.nowMs() - 10;
    }
};

} // namespace

TEST_F(DrawRows, ANearerRowCoversAFartherOneWhicheverWasMadeFirst) {
    auto low = make<Monster>("11", 30, 11); // row 11's container is made first
    auto high = make<Monster>("10", 31, 10);
    auto dead = make<Monster>("12", 32, 12);
    gamemap::getme().RemoveDrawCreature(dead.get());
    dead->m_nState = E::STATE_DIE;
    gamemap::getme().AddDrawCreature(dead.get());

    ASSERT_TRUE(view().inDrawRow(low.get()));
    ASSERT_TRUE(view().inDrawRow(high.get()));
    EXPECT_GT(rowIndex(*low), rowIndex(*high)) << "row 11 is drawn over row 10";
    // The dead lie under every living creature, whatever their row.
    EXPECT_EQ(dead->parent()->parent(), view().m_DeadCreatureLayer.get());
    EXPECT_LT(view().getChildIndex(view().m_DeadCreatureLayer.get()), view().getChildIndex(view().m_CreatureLayer.get()));

    // An emptied living row leaves its layer; a new creature there makes it again in order.
    gamemap::getme().RemoveDrawCreature(high.get());
    EXPECT_FALSE(view().inDrawRow(high.get()));
    EXPECT_EQ(view().m_CreatureLayer->numChildren(), 1);
    gamemap::getme().AddDrawCreature(high.get());
    EXPECT_GT(rowIndex(*low), rowIndex(*high));
}

TEST_F(DrawRows, ACrowdedRowSendsTheOldestInTheNewcomersColumnOffTheDisplay) {
    struct Case {
        const char* what;
        bool dead;
        int othersInRow;    // creatures already in the row, in other columns
        int othersInColumn; // already in the newcomer's column
        bool thinned;
    } cases[] = {
        {"18th living, 3 others in its column", false, 14, 3, true},
        {"17th living, 3 others in its column: not crowded yet", false, 13, 3, false},
        {"18th living, 2 others in its column", false, 15, 2, false},
        {"18th dead, 2 others in its column", true, 15, 2, true},
        {"18th dead, 1 other in its column", true, 16, 1, false},
    };
    int id = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreatureManager::resetForMapChange();
        view().ClearDrawCreature();
        auto place = [&](int x) {
            auto m = std::make_shared<Monster>();
            m->m_szTmpID = std::to_string(++id);
            m->m_nMapX = x;
            m->m_nMapY = 30;
            m->setNewMapXY(x, 30);
            if (c.dead) m->m_nState = E::STATE_DIE;
            CreatureManager::Add(m);
            view().AddDrawCreature(m.get());
            return m;
        };
        std::vector<std::shared_ptr<Monster>> column;
        for (int i = 0; i < c.othersInColumn; ++i) column.push_back(place(50));
        for (int i = 0; i < c.othersInRow; ++i) place(i);
        auto newcomer = place(50);
        EXPECT_TRUE(view().inDrawRow(newcomer.get()));
        EXPECT_EQ(!view().inDrawRow(column.front().get()), c.thinned);
        for (size_t i = 1; i < column.size(); ++i) EXPECT_TRUE(view().inDrawRow(column[i].get()));
        // Taken off the display but still registered: a row change puts it back.
        EXPECT_TRUE(view().keepsDrawRow(column.front().get()));
        EXPECT_EQ(CreatureManager::Get(column.front()->m_szTmpID), column.front());
    }
    // The thinned creature of the last thinning case comes back when its row changes.
    CreatureManager::resetForMapChange();
    view().ClearDrawCreature();
    std::vector<std::shared_ptr<Monster>> all;
    // Near the main player (creatures farther than 10 cells leave sight).
    for (int i = 0; i < 18; ++i)
        all.push_back(make<Monster>(std::to_string(2000 + i), i < 3 || i == 17 ? 20 : (i < 12 ? 8 + i : 9 + i), 22));
    ASSERT_FALSE(view().inDrawRow(all[0].get()));
    all[0]->OnMove(move(20, 23, 4));
    run(*all[0], 2000);
    EXPECT_EQ(all[0]->m_nMapY, 23);
    EXPECT_TRUE(view().inDrawRow(all[0].get()));
}

TEST_F(DrawRows, QueuedCreaturesAreDrawnAFewPerFrameWhenTheFrameIsSpent) {
    for (int i = 0; i < 5; ++i) make<Player>(std::to_string(300 + i), 21 + i, 20);
    for (int i = 0; i < 4; ++i) make<Monster>(std::to_string(400 + i), 21 + i, 22);
    ASSERT_EQ(CreatureManager::size(), 9u);

    overBudget();
    view().updateCreatures(now());
    EXPECT_EQ(view().queuedDraws(), 9u);
    // Three per frame step, the count shared by both queues, until they are empty.
    EXPECT_EQ(view().drawQueuedCreatures(0), 3);
    EXPECT_EQ(view().drawQueuedCreatures(0), 3);
    EXPECT_EQ(view().drawQueuedCreatures(0), 3);
    EXPECT_EQ(view().queuedDraws(), 0u);
    EXPECT_EQ(view().drawQueuedCreatures(0), 0);
    view().updateCreatures(now());
    EXPECT_EQ(view().queuedDraws(), 9u) << "emptied queues are filled again by the next update";

    // With time left in the frame every queued creature is drawn at once.
    StageEngine::getme().averageFrameTime = 16;
    withinBudget();
    EXPECT_EQ(view().drawQueuedCreatures(16), 9);

    // A creature that left sight while queued is skipped, never drawn.
    view().updateCreatures(now());
    CreatureManager::Get("400")->dispose();
    EXPECT_EQ(view().drawQueuedCreatures(16), 8);
}

TEST_F(DrawRows, UnderTheModalCoverCreaturesMoveEvery100msAndAreDrawnTwiceASecond) {
    make<Monster>("500", 21, 21);
    make<Monster>("501", 22, 21);
    auto& rt = platform::Runtime::get();
    ASSERT_NE(rt.manualClock(), nullptr);
    rt.manualClock()->set(clock.nowMs());
    // A dialog shows the HUD's modal cover.
    control& hud = control::getme();
    hud.setBGpanelVisible(true);
    auto at = [&](int64_t ms) {
        rt.manualClock()->set(100000 + ms);
        clock.set(100000 + ms);
        withinBudget();
        view().update();
        return view().queuedDraws();
    };
    EXPECT_EQ(at(0), 0u) << "updated, queued and drawn";
    EXPECT_EQ(at(50), 0u);   // no update within 100 ms: nothing queued again
    EXPECT_EQ(at(120), 2u);  // updated (queued again), but not drawn within 500 ms
    EXPECT_EQ(at(300), 2u);
    EXPECT_EQ(at(510), 0u);  // drawn again
    hud.setBGpanelVisible(false);
    EXPECT_EQ(at(520), 0u) << "without the cover every frame updates and draws";
    EXPECT_EQ(at(530), 0u);
    hud.Close();
}

// Spell effects advance in the creatures' update pass: under the modal cover
// every 100 ms like the creatures, not only when the view draws (500 ms).
TEST_F(DrawRows, UnderTheModalCoverEffectsAdvanceWithTheCreaturesEvery100ms) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<magicinfo><magicBomb><id_2001 frame="8" interval="100"/></magicBomb></magicinfo>)"));
    MagicManager::loadMagicInfo(&doc);
    auto& rt = platform::Runtime::get();
    ASSERT_NE(rt.manualClock(), nullptr);
    rt.manualClock()->set(clock.nowMs());
    control& hud = control::getme();
    hud.setBGpanelVisible(true);
    auto at = [&](int64_t ms) {
        rt.manualClock()->set(100000 + ms);
        clock.set(100000 + ms);
        withinBudget();
        view().update();
    };
    auto bomb = MagicManager::getme().CreateMagic(2001, "1", "1", 20, 20, me->m_nDrawX, me->m_nDrawY, 0);
    ASSERT_TRUE(bomb);
    at(0);
    const int first = bomb->nCurrFrame;
    at(50);
    EXPECT_EQ(bomb->nCurrFrame, first) << "no update within 100 ms";
    at(120);
    EXPECT_GT(bomb->nCurrFrame, first) << "updated with the creatures, though not drawn";
    const int second = bomb->nCurrFrame;
    at(240);
    EXPECT_GT(bomb->nCurrFrame, second);
    hud.Close();
}

// The view's layers from bottom to top, and which of them take touches.
TEST_F(DrawRows, TheLayersLieInTheirOrderAndOnlyTheRowLayersRefuseTouches) {
    make<Monster>("10", 30, 10); // the creature layers are made with the first creature
    auto& magic = MagicManager::getme();
    struct Layer {
        const char* name;
        platform::DisplayObject* layer;
        bool touch;
    };
    const std::vector<Layer> order{
        {"shadows", view().BaseCreatureShadow.get(), true},
        {"dead rows", view().m_DeadCreatureLayer.get(), false},
        {"ground magic", magic.g_GroundMagicSprite.get(), true},
        {"layer magic", magic.g_LayerMagicSprite.get(), true},
        {"ground items", stMapItem::g_GroundItemSprite.get(), true},
        {"ground item names", stMapItem::g_GroundItemNameSprite.get(), true},
        {"living rows", view().m_CreatureLayer.get(), false},
        {"names", view().BaseCreatureName.get(), true},
        {"hp bars", view().BaseCreatureBlood.get(), true},
        {"magic effects", MagicManager::getmePtr().get(), true},
    };
    int below = view().getChildIndex(view().m_SafeAniSprite.get());
    for (const Layer& l : order) {
        ASSERT_TRUE(l.layer) << l.name;
        EXPECT_EQ(l.layer->parent(), &view()) << l.name;
        const int at = view().getChildIndex(l.layer);
        EXPECT_GT(at, below) << l.name;
        below = at;
        EXPECT_EQ(l.layer->touchable(), l.touch) << l.name;
    }
}

TEST_F(DrawRows, TheTouchMarkerLiesInTheMarkerLayerOnlyOnAWalkableCellAndWhileTheTouchHolds) {
    auto grid = stMapData::filled(30, 30, stMapData::FLAG_WALK);
    grid->node(5, 5)->go = 1; // not passable for the route search
    gamemap::getme().setMapData(std::move(grid));
    auto& layer = *view().m_SafeAniSprite;
    me->ClickSTART(5, 5); // blocked: nothing shown
    EXPECT_EQ(layer.numChildren(), 0);
    me->ClickSTART(40, 3); // outside the grid
    EXPECT_EQ(layer.numChildren(), 0);
    me->ClickSTART(6, 5);
    ASSERT_EQ(layer.numChildren(), 1);
    EXPECT_EQ(layer.getChildAt(0), me->m_ClickImage);
    // The marker layer lies over the tiles and gates, under every creature layer.
    EXPECT_LT(view().getChildIndex(&layer), view().getChildIndex(view().BaseCreatureShadow.get()));
    EXPECT_GT(view().getChildIndex(&layer), view().getChildIndex(&view().gateLayer()));
    me->ClickSTART(7, 5); // moved, not added twice
    EXPECT_EQ(layer.numChildren(), 1);
    me->ClickSTOP();
    EXPECT_EQ(layer.numChildren(), 0);
}
