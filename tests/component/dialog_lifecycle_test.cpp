// Dialogs: shows that wait for the atlas, routing to the roots, Close with its
// class slot, registry, cached layout and the cover-close list, the title
// finish, script messages and controls added by the server.
#include "KitFixture.h"
#include "LogCapture.h"

#include <functional>

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "platform/Files.h"

namespace kit {
namespace {

// A dialog class with one shared instance, as getme hands it out. It also records title finishes
// and script messages, so that tests can count them.
class shopDialog : public VzDialog {
public:
    static std::shared_ptr<shopDialog> instance;
    // Builds the dialog on first use and again after the slot was emptied. The reference is good
    // only while the dialog lives, so fetch it anew after a Close or a registry reset.
    static shopDialog& getme() {
        if (!instance) {
            instance = std::make_shared<shopDialog>();
            // This callback lets the dialog empty the static slot when it goes. Without it the
            // slot would own a closed dialog for good and getme would keep returning it.
            instance->bindInstance([] { instance.reset(); });
            VzUIManager::createdialog("shop", instance);
        }
        return *instance;
    }
    void LoadokInit() override {
        VzDialog::LoadokInit();
        // With this flag set, showing the dialog enters its name in SpaceCloseOpenLst.
        needSpaceClose = true;
    }
    int finishes = 0;
    void titleFinish() override { ++finishes; }
    std::vector<std::vector<std::string>> scripts;
    void OnScriptMsg(const std::vector<std::string>& f) override { scripts.push_back(f); }
};
std::shared_ptr<shopDialog> shopDialog::instance;

// Made from the layout "vip" but registered under its class name, which is what the membership
// test looks up.
class vvVipDialog : public VzDialog {};

class DialogTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        writeLayout("shop", R"(<dialog rect="0,0,400,300" atlas="ui_shop" closebtnimage="close">
            <control type="panel" id="1" rect="0,0,400,300"/>
            <control type="label" id="2" parentid="1" title="hi"/>
        </dialog>)");
        // These packs are only written, not loaded, so a dialog made now has to wait for its
        // atlas. Tests that want it ready from the start call loadAtlas first.
        writeAtlas("ui_shop", {{"close_1", 30, 30}, {"title_1", 80, 20}, {"frame_1", 10, 10}});
        writeAtlas("ui_base", {{"btn_1", 40, 20}});
        VzUIManager::handleLst.push_back([this](const std::string& n) { opened.push_back(n); });
    }
    void TearDown() override {
        // The slot is static and outlives the test. Left filled, it would hand this dialog to the
        // next test, so it is emptied while the fixture is still standing.
        shopDialog::instance.reset();
        KitTest::TearDown();
    }
    void untilLoaded() {
        // Stops after 50 frames, so a load that never finishes cannot hang the run. It gives no
        // sign of having run out; the checks after it fail instead.
        for (int i = 0; i < 50 && !assets->getTextureAtlas("ui_shop"); ++i) frame();
    }
    std::vector<std::string> opened;
};

TEST_F(DialogTest, ShownBeforeTheAtlasArrivesShowsOnArrival) {
    shopDialog& d = shopDialog::getme();
    ASSERT_FALSE(d.nComplete);
    int atlasEvents = 0;
    d.addEventListener("atlasLoaded", [&](platform::Event&) { ++atlasEvents; });
    // The show is only noted here: visible stays false and isloading turns true until the atlas
    // comes.
    d.setVisible(true);
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(d.isloading());
    EXPECT_EQ(opened, (std::vector<std::string>{"shopDialog"})) << "the open hooks run at the request";
    untilLoaded();
    frame();
    EXPECT_TRUE(d.visible());
    EXPECT_FALSE(d.isloading());
    EXPECT_EQ(d.parent(), uiRoot.get());
    EXPECT_EQ(atlasEvents, 1);
    ASSERT_TRUE(d.getCloseBtn());
    EXPECT_EQ(d.getCloseBtn()->width(), 30) << "dressed when the atlas came";
    // The button sits at the right edge: 400 - 30 = 370. Its width is known only once the picture
    // is there, so it has to be placed on arrival.
    EXPECT_EQ(d.getCloseBtn()->x(), 370);
    EXPECT_EQ(opened, (std::vector<std::string>{"shopDialog"})) << "once per show: not again on arrival";
    // A later show, at once now that the atlas is there, runs them once more.
    d.setVisible(false);
    d.setVisible(true);
    EXPECT_EQ(opened, (std::vector<std::string>{"shopDialog", "shopDialog"}));
}

TEST_F(DialogTest, HiddenBeforeTheAtlasArrivesIsNeverShown) {
    shopDialog& d = shopDialog::getme();
    d.setVisible(true);
    // Hiding withdraws the waiting show. The extra 100 after the load gives a show that was not
    // withdrawn time to appear.
    d.setVisible(false);
    untilLoaded();
    runFor(100);
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(d.isloading());
}

// A pack that never gives its atlas (gone, or refused as garbled) still lets
// the dialog show once its load is over, with a line naming the atlas.
TEST_F(DialogTest, ShownWithoutItsPicturesWhenItsAtlasPackIsMissingOrRefused) {
    const std::filesystem::path pack = dir / "app/assets/res_and/textures/ui_shop.vmpk";
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"missing", [&] { std::filesystem::remove(pack); }},
        {"garbled", [&] { platform::writeFile(pack, std::string(200, '\x5a')); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        // Each round needs a new dialog with its own load, and the pack must be damaged before
        // getme starts that load. The second case writes the file anew after the first removed it.
        shopDialog::instance.reset();
        damage();
        // Made afresh in each round, so the line logged for the missing pack cannot pass for the
        // garbled one.
        LogCapture log;
        shopDialog& d = shopDialog::getme();
        d.setVisible(true);
        EXPECT_FALSE(d.visible()) << "the show waits for the load";
        runFor(500);
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(d.parent(), uiRoot.get());
        EXPECT_FALSE(d.isloading());
        EXPECT_TRUE(log.has("the atlas ui_shop did not load")) << name;
        EXPECT_EQ(opened.size(), 1u) << "the open hooks ran once, at the request";
        // The list belongs to the fixture, so it is emptied for the count of the next round.
        opened.clear();
    }
}

TEST_F(DialogTest, CloseUnregistersEmptiesTheSlotAndTheCoverList) {
    loadAtlas("ui_shop", {{"close_1", 30, 30}});
    shopDialog& d = shopDialog::getme();
    // A weak pointer, so that the test itself does not keep the dialog alive and expired() can
    // tell whether anything else does.
    std::weak_ptr<shopDialog> was = shopDialog::instance;
    d.setVisible(true);
    EXPECT_EQ(VzDialog::SpaceCloseOpenLst.count("shopDialog"), 1u);
    std::vector<std::string> closed;
    VzUIManager::closehandleLst.push_back([&](const std::string& n) { closed.push_back(n); });
    // From here on d refers to a dialog that is gone; only the names and the weak pointer may
    // still be used.
    d.Close();
    EXPECT_EQ(shopDialog::instance, nullptr);
    EXPECT_EQ(VzUIManager::creategetmeDialog("shopDialog"), nullptr);
    EXPECT_EQ(closed, (std::vector<std::string>{"shopDialog"}));
    // Left listed, a later tap on the cover would find no dialog or close a new one.
    EXPECT_EQ(VzDialog::SpaceCloseOpenLst.count("shopDialog"), 0u);
    EXPECT_TRUE(was.expired()) << "nothing keeps the closed dialog";

    shopDialog& again = shopDialog::getme();
    EXPECT_NE(&again, nullptr);
    EXPECT_TRUE(VzDialog::spaceCloseDialogs().empty()) << "the new dialog is not shown yet";
}

TEST_F(DialogTest, ADialogDisposedWithTheRegistryLeavesItsSlotEmpty) {
    // Tearing the dialogs down without closing them (a fresh interface) must
    // not leave the class handing out the disposed, nameless dialog.
    loadAtlas("ui_shop", {{"close_1", 30, 30}});
    shopDialog::getme().setVisible(true);
    std::weak_ptr<shopDialog> was = shopDialog::instance;
    // The reset never calls Close, so the slot can only be emptied by the callback given to
    // bindInstance. If it did not run, the slot would still own the dialog and the weak pointer
    // would not expire.
    VzUIManager::reset();
    EXPECT_EQ(shopDialog::instance, nullptr);
    EXPECT_TRUE(was.expired());
    EXPECT_EQ(shopDialog::getme().DialogName(), "shopDialog");
    EXPECT_EQ(VzUIManager::creategetmeDialog("shopDialog"), shopDialog::instance);
}

TEST_F(DialogTest, CoverListSkipsNamesWhoseDialogIsGone) {
    // Entered by hand, as a name with no registered dialog behind it. Asking for the live dialogs
    // also removes such entries, so the list cleans itself as it is read.
    VzDialog::SpaceCloseOpenLst["ghostDialog"] = "ghostDialog";
    loadAtlas("ui_shop", {{"close_1", 30, 30}});
    shopDialog::getme().setVisible(true);
    auto live = VzDialog::spaceCloseDialogs();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->DialogName(), "shopDialog");
    EXPECT_EQ(VzDialog::SpaceCloseOpenLst.count("ghostDialog"), 0u);
}

TEST_F(DialogTest, RoutesByName) {
    // These dialogs have a name but no layout or atlas, so there is nothing to wait for and each
    // shows at once.
    auto make = [](const std::string& name) {
        auto d = std::make_shared<VzDialog>();
        d->setDialogName(name);
        return d;
    };
    auto a = make("ordinaryA"), hud = make("control"), chat = make("chatDialog"), revive = make("reviveDialog");
    a->setVisible(true);
    hud->setVisible(true);
    // It is shown after the ordinary dialog and still goes to the bottom of uiRoot, so the order
    // of showing does not matter for it.
    EXPECT_EQ(uiRoot->getChildIndex(hud.get()), 0) << "the HUD lies under every dialog";
    chat->setVisible(true);
    revive->setVisible(true);
    EXPECT_EQ(revive->parent(), overRoot.get());
    a->setVisible(false);
    EXPECT_EQ(a->parent(), uiRoot.get()) << "an ordinary dialog stays attached while hidden";
    chat->setVisible(false);
    hud->setVisible(false);
    revive->setVisible(false);
    EXPECT_EQ(chat->parent(), nullptr);
    EXPECT_EQ(hud->parent(), nullptr);
    EXPECT_EQ(revive->parent(), nullptr);
    a->setVisible(true);
    auto b = make("ordinaryB");
    b->setVisible(true);
    // Dialog a is already visible here, below b. The call must still move it to the end of the
    // children, where -1 finds the topmost one.
    a->setVisible(true);
    EXPECT_EQ(uiRoot->getChildAt(-1), a) << "showing again raises it";
}

TEST_F(DialogTest, MembershipPageClosesWhenAnotherDialogShows) {
    loadAtlas("ui_shop", {{"close_1", 30, 30}});
    writeLayout("vip", R"(<dialog atlas="ui_shop"/>)");
    writeLayout("npcdialog", R"(<dialog atlas="ui_shop"/>)");
    writeLayout("other", R"(<dialog atlas="ui_shop"/>)");
    int coverHidden = 0;
    VzDialog::hideModalCover = [&] { ++coverHidden; };
    auto page = std::make_shared<vvVipDialog>();
    VzUIManager::createdialog("vip", page);
    page->setVisible(true);
    // The rule runs on every show, so the page has to be exempt from it or it would close itself
    // while opening.
    EXPECT_TRUE(VzUIManager::creategetmeDialog("vvVipDialog")) << "showing the page itself closes nothing";
    VzUIManager::createdialog("other")->setVisible(true);
    EXPECT_FALSE(VzUIManager::creategetmeDialog("vvVipDialog"));
    EXPECT_EQ(coverHidden, 0) << "only an NPC dialog hides the cover";

    // The first page was closed by the other dialog, so a second one is needed for the NPC case.
    VzUIManager::createdialog("vip", std::make_shared<vvVipDialog>())->setVisible(true);
    VzUIManager::createdialog("npcdialog")->setVisible(true);
    EXPECT_EQ(coverHidden, 1);
    EXPECT_FALSE(VzUIManager::creategetmeDialog("vvVipDialog"));
}

TEST_F(DialogTest, TitleFinishRunsOnceWhicheverComesLast) {
    loadAtlas("ui_shop", {{"close_1", 30, 30}, {"title_1", 80, 20}});
    writeLayout("titled", R"(<dialog rect="0,0,300,200" atlas="ui_shop" titlenameimage="title_1" titlenameimagey="4"/>)");
    auto d = std::make_shared<shopDialog>();
    VzUIManager::createdialog("titled", d);
    // The atlas is already loaded, so the build and the dressing both happen within createdialog.
    // The title finish waits for these two steps and runs when the second is done.
    EXPECT_EQ(d->finishes, 1);
    ASSERT_TRUE(d->titleNameImage());
    // Centred in the dialog: (300 - 80) / 2 = 110.
    EXPECT_EQ(d->titleNameImage()->x(), 110);
    d->addtexture();
    EXPECT_EQ(d->finishes, 1) << "later dressing counts past 2";

    // The atlas arrives after the build: the title name image comes last,
    // and the title image takes its place only then, at the y it was given.
    writeLayout("late", R"(<dialog rect="0,0,300,200" atlas="ui_late" titlenameimage="t_1" titleimage="bar_1" titleimagey="-20"/>)");
    writeAtlas("ui_late", {{"t_1", 50, 20}, {"bar_1", 200, 40}});
    // Made directly and not through getme, so the static slot stays empty and each dialog keeps
    // its own count of finishes.
    auto late = std::make_shared<shopDialog>();
    VzUIManager::createdialog("late", late);
    // Only the build is done. Finishing now would run without the title pictures.
    EXPECT_EQ(late->finishes, 0);
    for (int i = 0; i < 50 && !assets->getTextureAtlas("ui_late"); ++i) frame();
    EXPECT_EQ(late->finishes, 1);
    ASSERT_TRUE(late->titleImage() && late->titleImage()->texture());
    EXPECT_EQ(late->titleImage()->y(), -20);
}

TEST_F(DialogTest, TitleImageNarrowerThanItsTextureBesideTheCloseButton) {
    loadAtlas("ui_shop", {{"close_1", 30, 30}, {"bar_1", 500, 68}});
    writeLayout("narrow", R"(<dialog rect="0,0,520,300" atlas="ui_shop" closebtnimage="close" titleimage="bar_1" titleimagey="-15"/>)");
    auto d = VzUIManager::createdialog("narrow");
    ASSERT_TRUE(d->titleImage()->texture());
    // The texture is 500 wide, but 30 stays free on each side, the width of the close button here:
    // 520 - 2 x 30 = 460, starting at x 30.
    EXPECT_EQ(d->titleImage()->width(), 460);
    EXPECT_EQ(d->titleImage()->x(), 30);
    EXPECT_EQ(d->titleImage()->y(), -15);
}

TEST_F(DialogTest, ScriptMessagesAndServerControls) {
    loadAtlas("ui_shop", {{"close_1", 30, 30}, {"frame_1", 10, 10}});
    shopDialog& d = shopDialog::getme();
    // The first two fields, the command and the dialog name, are cut off before the rest goes to
    // OnScriptMsg. With nothing left after them the script is not called.
    d.OnMsgBefore({"opendialog", "shopDialog"});
    EXPECT_TRUE(d.scripts.empty());
    d.OnMsgBefore({"opendialog", "shopDialog", "page1"});
    ASSERT_EQ(d.scripts.size(), 1u);
    EXPECT_EQ(d.scripts[0], (std::vector<std::string>{"page1"}));

    // The fields after the dialog name are the panel id, the control type, its rect, then picture,
    // number and text, and last a script. "frame,1,hello" gives the picture frame_1 and the
    // caption "hello".
    d.addComtoDialog({"add", "shopDialog", "1", "VzLabel", "10,20,100,30", "frame,1,hello", "call$a^b"});
    auto panel = d.getPanel(1);
    auto added = std::dynamic_pointer_cast<VzLabel>(panel->getChildAt(-1));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text(), "hello");
    EXPECT_EQ(added->x(), 10);
    ASSERT_TRUE(added->bgImages()[1] && added->bgImages()[1]->texture());
    EXPECT_EQ(d.m_nLuastr, "call`a,b");
    const int before = panel->numChildren();
    // An unknown control type and a message with too few fields are both ignored: the panel keeps
    // its number of children.
    d.addComtoDialog({"add", "shopDialog", "1", "VzSlider", "0,0,1,1", "a,1,b"});
    d.addComtoDialog({"add", "shopDialog", "1"});
    EXPECT_EQ(panel->numChildren(), before);
}

TEST_F(DialogTest, DisposingADialogDisposesEachControlOnce) {
    loadAtlas("ui_shop", {{"close_1", 30, 30}});
    // Label 3 names a parent that does not exist, so it hangs on no panel and only the dialog's
    // own table can release it.
    writeLayout("table", R"(<dialog atlas="ui_shop">
        <control type="panel" id="1"/><control type="label" id="2" parentid="1"/><control type="label" id="3" parentid="-5"/>
    </dialog>)");
    auto d = VzUIManager::createdialog("table");
    // The test still holds d after Close, so the controls must be let go by the closing itself and
    // not by the dialog's destructor.
    std::weak_ptr<VzComponent> attached = d->getComponent(2), loose = d->getComponent(3);
    d->Close();
    EXPECT_TRUE(attached.expired());
    EXPECT_TRUE(loose.expired()) << "a control attached nowhere is released too";
}

} // namespace
} // namespace kit
