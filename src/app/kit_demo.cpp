// The UI kit on its own: the demo dialog built from assets/ui/kitdemo.Xml on
// the fitted stage, and over it an alert box with two buttons and a countdown.
//   kit_demo                                   a window
//   kit_demo --headless --frames 30 --screenshot out.png [--no-alert]
#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/DesktopDemo.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTreeBox.h"
#include "component/VzUIManager.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

using namespace client;
using platform::Sprite;

namespace {

// Scales the stage's own fixed coordinate space into whatever size the window has now. It runs
// once after the layers are in place and again on every resize, so code that places things works
// in stage units and never reads the window size.
void fitStage(platform::Stage& stage) {
    stage.setViewport(platform::Stage::fitViewport(stage.stageWidth(), stage.stageHeight(), float(stage.windowWidth()),
                                                   float(stage.windowHeight())));
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("kit_demo");
    // The exit codes differ by cause: 2 when the app cannot start, 1 when the dialog cannot be
    // created, otherwise whatever the run loop returns.
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();
    const auto& rest = app.options().rest;
    const bool withAlert = std::find(rest.begin(), rest.end(), "--no-alert") == rest.end();

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "kit_demo", "assets");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;
    // The || matters: the strings are made global only if their container loaded. Either failure
    // is merely logged, and the demo goes on without them.
    if (!loadDemoContainer(rt, "string.bdf", "string", "kit_demo") || !BdfManager::setGlobalString("string"))
        platform::logWarn("kit_demo", "no global strings");

    platform::Stage& stage = rt.stage();
    stage.addChild(platform::Quad::create(stage.stageWidth(), stage.stageHeight(), 0xFF1B2A49));
    // Three layers added from back to front above the background quad: dialogs, then the over
    // layer, then the top layer. InitUI below takes them in another order, top before over, so
    // swapping its last two arguments would compile and mix up the layers.
    auto uiRoot = Sprite::create(), overRoot = Sprite::create(), topRoot = Sprite::create();
    stage.addChild(uiRoot);
    stage.addChild(overRoot);
    stage.addChild(topRoot);
    VzUIManager::InitUI(uiRoot, int(stage.stageWidth()), int(stage.stageHeight()), topRoot, overRoot);
    fitStage(stage);
    stage.addEventListener("resize", [&stage](platform::Event&) { fitStage(stage); });

    // The shared small pictures (the drop-down's bubble), as the client's
    // default dialog atlas.
    AssetManager::getme().enqueue({"assets/textures/ui_miniui.vmpk"});
    AssetManager::getme().loadQueue();

    auto demo = VzUIManager::createdialog("kitdemo");
    if (!demo) return 1;
    // Components are looked up by their number in the dialog's layout. Each result is tested
    // before use, so a layout without that number loses one feature instead of crashing the demo.
    if (auto box = demo->getCheckbox(5)) box->setSelected(true);
    if (auto note = demo->getLabel(13))
        note->setHtmlText("<font color='#7fe07f'>标记文字</font><font color='#cccccc'> 与 </font><font color='#ffb060'>颜色</font>");
    if (auto ok = demo->getButton(10))
        ok->addActionListener([](platform::Event&) { setServerGlobalStringMsg("已确定", 6); }, 500);
    if (auto cancel = demo->getButton(11)) cancel->addActionListener([demo](platform::Event&) { demo->setVisible(false); });
    // Rows to scroll and pick, and a tree to open, so every widget can be tried.
    if (auto list = demo->getListBox(25)) {
        // Twelve rows of 36 units make 432 in height. The label starts at 12 and is 380 wide, so
        // it ends at 392, inside the row's 400.
        for (int i = 1; i <= 12; ++i) {
            auto row = std::make_shared<VzPanel>();
            row->setSize(400, 36);
            row->setBgImage("kd_bar", "1,2,3");
            auto label = std::make_shared<VzLabel>();
            label->setSize(380, 36);
            label->setPosition(12, 0);
            label->setFontsize(18);
            label->setTextColor(0xFFFFFF);
            label->setHAlign("left");
            label->setText("列表行 " + std::to_string(i));
            row->addChild(label);
            list->Addcom2(row);
        }
    }
    // The tree's page is built when it is first opened.
    const auto fillTree = [dialog = demo.get()] {
        auto tree = dialog->getTyped<VzTreeBox>(28);
        // Leaves when the tree's page is not built yet, and also when the tree already has
        // content, so a repeated call adds no second set of nodes.
        if (!tree || tree->getContentNumChild() > 0) return;
        const char* groups[] = {"装备", "道具", "任务"};
        const char* items[] = {"第一项", "第二项", "第三项"};
        for (const char* g : groups) {
            // A null parent puts the node at the top level; the returned node is then the parent
            // of its three items. That gives 3 groups and 9 leaves, with texts such as "装备 · 第一项".
            auto node = tree->appendNode(nullptr, g);
            for (const char* it : items) tree->appendNode(node, std::string(g) + " · " + it);
        }
    };
    if (auto tab = demo->getTab(20))
        tab->addEventListener(VzTab::TabComponentCreated, [fillTree](platform::Event& e) {
            // The event comes for other pages too, and only page 1 holds the tree.
            if (VzTab::createdPageIndex(e) == 1) fillTree();
        });
    if (auto bar = demo->getTyped<VzProgressBar>(35)) bar->setValue(65);
    demo->setVisible(true);

    if (withAlert)
        alertdialogmanager::setAlertDialog(demo.get(), "确定要离开副本吗?<br>离开后今日的进度将会保留。", "", [] {
            setServerGlobalStringMsg("已离开", 6);
        }, "取消", nullptr, 0.55f, 30, "后自动确定", true);

    // The code is kept in a variable so that both managers can be reset before main returns. They
    // let go of their dialogs while app, declared first and so destroyed last, still exists.
    const int code = app.run();
    alertdialogmanager::reset();
    VzUIManager::reset();
    return code;
}
