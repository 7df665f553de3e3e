// What the player sees of the launcher's screens makes sense, by the rules
// the dialogs' layout check applies (tests/ui/every_dialog_layout_test.cpp),
// on the launcher's own widgets: the size alert of an update, the download
// with its bar part-way, and the hand-over's start-up background. Each
// screen is reached as on the roads: the test server answers the update
// query with a new version, the alert is confirmed with a tap, the files
// come from the content server. Checked on each screen, over the stage:
// - something drawn outside the screen,
// - a text laid out wider than its box without wrapping, a wrapped text
//   taller than its box,
// - a text partly under a picture of another widget, or under a picture of
//   its own widget that is not its plate (a count under a badge),
// - two buttons over each other,
// - a screen that shows no text where it has one to say.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LauncherFixture.h"
#include "launcher/LauncherWidgets.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace client;
using namespace client::launcher;
using launchertest::json;
using launchertest::LauncherServer;
using launchertest::LauncherTest;
namespace fs = std::filesystem;

namespace {

using Obj = std::shared_ptr<platform::DisplayObject>;

bool shown(const platform::DisplayObject* o) {
    if (!o->stage()) return false;
    for (; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

void walk(const platform::DisplayObject& root, const std::function<void(const Obj&, const std::string&)>& visit,
          const std::string& key = "") {
    const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root);
    if (!c) return;
    int n = 0;
    for (const auto& child : c->children()) {
        const std::string k = key.empty() ? "#" + std::to_string(n) : key + "/#" + std::to_string(n);
        visit(child, k);
        walk(*child, visit, k);
        ++n;
    }
}

std::string rect(const platform::Rectangle& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

// The launcher widget a display object belongs to (the stage for none).
const platform::DisplayObject* widgetOf(const platform::DisplayObject* o) {
    for (auto* p = o->parent(); p; p = p->parent())
        if (dynamic_cast<const simplebutton*>(p) || dynamic_cast<const simplealertbox*>(p) || dynamic_cast<const ProgressBar*>(p))
            return p;
    return nullptr;
}

platform::Rectangle glyphsOf(const platform::TextField& t) {
    const auto tb = t.textBounds();
    const auto a = t.localToGlobal({tb.x, tb.y});
    const auto b = t.localToGlobal({tb.x + tb.width, tb.y + tb.height});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool wholly(const platform::Rectangle& in, const platform::Rectangle& on) {
    return in.x >= on.x - 3 && in.y >= on.y - 3 && in.x + in.width <= on.x + on.width + 3 && in.y + in.height <= on.y + on.height + 3;
}

std::vector<std::string> check(platform::Stage& stage) {
    std::vector<std::string> out;
    const float sw = stage.stageWidth(), sh = stage.stageHeight();
    std::vector<std::pair<std::string, Obj>> texts, pictures, buttons;
    // The order things are drawn in (a later one over an earlier one).
    std::map<const platform::DisplayObject*, size_t> drawOrder;
    walk(stage, [&](const Obj& o, const std::string& key) {
        drawOrder[o.get()] = drawOrder.size();
        if (!shown(o.get())) return;
        const auto b = o->getBounds(nullptr);
        const bool drawn = !dynamic_cast<const platform::DisplayObjectContainer*>(o.get());
        // The start-up background covers the screen whatever its shape.
        const bool cover = b.width >= sw && b.height >= sh;
        if (drawn && !cover && b.width > 0 && b.height > 0 &&
            (b.x < -2 || b.y < -2 || b.x + b.width > sw + 2 || b.y + b.height > sh + 2))
            out.push_back("outside the screen: " + key + " at " + rect(b));
        if (auto* t = dynamic_cast<platform::TextField*>(o.get()); t && !t->text().empty()) {
            texts.emplace_back(key, o);
            if (!t->wordWrap() && t->autoSize() == platform::TextAutoSize::None && t->width() > 0 &&
                t->textBounds().width > t->width() + 1)
                out.push_back("text wider than its box: " + key + " \"" + t->text() + "\"");
            if (t->wordWrap() && t->autoSize() == platform::TextAutoSize::None && t->height() > 0 &&
                t->textBounds().height > t->height() + 2)
                out.push_back("wrapped text taller than its box: " + key + " \"" + t->text() + "\"");
        }
        if (auto* i = dynamic_cast<platform::Image*>(o.get()); i && i->texture() && !cover) pictures.emplace_back(key, o);
        if (dynamic_cast<simplebutton*>(o.get())) buttons.emplace_back(key, o);
    });
    for (const auto& [tk, t] : texts) {
        const auto g = glyphsOf(static_cast<const platform::TextField&>(*t));
        if (g.width <= 0 || g.height <= 0) continue;
        for (const auto& [pk, p] : pictures) {
            const auto pb = p->getBounds(nullptr);
            const auto r = g.intersection(pb);
            if (r.width <= 3 || r.height <= 3 || wholly(g, pb)) continue;
            const bool same = widgetOf(p.get()) == widgetOf(t.get());
            // Inside one widget a picture under the text is its plate (the
            // bar's glow runs under its caption); one over it is a badge.
            if (same && drawOrder[p.get()] < drawOrder[t.get()]) continue;
            out.push_back(std::string(same ? "count under a badge: " : "text partly under a picture: ") + pk + " and " + tk + " \"" +
                          static_cast<const platform::TextField*>(t.get())->text() + "\" at " + rect(r));
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const auto r = buttons[i].second->getBounds(nullptr).intersection(buttons[j].second->getBounds(nullptr));
            if (r.width > 2 && r.height > 2) out.push_back("buttons overlap: " + buttons[i].first + " and " + buttons[j].first);
        }
    return out;
}

std::string listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& f : faults) text += "\n  " + f;
    return text;
}

class LauncherLayout : public LauncherTest {
protected:
    int starts = 0;
    std::unique_ptr<LauncherServer> server;
    std::shared_ptr<Polm_Android_loader> loader;

    void SetUp() override {
        LauncherTest::SetUp();
        MainModules::registerBuiltin(MainModules::kName, [this](const LaunchParameters&) {
            ++starts;
            return std::make_shared<MainModuleRoot>();
        });
    }
    void TearDown() override {
        if (loader) loader->removeFromParent(true);
        loader.reset();
        Polm_Mobile::reset();
        server.reset();
        LauncherTest::TearDown();
    }
};

TEST_F(LauncherLayout, TheUpdateAlertTheDownloadAndTheHandOverShowASaneLayout) {
    // An update of six files, as the desktop road's.
    write(app / "filesversion.json", R"({"ver":"1","files":{}})");
    for (int i = 0; i < 6; ++i) write(dir / "content/assets/ui" / ("part" + std::to_string(i) + ".bin"), std::string(60000 + i * 1000, 'a' + i));
    json http{{"routes", json::object()}, {"update", {{"folder", (dir / "content").string()}, {"ver", "2"}}}};
    server = std::make_unique<LauncherServer>(dir / "server", launchertest::updateScenario(http));
    ASSERT_NE(server->port(), 0);
    auto& rt = configure("android");
    settings.set("services.url", server->base());
    Polm_Mobile::setup(rt, settings);
    loader = Polm_Android_loader::create();
    rt.stage().addChild(loader);
    Polm_Mobile& l = Polm_Mobile::getme();

    ASSERT_TRUE(pumpUntil([&] { return l.step() == Polm_Mobile::Step::Confirming; }));
    frames(30); // the alert has faded in
    ASSERT_NE(l.alertBox(), nullptr);
    EXPECT_FALSE(l.alertBox()->message().empty());
    const auto alert = check(rt.stage());
    EXPECT_TRUE(alert.empty()) << "the update alert:" << listed(alert);

    // Part-way through the download: the bar with its size caption.
    std::vector<std::string> download;
    bool seen = false;
    UpdateWorker::getMe().addListener([&](const std::string& e, int64_t done, int64_t) {
        if (seen || e != "next" || done < 3 || !l.progressBar()) return;
        seen = true;
        EXPECT_FALSE(l.progressBar()->text().empty()) << "the bar's caption";
        download = check(rt.stage());
    });
    tapOn(l.alertBox()->confirmButton());
    ASSERT_TRUE(pumpUntil([&] { return starts > 0; }));
    EXPECT_TRUE(seen) << "the download was not seen part-way";
    EXPECT_TRUE(download.empty()) << "the download:" << listed(download);

    // The hand-over: the start-up background while the main module starts.
    frames(5);
    const auto handover = check(rt.stage());
    EXPECT_TRUE(handover.empty()) << "the hand-over:" << listed(handover);
}

} // namespace
