#pragma once
// The world of the UI kit tests: a headless runtime on a manual clock, the
// stage engine on that clock, an asset manager on a scratch application folder
// with texture packs the test writes, and the three UI roots on the stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../engine/AssetFixture.h"
#include "component/DataTJStaticFun.h"
#include "component/VzComponent.h"
#include "component/VzDialog.h"
#include "engine/SystemUtil.h"
#include "component/VzUIManager.h"
#include "component/stClickFunctions.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"

namespace kit {

using namespace client;
using client::platform::TouchPhase;

// One region of a test atlas: name, width, height (laid side by side on one page).
struct Pic {
    std::string name;
    int w, h;
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Runtime::reset();
        rt = &platform::Runtime::get();
        clock = rt->manualClock();
        clock->set(100000); // far from 0, so cool-downs and animations start clean
        engine = &StageEngine::create(rt->clock());
        engine->start();
        dir = assetfixture::scratchDir(std::string("kit_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        AssetManager::Services s;
        s.clock = &rt->clock();
        s.applicationDir = dir / "app";
        s.userStorageDir = dir / "user";
        s.storageDir = dir / "storage";
        s.platformFolder = "assets/res_and";
        assets = &AssetManager::create(s);
        uiRoot = platform::Sprite::create();
        topRoot = platform::Sprite::create();
        overRoot = platform::Sprite::create();
        rt->stage().addChild(uiRoot);
        rt->stage().addChild(overRoot);
        rt->stage().addChild(topRoot);
        VzUIManager::InitUI(uiRoot, 1366, 768, topRoot, overRoot);
        stClickFunctions::sender = [this](stClickFunctions& m) { clicks.push_back(int(m.GetInt("wFunctionIs"))); };
    }

    void TearDown() override {
        VzUIManager::reset();
        stClickFunctions::sender = nullptr;
        DataTJStaticFun::btnhandle = nullptr;
        VzComponent::clearFilterTexts();
        platform::Runtime::reset();
        AssetManager::reset();
        StageEngine::reset();
        // The folders a test's code asked for without setting them up.
        SystemUtil::reset();
    }

    // Writes the pack of an atlas into the application's texture folder.
    void writeAtlas(const std::string& atlas, const std::vector<Pic>& pics) {
        assetfixture::PackWriter w;
        int pageW = 1, pageH = 1;
        for (const Pic& p : pics) pageW += p.w + 1, pageH = std::max(pageH, p.h + 1);
        w.page(atlas, pageW, pageH);
        int x = 0;
        for (const Pic& p : pics) {
            w.region(p.name, 0, int16_t(x), 0, int16_t(p.w), int16_t(p.h));
            x += p.w + 1;
        }
        assetfixture::writeAll(dir / "app/assets/res_and/textures" / (atlas + ".vmpk"), w.bytes());
    }

    // Writes and loads an atlas (frames run until it is there).
    void loadAtlas(const std::string& atlas, const std::vector<Pic>& pics) {
        writeAtlas(atlas, pics);
        assets->enqueue("assets/res_and/textures/" + atlas + ".vmpk");
        assets->loadQueue();
        for (int i = 0; i < 50 && !assets->getTextureAtlas(atlas); ++i) frame();
        ASSERT_TRUE(assets->getTextureAtlas(atlas)) << atlas;
    }

    void writeLayout(const std::string& name, const std::string& xml) {
        assetfixture::writeAll(dir / "app/assets/ui" / (name + ".Xml"), xml);
    }

    // One frame of ms milliseconds: runtime (polls, timers, stage) then stage timers.
    void frame(int64_t ms = 16) {
        rt->runFrames(1, ms);
        engine->beginFrame();
        engine->runStageTimers();
    }
    void runFor(int64_t ms, int64_t step = 16) {
        for (int64_t t = 0; t < ms; t += step) frame(step);
    }

    void touch(TouchPhase phase, float x, float y, int id = 1) { rt->stage().injectTouch(id, phase, x, y); }
    // A press at (x, y) that moves through the steps and ends at the last one.
    void drag(float x, float y, const std::vector<std::pair<float, float>>& steps, int id = 1) {
        touch(TouchPhase::Began, x, y, id);
        for (auto [sx, sy] : steps) touch(TouchPhase::Moved, sx, sy, id);
        auto [ex, ey] = steps.empty() ? std::pair{x, y} : steps.back();
        touch(TouchPhase::Ended, ex, ey, id);
    }
    void tap(float x, float y, int id = 1) { drag(x, y, {}, id); }
    // The one tap of every fixture, as a player makes it: pressed and
    // released on the stage at a point of what is shown (its middle, or the
    // point `local` of it), hit-tested there and delivered through the whole
    // display tree. It reaches the object only when the stage hits it or one
    // of its children at that point; otherwise no tap is made and the failure
    // names what the finger would land on (nothing: not on the stage, not
    // drawn, hidden or untouchable; or whatever covers it).
    ::testing::AssertionResult tapThrough(const platform::DisplayObject& o,
                                          std::optional<platform::Point> local = std::nullopt) {
        if (!o.stage()) return ::testing::AssertionFailure() << describeTouched(&o) << " is not on the stage";
        platform::Point at;
        if (local) {
            at = o.localToGlobal(*local);
        } else {
            const auto b = o.getBounds(nullptr);
            at = {b.x + b.width / 2, b.y + b.height / 2};
        }
        const platform::DisplayObject* hit = rt->stage().hitTest(at);
        if (!hit || !hit->isInside(&o))
            return ::testing::AssertionFailure() << "a tap on " << describeTouched(&o) << " at (" << at.x << ", " << at.y
                                                 << ") lands on " << (hit ? describeTouched(hit) : std::string("nothing"));
        tap(at.x, at.y);
        return ::testing::AssertionSuccess();
    }
    // The tap on what is shown, at its middle (see tapThrough).
    ::testing::AssertionResult tapShown(const platform::DisplayObject& o) { return tapThrough(o); }
    // A display object by its path of names and layout ids, from the stage down.
    static std::string describeTouched(const platform::DisplayObject* o) {
        std::string out;
        for (; o; o = o->parent()) {
            std::string part = o->name();
            if (const auto* d = dynamic_cast<const VzDialog*>(o); d && part.empty()) part = d->DialogName();
            if (const auto* c = dynamic_cast<const VzComponent*>(o); c && c->ID() != 0)
                part += (part.empty() ? "#" : " #") + std::to_string(c->ID());
            if (part.empty()) continue;
            out = out.empty() ? part : part + "/" + out;
        }
        return out.empty() ? std::string("an unnamed object") : "\"" + out + "\"";
    }

    // Counts the "triggered" events a component reports.
    static std::shared_ptr<int> countTaps(VzComponent& c) {
        auto n = std::make_shared<int>(0);
        c.addEventListener(VzEvent::Triggered, [n](platform::Event&) { ++*n; });
        return n;
    }

    platform::Runtime* rt = nullptr;
    platform::ManualClock* clock = nullptr;
    StageEngine* engine = nullptr;
    AssetManager* assets = nullptr;
    std::filesystem::path dir;
    std::shared_ptr<platform::Sprite> uiRoot, topRoot, overRoot;
    std::vector<int> clicks;
};

} // namespace kit
