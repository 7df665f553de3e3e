// One frame of the client on the demo map with the HUD at 1366 x 768,
// headless with SDL's software renderer: the drawing pass against plain
// copies of the same visible pictures with SDL's own blit into a surface of
// the same size, with 4 and then 200 monsters while the player's fireballs
// fly; the allocations of a warm drawing pass; and the logic pass with 2,000
// static labels on the stage against none. Thread CPU time, every ratio from
// figures of this run (interleaved, medians). Run from the source folder in
// a release build (see bench/README.md).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

#include "../AllocationCounter.h"
#include "../ShortRun.h"
#include "app/HudDemoWorld.h"
#include "platform/App.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/TextField.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"

using namespace client;

namespace {

constexpr int kMeX = HudDemoWorld::kMeX, kMeY = HudDemoWorld::kMeY;
const int kWarmFrames = bench::shortRun() ? 60 : 120, kMeasuredFrames = bench::shortRun() ? 20 : 300;

// SDL's own allocations count too: a drawing pass that makes and frees a
// surface per copy allocates, whoever calls malloc.
std::atomic<uint64_t> g_sdlAllocs{0};
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

void countSdlAllocations() {
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(
        [](size_t n) { return ++g_sdlAllocs, g_malloc(n); }, [](size_t a, size_t b) { return ++g_sdlAllocs, g_calloc(a, b); },
        [](void* p, size_t n) { return ++g_sdlAllocs, g_realloc(p, n); }, [](void* p) { g_free(p); });
}

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Stats {
    double median = 0, p95 = 0, worst = 0;
};

Stats stats(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

// The baseline: the frame's visible pictures, each copied once with SDL's
// blit (scaled where the frame scales it) into a cleared surface of the
// frame's size.
void copyPlainly(const std::vector<platform::SdlRenderer::Copy>& copies, SDL_Surface* into) {
    SDL_FillRect(into, nullptr, 0xFF000000u);
    for (const auto& c : copies) {
        SDL_Rect src{c.sx, c.sy, c.sw, c.sh}, dst{c.dx, c.dy, c.dw, c.dh};
        SDL_SetSurfaceBlendMode(c.page, SDL_BLENDMODE_BLEND);
        if (c.sw == c.dw && c.sh == c.dh) SDL_BlitSurface(c.page, &src, into, &dst);
        else SDL_BlitScaled(c.page, &src, into, &dst);
    }
}

struct Phase {
    Stats logic, draw, plain;
    double ratio = 0; // median of the per-frame ratios
    double allocsPerFrame = 0, sdlAllocsPerFrame = 0; // per warm frame
    int warmFrames = 0, firstDraws = 0;
    uint64_t firstDrawAllocs = 0;
    size_t copies = 0;
};

} // namespace

int main(int argc, char** argv) {
    // --draw-only leaves the baseline's copies out, for a profile of the drawing pass alone.
    bool drawOnly = false;
    std::vector<const char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--draw-only") drawOnly = true;
        else args.push_back(argv[i]);
    }
    args.push_back("--headless");
    countSdlAllocations();
    platform::App app("frame_bench");
    if (!app.start(int(args.size()), args.data())) return 2;
    platform::Runtime& rt = app.runtime();
    platform::HeadlessBackend* headless = app.headless();
    if (!headless || !headless->ok()) return 2;

    DesktopDemo demo = startDesktopDemo(rt, "frame_bench");
    StageEngine& engine = demo.engine;
    auto world = startHudDemoWorld(rt, demo, "frame_bench");
    gamemap& map = gamemap::getme();
    auto me = world->me;

    std::vector<std::shared_ptr<Monster>> monsters;
    auto addMonsters = [&](int upTo) {
        // Rows around the player, all within the view.
        while (int(monsters.size()) < upTo) {
            const int i = int(monsters.size());
            const int dx = -10 + (i * 3) % 21, dy = -7 + (i / 7) % 15;
            monsters.push_back(placeDemoMonster(std::to_string(101 + i), "灰狼", 2001 + i % 2, kMeX + dx, kMeY + dy, i % 8));
        }
    };
    bool placed = false;
    int64_t nextFly = 0;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!world->ready()) return;
        const int64_t now = engine.clock().nowMs();
        if (!placed) {
            placed = true;
            map.AddDrawCreature(me.get());
            addMonsters(4);
            control& hud = control::getme();
            hud.setVisible(true);
            hud.pingCount(86);
            hud.getLevel(52);
            hud.setFace(me->m_nJob, 1);
            hud.setHpMpValue(620, 1000, 300, 1000);
            chatDialog::AddChat(8, "剑客", "组队打沙巴克,来人!", "");
            chatDialog::AddChat(5, "会长", "今晚八点行会战", "");
            for (int id : {1, 2, 3}) hud.addBuff(id, 1800 + id * 60, 0);
            control::setTarget(monsters.front());
            nextFly = now;
        }
        if (now >= nextFly) {
            // The player's fireball at the first wolf, one each 450 ms.
            const auto& wolf = monsters.front();
            MagicManager::getme().CreateMagic(1006, me->szTmpID(), wolf->szTmpID(), wolf->m_nMapX, wolf->m_nMapY,
                                              me->nDrawX(), me->nDrawY(), 2);
            nextFly = now + 450;
        }
        control::getme().UpdateExpChange();
        map.update();
    };
    for (int i = 0; i < 600 && !placed; ++i) rt.runFrames(1);
    if (!placed) {
        std::fprintf(stderr, "the demo map or its assets did not load: run from the source folder\n");
        return 2;
    }

    platform::SdlRenderer& out = *headless->renderer();
    SDL_Surface* plainSurface = SDL_CreateRGBSurfaceWithFormat(0, headless->width(), headless->height(), 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<platform::SdlRenderer::Copy> copies;
    copies.reserve(4096);
    auto runPhase = [&](int monsterCount) {
        addMonsters(monsterCount);
        for (int i = 0; i < kWarmFrames; ++i) {
            rt.runFrames(1);
            headless->draw();
        }
        Phase p;
        std::vector<double> logic, draw, plain, ratios;
        uint64_t allocs = 0, sdlAllocs = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            double t0 = threadMs();
            rt.runFrames(1);
            logic.push_back(threadMs() - t0);
            copies.clear();
            out.copies = &copies;
            const uint64_t a0 = g_allocs, s0 = g_sdlAllocs;
            const size_t kept0 = out.keptBytes(), cached0 = out.cachedTextures();
            t0 = threadMs();
            headless->draw();
            const double d = threadMs() - t0;
            if (out.keptBytes() != kept0 || out.cachedTextures() != cached0) {
                // A picture drawn for the first time (a new fireball's
                // angle), made once and kept: not a warm pass.
                ++p.firstDraws;
                p.firstDrawAllocs += (g_allocs - a0) + (g_sdlAllocs - s0);
            } else {
                allocs += g_allocs - a0;
                sdlAllocs += g_sdlAllocs - s0;
                ++p.warmFrames;
            }
            out.copies = nullptr;
            t0 = threadMs();
            if (!drawOnly) copyPlainly(copies, plainSurface);
            const double b = threadMs() - t0;
            draw.push_back(d);
            plain.push_back(b);
            ratios.push_back(b > 0 ? d / b : 0);
            p.copies = copies.size();
        }
        p.logic = stats(logic);
        p.draw = stats(draw);
        p.plain = stats(plain);
        p.ratio = stats(ratios).median;
        p.allocsPerFrame = p.warmFrames ? double(allocs) / p.warmFrames : 0;
        p.sdlAllocsPerFrame = p.warmFrames ? double(sdlAllocs) / p.warmFrames : 0;
        return p;
    };
    bool ok = true;
    for (int n : {4, 200}) {
        Phase p = runPhase(n);
        std::printf("%d monsters, %zu picture copies reach the screen; %d frames (thread CPU time):\n", n, p.copies,
                    kMeasuredFrames);
        std::printf("  logic pass: median %.3f ms, 95th %.3f ms, worst %.3f ms\n", p.logic.median, p.logic.p95, p.logic.worst);
        std::printf("  drawing pass: median %.3f ms, 95th %.3f ms, worst %.3f ms\n", p.draw.median, p.draw.p95, p.draw.worst);
        std::printf("  plain copies: median %.3f ms, 95th %.3f ms, worst %.3f ms\n", p.plain.median, p.plain.p95,
                    p.plain.worst);
        const bool met = p.ratio <= 2.0 && p.draw.median < 8.0;
        std::printf("  drawing / plain copies: %.2fx (target at most 2x and a median under 8 ms: %s)\n", p.ratio,
                    met ? "met" : "NOT MET");
        const bool none = p.allocsPerFrame == 0 && p.sdlAllocsPerFrame == 0;
        std::printf("  allocations per warm drawing pass: %.2f (C++) + %.2f (SDL) in %d frames (target 0: %s); "
                    "%d frames drew a picture for the first time, with %llu allocations\n",
                    p.allocsPerFrame, p.sdlAllocsPerFrame, p.warmFrames, none ? "met" : "NOT MET", p.firstDraws,
                    (unsigned long long)p.firstDrawAllocs);
        if (p.warmFrames == 0) {
            std::fprintf(stderr, "no warm frame: every measured frame drew a new picture\n");
            return 1;
        }
        ok = ok && met && none;
    }

    // The logic pass with 2,000 labels that never change on the stage,
    // against none: rounds of 60 frames each way, interleaved.
    auto labels = platform::Sprite::create();
    for (int i = 0; i < 2000; ++i) {
        auto label = platform::TextField::create(80, 20, "标签 " + std::to_string(i));
        label->setPosition(float(i % 40) * 30.f, float(i / 40) * 14.f);
        labels->addChild(label);
    }
    std::vector<double> with, without;
    for (int round = 0; round < bench::rounds(10); ++round) {
        const bool on = round % 2 == 1;
        if (on) rt.stage().addChild(labels);
        else labels->removeFromParent();
        rt.runFrames(5);
        for (int i = 0; i < 60; ++i) {
            const double t0 = threadMs();
            rt.runFrames(1);
            (on ? with : without).push_back(threadMs() - t0);
        }
    }
    labels->removeFromParent();
    const double lw = stats(with).median, lo = stats(without).median;
    const double lr = lo > 0 ? lw / lo : 0;
    std::printf("logic pass with 2,000 static labels: median %.3f ms, without: %.3f ms: %.2fx (target at most 1.2x: %s)\n",
                lw, lo, lr, lr <= 1.2 ? "met" : "NOT MET");
    ok = ok && lr <= 1.2;
    SDL_FreeSurface(plainSurface);
    return bench::verdict(bench::measured(lo, lw), ok);
}
