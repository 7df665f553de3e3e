// 500 monsters in sight of the main player, all walking and a quarter of them
// casting, on the headless runtime with the sample sprite packs: the per-frame
// cost of the map view's creature work (updates, draw queues, row layers)
// against the 16.7 ms frame; the nearest-target search over them against a
// plain scan of the same creatures; and 300 creatures arriving in one pass,
// created over frames within the frame budget. Run by hand in a release
// build (see bench/README.md); every ratio compares figures of this run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "MsgDefines/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvaterMoveDecoder.h"
#include "MsgDefines/AvatorMagicDecoder.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/stMotionInfo.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "network/StructBase.h"
#include "../ShortRun.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

using namespace client;
using E = enumCreature;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWalkers = 500;
constexpr int kArrivals = 300;
constexpr int kMeX = 100, kMeY = 100;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

std::unique_ptr<AvaterMoveDecoder> moveTo(int x, int y, int dir) {
    auto m = StructBase::getMsg<AvaterMoveDecoder>();
    m->cmd(AvaterMoveDecoder::value);
    m->location.SetValue("ncurx", int64_t(x));
    m->location.SetValue("ncury", int64_t(y));
    m->SetValue("dir", int64_t(dir));
    m->SetValue("btMoveType", int64_t(0));
    m->SetValue("btmovesetp", int64_t(1));
    m->SetValue("moveerrorcode", int64_t(0));
    return m;
}

std::unique_ptr<AvatorMagicDecoder> cast(int dir) {
    auto m = StructBase::getMsg<AvatorMagicDecoder>();
    m->cmd(AvatorMagicDecoder::value);
    m->SetValue("nMagicId", int64_t(1005));
    m->SetValue("btDirect", int64_t(dir));
    return m;
}

std::unique_ptr<AvaterInSightCreationDecoder> sight(int64_t id, int x, int y) {
    auto m = StructBase::getMsg<AvaterInSightCreationDecoder>();
    m->cmd(AvaterInSightCreationDecoder::value);
    m->SetValue("dwTmpId", id);
    m->SetValue("szShowName", std::string("wolf"));
    m->SetValue("szExtShowName", std::string());
    m->SetValue("lifestate", int64_t(0));
    m->SetValue("nNowHp", int64_t(80));
    m->SetValue("nMaxHp", int64_t(100));
    m->location.SetValue("ncurx", int64_t(x));
    m->location.SetValue("ncury", int64_t(y));
    m->feature.SetValue("btCretType", int64_t(E::TYPE_MONSTER));
    m->feature.SetValue("dwCretTypeId", int64_t(2001 + id % 2));
    const Bytes copy = m->GetData();
    m->read(ByteSpan(copy));
    return m;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The plain search the registry's nearest-target search is held against:
// one pass over the same creatures, the living monster nearest to the main
// player by squared cell distance.
const BaseCreature* plainNearest(const std::vector<std::shared_ptr<Monster>>& all) {
    const BaseCreature* best = nullptr;
    long bestD = 0;
    for (const auto& c : all) {
        if (c->isDead()) continue;
        const long dx = c->m_nMapX - kMeX, dy = c->m_nMapY - kMeY, d = dx * dx + dy * dy;
        if (!best || d < bestD) {
            best = c.get();
            bestD = d;
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args(argv, argv + argc);
    args.push_back("--headless");
    platform::App app("creatures_bench");
    if (!app.start(int(args.size()), args.data())) return 2;
    platform::Runtime& rt = app.runtime();
    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = rt.folders();
    config.folders.storage = rt.folders().storage / "creatures_bench";
    SystemUtil::create(config);
    StageEngine* engine = &StageEngine::create(rt.clock(), rt.stage().frameRate());
    engine->start();
    AssetManager::create(AssetManager::Services::fromSystem(SystemUtil::getme(), rt.clock()));
    auto motion = std::make_shared<pugi::xml_document>();
    if (!motion->load_file((rt.folders().application / "assets/config/actormotion.xml").c_str())) {
        std::fprintf(stderr, "assets/config/actormotion.xml not found: run from the source folder\n");
        return 2;
    }
    stMotionInfo::setDocumentSource([motion] { return motion; });

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    map.ensureCreatureLayers();
    MainPlayer& me = Game::mainPlayer();
    me.m_szTmpID = "1";
    me.m_nMapX = me.m_nNewMapX = kMeX;
    me.m_nMapY = me.m_nNewMapY = kMeY;

    // ---- 500 walkers within 10 cells of the main player, a quarter casting.
    std::vector<std::shared_ptr<Monster>> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        auto m = std::make_shared<Monster>();
        m->m_szTmpID = std::to_string(10 + i);
        m->m_szName = "wolf";
        m->m_nType = E::TYPE_MONSTER;
        m->set_m_nDress(2001 + i % 2);
        const int x = kMeX - 9 + i % 19, y = kMeY - 9 + (i / 19) % 19;
        m->m_nMapX = x;
        m->m_nMapY = y;
        m->setNewMapXY(x, y);
        CreatureManager::Add(m);
        map.AddDrawCreature(m.get());
        walkers.push_back(m);
    }
    int frame = 0;
    std::vector<double> passMs, messageMs;
    rt.nativeFrameHandler = [&] {
        engine->beginFrame();
        engine->runStageTimers();
        // The server's moves (and casts) for every creature standing still.
        const auto t0 = Clock::now();
        for (size_t i = 0; i < walkers.size(); ++i) {
            Monster& m = *walkers[i];
            if (m.disposed() || m.nState() != E::STATE_STAND) continue;
            if (i % 4 == 0 && (frame / 30) % 2 == 1) {
                m.OnMagic(cast(2));
                continue;
            }
            const int x = m.m_nMapX, home = kMeX - 9 + int(i) % 19;
            const int to = x == home ? (home < kMeX + 9 ? x + 1 : x - 1) : home;
            m.OnMove(moveTo(to, m.m_nMapY, to > x ? 2 : 6));
        }
        messageMs.push_back(msSince(t0));
        const auto t1 = Clock::now();
        map.update();
        passMs.push_back(msSince(t1));
        ++frame;
    };
    rt.runFrames(bench::shortRun() ? 30 : 120); // warm: sprite packs loaded, pools and rows grown
    passMs.clear();
    messageMs.clear();
    rt.runFrames(bench::shortRun() ? 30 : 600);
    int alive = 0, pictured = 0;
    for (auto& w : walkers)
        if (!w->disposed()) {
            ++alive;
            if (w->m_DressImage && w->m_DressImage->texture()) ++pictured;
        }
    const double pass = median(passMs), msgs = median(messageMs);
    std::vector<double> sortedPass = passMs;
    std::sort(sortedPass.begin(), sortedPass.end());
    std::printf("%d creatures in sight (%d still registered, %d with their sprite pictures), all walking, a quarter "
                "casting; %zu frames of 16 ms\n",
                kWalkers, alive, pictured, passMs.size());
    double mean = 0;
    for (double v : passMs) mean += v / double(passMs.size());
    std::printf("map view pass (updates, draw queues, rows): median %.3f ms = %.4fx of the 16.7 ms frame, mean %.3f "
                "ms, 95th %.3f ms, worst %.3f ms (target under 2 ms: %s)\n",
                pass, pass / 16.7, mean, sortedPass[sortedPass.size() * 95 / 100], sortedPass.back(),
                pass < 2 ? "met" : "NOT MET");
    std::printf("applying the frame's moves and casts: median %.3f ms\n", msgs);

    // ---- nearest-target search over them, against a plain scan.
    std::vector<double> ratios, searchUs;
    const BaseCreature* sink = nullptr;
    for (int round = 0; round < bench::rounds(21); ++round) {
        const auto t0 = Clock::now();
        for (int k = 0; k < 200; ++k) sink = CreatureManager::GetNearByMonTarget().get();
        const double ours = msSince(t0);
        const auto t1 = Clock::now();
        for (int k = 0; k < 200; ++k) sink = plainNearest(walkers);
        const double plain = msSince(t1);
        ratios.push_back(ours / plain);
        searchUs.push_back(ours * 1000 / 200);
    }
    std::printf("nearest monster search over %zu: %.2f us per search, %.2fx a plain scan of the same creatures%s\n",
                CreatureManager::size(), median(searchUs), median(ratios), sink ? "" : " (none found)");

    // ---- 300 creatures arriving in one pass, created within the frame budget.
    CreatureManager::resetForMapChange();
    map.ClearDrawCreature();
    walkers.clear();
    rt.nativeFrameHandler = nullptr;
    StageEngine::reset();
    platform::SteadyClock steady;
    engine = &StageEngine::create(steady, 60);
    engine->start();
    // The arrivals wait while a map loads; the client creates them in the game.
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    for (int i = 0; i < kArrivals; ++i)
        CreatureManager::onGetAddCreatureMsg(sight(5000 + i, kMeX - 9 + i % 19, kMeY - 9 + (i / 19) % 19));
    // In a fresh frame, then in frames that already spent 12 of their 16 ms
    // elsewhere (the creation gets what is left).
    bool created = true;
    for (int spentBefore : {0, 12}) {
        if (spentBefore) {
            CreatureManager::resetForMapChange();
            map.ClearDrawCreature();
            for (int i = 0; i < kArrivals; ++i)
                CreatureManager::onGetAddCreatureMsg(sight(9000 + i, kMeX - 9 + i % 19, kMeY - 9 + (i / 19) % 19));
        }
        int frames = 0;
        double worst = 0, worstFrame = 0;
        std::vector<int> perFrame;
        while (CreatureManager::queuedCount() > 0 && frames < 1000) {
            engine->beginFrame();
            engine->averageFrameTime = 16; // a steady 60 frames a second
            engine->nThisFrameTimeBeginAt = steady.nowMs() - spentBefore;
            const size_t before = CreatureManager::queuedCount();
            const auto t0 = Clock::now();
            CreatureManager::Process();
            const double ms = msSince(t0);
            worst = std::max(worst, ms);
            worstFrame = std::max(worstFrame, ms + spentBefore);
            perFrame.push_back(int(before - CreatureManager::queuedCount()));
            ++frames;
        }
        std::string counts;
        for (size_t k = 0; k < perFrame.size() && k < 8; ++k) counts += (k ? ", " : "") + std::to_string(perFrame[k]);
        if (perFrame.size() > 8) counts += ", ...";
        std::printf("%d creatures arriving in one pass, frames with %d ms already spent: created over %d frames (%s "
                    "per frame); worst creation %.2f ms, worst frame %.2f ms against the budget of 16 ms%s\n",
                    kArrivals, spentBefore, frames, counts.c_str(), worst, worstFrame,
                    CreatureManager::queuedCount() == 0 ? "" : " (NOT ALL CREATED)");
        created = created && CreatureManager::queuedCount() == 0;
    }
    CreatureManager::resetForMapChange();
    Game::setMainPlayer(nullptr);
    gamemap::reset();
    // Creatures left uncreated mean the pass measured nothing: a failure in a
    // short run as well.
    return bench::verdict(bench::held(created, "creatures were left uncreated"), pass < 2);
}
