// Building dialogs from layouts: the tree whatever the order of the list,
// defaults of text controls, visibility, the control factory, the missing
// layout, JSON layouts, and layouts with faults built as far as they go.
#include "KitFixture.h"

#include <algorithm>
#include <fstream>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"

namespace kit {
namespace {

// Collects everything logged while a test runs, because many layout faults show up as a log line
// beside a dialog that is still built. Tests write a layout with writeLayout, build it through
// VzUIManager::createdialog, then compare the tree from treeOf and look for a message with
// logged().
class LayoutTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The sink captures this fixture, so it must be removed before the fixture is gone; the
        // number returned is what removes it.
        sink = platform::addLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
            logLines.push_back(std::string(tag) + ": " + std::string(m));
        });
    }
    void TearDown() override {
        // Taken out ahead of the base class's TearDown, so lines logged while the kit shuts down
        // are not collected.
        platform::removeLogSink(sink);
        KitTest::TearDown();
    }
    bool logged(const std::string& part) const {
        // Matches any part of a stored "tag: message" line, so a test can name just the words it
        // cares about.
        return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Parent ids of every control of the dialog's table, by id.
    static std::map<int, int> treeOf(VzDialog& d) {
        std::map<int, int> tree;
        // The table lists controls at any depth, not just the panel's direct children, which is
        // why one loop is enough for the whole tree.
        for (const auto& [id, c] : d.ContentPanel()->m_ALlChildren) {
            auto* p = dynamic_cast<VzComponent*>(c->parent());
            // 0 stands for the content panel itself. -1 means that the control has no parent, or
            // one that is not a VzComponent.
            tree[id] = p == d.ContentPanel().get() ? 0 : p ? p->ID() : -1;
        }
        return tree;
    }
    int sink = 0;
    std::vector<std::string> logLines;
};

TEST_F(LayoutTest, AChildListedBeforeItsParentBuildsTheSameTree) {
    writeLayout("parentfirst", R"(<dialog rect="0,0,400,300" atlas="ui_t">
        <control type="panel" id="1" rect="0,0,200,200"/>
        <control type="panel" id="2" parentid="1" rect="5,5,100,100"/>
        <control type="label" id="3" parentid="2" title="a"/>
        <control type="button" id="4" parentid="1" title="b"/>
    </dialog>)");
    // Also differs in form: the controls sit in a <controls> element as <item>, where the first
    // layout puts <control> directly under the dialog. Both forms must give the same tree.
    writeLayout("childfirst", R"(<dialog rect="0,0,400,300" atlas="ui_t"><controls>
        <item type="label" id="3" parentid="2" title="a"/>
        <item type="button" id="4" parentid="1" title="b"/>
        <item type="panel" id="2" parentid="1" rect="5,5,100,100"/>
        <item type="panel" id="1" rect="0,0,200,200"/>
    </controls></dialog>)");
    auto a = VzUIManager::createdialog("parentfirst");
    auto b = VzUIManager::createdialog("childfirst");
    ASSERT_TRUE(a && b);
    // Read as child to parent: 1 lies on the content panel, 2 and 4 in 1, and 3 in 2.
    EXPECT_EQ(treeOf(*a), (std::map<int, int>{{1, 0}, {2, 1}, {3, 2}, {4, 1}}));
    EXPECT_EQ(treeOf(*a), treeOf(*b));
    EXPECT_TRUE(a->getPanel(1)->getPanel(2)->getLabel(3)) << "typed getters chain through direct children";
    // Label 3 is a grandchild of panel 1, by way of panel 2, so a panel's getter does not find it.
    EXPECT_FALSE(a->getPanel(1)->getLabel(3));
    // The dialog's own getter does reach nested controls, so the null comes from the kind: id 3
    // exists but is a label.
    EXPECT_FALSE(a->getButton(3)) << "a control of another kind is null";
}

TEST_F(LayoutTest, FinishingTheBuildStacksSiblingsInAscendingId) {
    // The build's finish adds every control again to its parent in ascending
    // id, so a higher id lies above a lower one whatever the list's order.
    writeLayout("stack", R"(<dialog rect="0,0,400,300" atlas="ui_t">
        <control type="panel" id="10" rect="0,0,200,200"/>
        <control type="panel" id="30" parentid="10" rect="0,0,76,76"/>
        <control type="button" id="20" parentid="10" title="b"/>
        <control type="panel" id="25" parentid="10" rect="50,0,20,20"/>
    </dialog>)");
    auto d = VzUIManager::createdialog("stack");
    ASSERT_TRUE(d);
    std::vector<int> order;
    auto holder = d->getPanel(10);
    // Walks the real display order from bottom to top. Children that are not kit components are
    // skipped, so the indexes of `order` need not match those of the holder.
    for (int i = 0; i < holder->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<VzComponent>(holder->getChildAt(i))) order.push_back(c->ID());
    // The layout lists 30, 20, 25. Panel 30 overlaps panel 25, so with the sorted order it covers
    // it.
    EXPECT_EQ(order, (std::vector<int>{20, 25, 30}));
}

TEST_F(LayoutTest, DefaultsOfTextControlsAndVisibility) {
    writeLayout("defaults", R"(<dialog rect="10,20,400,300" atlas="ui_t">
        <control type="label" id="1" title="plain"/>
        <control type="button" id="2" title="go" fontsize="22" titlecolor="0xd9be74"/>
        <control type="checkbox" id="3" title="c" titlecolor="16777215"/>
        <control type="panel" id="4" visible="1"/>
        <control type="panel" id="5" visible="0"/>
        <control type="panel" id="6"/>
        <control type="label" id="7" labeltextloc="2"/>
        <control type="label" id="8" labeltextloc="7"/>
        <control type="panel" id="9" rect="1.9, 2.7 ,33.5" recid="12"/>
    </dialog>)");
    auto d = VzUIManager::createdialog("defaults");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->x(), 10);
    EXPECT_EQ(d->width(), 400);
    auto l = d->getLabel(1);
    EXPECT_EQ(l->fontName(), "msyh");
    // The layout gives label 1 no font, size or colour, so these are the defaults: msyh, 12 and
    // black.
    EXPECT_EQ(l->fontsize(), 12u);
    EXPECT_EQ(l->textColor(), 0u) << "no colour is black";
    auto b = d->getButton(2);
    EXPECT_EQ(b->fontsize(), 22u);
    EXPECT_EQ(b->textColor(), 0xd9be74u);
    EXPECT_EQ(b->text(), "go");
    // Colours may be written in hex with 0x or in decimal; 16777215 is 0xFFFFFF.
    EXPECT_EQ(d->getCheckbox(3)->textColor(), 0xFFFFFFu);
    // The attribute works the other way round from its name: "1" hides the control, while "0" or
    // leaving it out shows it. Layouts depend on this, so it must not be turned around.
    EXPECT_FALSE(d->getPanel(4)->visible());
    EXPECT_TRUE(d->getPanel(5)->visible());
    EXPECT_TRUE(d->getPanel(6)->visible());
    EXPECT_EQ(d->getLabel(7)->hAlign(), platform::HAlign::Left);
    EXPECT_EQ(d->getLabel(8)->hAlign(), platform::HAlign::Center) << "an unknown text location keeps the label's own";
    auto p = d->getPanel(9);
    // Fractions are cut, not rounded, and blanks around the commas are skipped: "1.9, 2.7 ,33.5"
    // gives 1, 2, 33 and, for the absent height, 0.
    EXPECT_EQ(p->x(), 1);
    EXPECT_EQ(p->y(), 2);
    EXPECT_EQ(p->width(), 33);
    EXPECT_EQ(p->height(), 0) << "a missing part of the rectangle counts 0";
    EXPECT_EQ(p->getRecordID(), 12);
}

TEST_F(LayoutTest, ForcedFontWinsOverTheLayout) {
    writeLayout("forced", R"(<dialog atlas="ui_t"><control type="label" id="1" fontsize="30"/></dialog>)");
    // The null dialog and the empty optional leave the object and the layout source to the
    // manager; the last argument forces the font. The layout asks for size 30, and 18 has to win.
    auto d = VzUIManager::createdialog("forced", nullptr, std::nullopt, VzForceFont{"hei", 18});
    EXPECT_EQ(d->getLabel(1)->fontName(), "hei");
    EXPECT_EQ(d->getLabel(1)->fontsize(), 18u);
}

TEST_F(LayoutTest, MissingLayoutLogsAndRegistersNothing) {
    SystemUtil::Config cfg = SystemUtil::Config::forEdition("android");
    // The folders point into the test's own directory, so the log file read back below is the one
    // written by this test.
    cfg.folders.documents = dir / "docs";
    cfg.folders.storage = dir / "storage";
    cfg.folders.application = dir / "app";
    SystemUtil& util = SystemUtil::create(cfg);
    EXPECT_EQ(VzUIManager::createdialog("nosuchlayout"), nullptr);
    EXPECT_TRUE(logged("VzUImanager找不到uidata"));
    // Asking for the name afterwards gives nothing either: a failed build leaves no empty entry
    // behind.
    EXPECT_FALSE(VzUIManager::creategetmeDialog("nosuchlayout"));
    EXPECT_TRUE(VzUIManager::registeredNames().empty());
    std::ifstream log(util.logFilePath());
    std::string content((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The failure is written to the log file too, together with the name of the layout, so it can
    // be traced without the console.
    EXPECT_NE(content.find("createdialog find no xml"), std::string::npos);
    EXPECT_NE(content.find("nosuchlayout"), std::string::npos);
    // Drops the instance made above so the next test does not inherit its folders. The checks
    // before it are EXPECTs, which continue after a failure, so this line is still reached.
    SystemUtil::reset();
}

TEST_F(LayoutTest, RegistryNamesAndJsonLayouts) {
    writeLayout("one", R"(<dialog atlas="ui_t"/>)");
    auto first = VzUIManager::createdialog("one");
    // The second build under the same name makes a new dialog. The registry hands that one out
    // from then on, while `first` stays valid for whoever holds it.
    auto second = VzUIManager::createdialog("one");
    EXPECT_EQ(VzUIManager::creategetmeDialog("one"), second) << "the later build replaces the earlier";
    EXPECT_EQ(VzUIManager::creategetmeDialog(""), nullptr);
    EXPECT_FALSE(VzUIManager::removegetmeDialog("unregistered"));

    const std::string json = R"({"dialog":{"atlas":"ui_t","rect":"0,0,50,60","controls":[{"type":"label","id":2,"title":"srv"}]}})";
    // No file named "serverdlg" is written here: with a JSON text passed in, the controls come
    // from that text. The first argument still serves as the name to register under.
    auto fromServer = VzUIManager::createdialog("serverdlg", std::make_shared<VzDialog>(), json);
    ASSERT_TRUE(fromServer);
    EXPECT_EQ(fromServer->DialogName(), "serverdlg") << "a server layout registers under its layout name";
    EXPECT_EQ(fromServer->getLabel(2)->text(), "srv");
    // Text that cannot be parsed gives null and a log line rather than an exception to the caller.
    EXPECT_EQ(VzUIManager::createdialog("broken", nullptr, std::string("{not json")), nullptr);
    EXPECT_TRUE(logged("Could not parse JSON: "));
}

// Notes which build hooks run and in what order. LoadokInit calls the base version first, so the
// base work is complete when the entry is added.
class bagDialog : public VzDialog {
public:
    std::vector<std::string> order;
    void LoadokInit() override {
        VzDialog::LoadokInit();
        order.push_back("LoadokInit");
    }
    void titleFinish() override { order.push_back("titleFinish"); }
};

TEST_F(LayoutTest, ASubclassRegistersUnderItsClassName) {
    writeLayout("baglayout", R"(<dialog atlas="ui_t"/>)");
    auto mine = std::make_shared<bagDialog>();
    // The object handed in is the one built and returned, not a copy, so the caller's pointer and
    // the registry's refer to the same dialog.
    ASSERT_EQ(VzUIManager::createdialog("baglayout", mine), mine);
    // The name comes from the class, without its namespaces, and not from the layout "baglayout".
    // Renaming such a class therefore changes the name other code has to ask for.
    EXPECT_EQ(mine->DialogName(), "bagDialog");
    EXPECT_EQ(VzUIManager::creategetmeDialog("bagDialog"), mine);
    EXPECT_EQ(mine->order, (std::vector<std::string>{"LoadokInit"})) << "no title name image: titleFinish never runs";
}

TEST_F(LayoutTest, UnknownTypesAttributesAndMissingPicturesAreLoggedAndBuilt) {
    // Just the first slice gets a picture, although the layout asks for 1, 2 and 3, so the other
    // two have to be handled as missing.
    loadAtlas("ui_t", {{"bar_1", 20, 12}});
    writeLayout("faulty", R"(<dialog atlas="ui_t" sparkle="1">
        <control type="hologram" id="1" rect="0,0,50,50" glitter="yes"/>
        <control type="panel" id="2" rect="0,0,100,20" bgimageurl="bar" bgimageidx="1,2,3"/>
        <control type="label" id="3" parentid="99" title="orphan"/>
        <control type="label" id="4" parentid="-1" title="nowhere"/>
        <control type="panel" id="5" parentid="1"/>
    </dialog>)");
    auto d = VzUIManager::createdialog("faulty");
    ASSERT_TRUE(d);
    auto odd = d->getComponent(1);
    ASSERT_TRUE(odd);
    const VzComponent& oddRef = *odd;
    // typeid on a reference gives the exact type at run time. A dynamic_cast would also accept a
    // subclass and prove less.
    EXPECT_EQ(typeid(oddRef), typeid(VzComponent)) << "an unknown type is a plain component";
    EXPECT_EQ(odd->width(), 50);
    EXPECT_TRUE(d->getPanel(5)) << "children of an unknown type still build";
    EXPECT_TRUE(logged("hologram"));
    EXPECT_TRUE(logged("glitter"));
    EXPECT_TRUE(logged("sparkle"));
    auto bar = d->getPanel(2);
    ASSERT_TRUE(bar->bgImages()[1]);
    // Either no image at all or an image without a texture is accepted as an empty slice.
    EXPECT_FALSE(bar->bgImages()[2] && bar->bgImages()[2]->texture()) << "a slice without picture stays empty";
    // Two kinds of bad parent are told apart. An id that names no control, 99, drops the control
    // entirely; a negative one builds and registers it but leaves it off the display tree, so code
    // must be ready for a null parent.
    EXPECT_FALSE(d->getLabel(3)) << "a parent id that names nothing: never built";
    EXPECT_TRUE(logged("parent id 99"));
    auto nowhere = d->getLabel(4);
    ASSERT_TRUE(nowhere) << "a negative parent id: registered";
    EXPECT_EQ(nowhere->parent(), nullptr) << "and attached nowhere";
}

TEST_F(LayoutTest, RepeatedIdsAndLoopingParentsAreLeftOutAndNothingLeaks) {
    struct Case {
        const char* name;
        std::string controls;
        std::map<int, int> tree; // what is built: id -> parent id
        const char* logs;
    };
    std::string chain;
    // Each panel lies in the one before it, 300 deep, and the first names 0, the content panel, as
    // its parent. The expected tree stops at 128, so panels 129 to 300 are left out while the ones
    // above them stay.
    for (int i = 1; i <= 300; ++i)
        chain += "<c type=\"panel\" id=\"" + std::to_string(i) + "\" parentid=\"" + std::to_string(i - 1) + "\"/>";
    std::map<int, int> chainTree;
    for (int i = 1; i <= 128; ++i) chainTree[i] = i - 1;
    // For a repeated id the first control wins, so label 2 hangs from the first panel 1. In
    // "ring", 1 and 2 name each other and neither can be reached from the content panel; label 3
    // hangs from the ring and is lost with it, while label 4 is still built.
    const std::vector<Case> cases = {
        {"selfparent", R"(<c type="panel" id="1"/><c type="panel" id="1" parentid="1"/><c type="label" id="2" parentid="1"/>)",
         {{1, 0}, {2, 1}}, "control id 1 given twice"},
        {"ring", R"(<c type="panel" id="1" parentid="2"/><c type="panel" id="2" parentid="1"/><c type="label" id="3" parentid="1"/><c type="label" id="4"/>)",
         {{4, 0}}, "loops back on itself"},
        {"ownchild", R"(<c type="panel" id="5" parentid="5"/><c type="label" id="6"/>)", {{6, 0}}, "loops back on itself"},
        {"deep", chain, chainTree, "deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from an earlier case could satisfy the check; "ring" and
        // "ownchild" expect the same words.
        logLines.clear();
        writeLayout(c.name, std::string(R"(<dialog rect="0,0,10,10"><controls>)") + c.controls + "</controls></dialog>");
        // Watches the dialog without keeping it alive. It outlives the inner block, where the one
        // strong reference of the test ends.
        std::weak_ptr<VzDialog> gone;
        {
            auto d = VzUIManager::createdialog(c.name);
            ASSERT_TRUE(d);
            EXPECT_EQ(treeOf(*d), c.tree);
            EXPECT_TRUE(logged(c.logs));
            gone = d;
            // Leaves the registry and closes before the block ends, so neither the manager nor the
            // stage should hold the dialog. If the weak pointer is still alive after that, a
            // reference cycle inside the dialog is the likely cause.
            VzUIManager::removegetmeDialog(c.name);
            d->Close();
        }
        EXPECT_TRUE(gone.expired()) << "the dialog and its layout nodes are freed";
    }
}

TEST_F(LayoutTest, PositionsAndSizesBeyondTheIntRangeStopAtItsEnds) {
    // The rectangle's numbers are far past 2147483647, and the close button's y does not even fit
    // in 64 bits. The build has to finish, and the signs must survive: x stays negative and the
    // width positive.
    writeLayout("huge", R"(<dialog rect="0,0,100,100" closebtnx="-10" closebtny="1999999999999999999990">
        <control type="panel" id="1" rect="-99999999999,0,99999999999,10"/>
    </dialog>)");
    auto d = VzUIManager::createdialog("huge");
    ASSERT_TRUE(d);
    auto p = d->getPanel(1);
    ASSERT_TRUE(p);
    EXPECT_GT(p->width(), 0.f);
    EXPECT_LT(p->x(), 0.f);
}

TEST_F(LayoutTest, MarkupThatIsNotClosedBuildsWhatWasRead) {
    // The text breaks off inside the title of the third control. The two complete ones before it
    // are kept, and the damage is logged.
    writeLayout("unclosed", R"(<dialog atlas="ui_t" rect="0,0,300,200">
        <control type="label" id="1" title="first"/>
        <control type="button" id="2" title="second"/>
        <control type="label" id="3" title="thi)");
    auto d = VzUIManager::createdialog("unclosed");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getLabel(1)->text(), "first");
    EXPECT_TRUE(d->getButton(2));
    EXPECT_TRUE(logged("layout markup broken"));

    // With no dialog element to be found there is nothing to keep, so the result is null instead
    // of a partial dialog.
    writeLayout("nodialog", "<<<");
    EXPECT_EQ(VzUIManager::createdialog("nodialog"), nullptr);
}

TEST_F(LayoutTest, OpenHooksThatThrowStopNothing) {
    writeLayout("hooked", R"(<dialog atlas=""/>)");
    auto d = VzUIManager::createdialog("hooked");
    std::vector<std::string> heard;
    // The list holds a hook that throws, an empty one and a working one, in that order. The
    // working one comes last, so it hears the name only if the two before it did not stop the
    // loop.
    VzUIManager::handleLst.push_back([](const std::string&) { throw std::runtime_error("boom"); });
    VzUIManager::handleLst.push_back(nullptr);
    VzUIManager::handleLst.push_back([&](const std::string& n) { heard.push_back(n); });
    VzUIManager::closehandleLst.push_back([&](const std::string& n) { heard.push_back("closed " + n); });
    // An ordinary dialog without an atlas to wait for shows at once (no open
    // hooks on that path); a top route dialog runs them.
    d->setDialogName("loadmap");
    // The name has to be set before this call, because the path taken on showing depends on it.
    // With "loadmap" the dialog goes to the top root and the open hooks run.
    d->setVisible(true);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->parent(), topRoot.get());
    d->Close();
    // Both hooks receive the dialog's current name, not "hooked", the layout it was built from.
    EXPECT_EQ(heard, (std::vector<std::string>{"loadmap", "closed loadmap"}));
}

TEST_F(LayoutTest, FactoryIsOpenForMoreControlTypes) {
    struct Meter : VzPanel {
        int max = 0;
    };
    // A control type is a pair of functions: the first makes the object, the second reads the
    // attributes special to the type.
    VzUIManager::registerControlType("meter", {[](const nlohmann::json&) { return std::make_shared<Meter>(); },
                                               [](VzComponent& c, const nlohmann::json& item) {
                                                   // The cast is sound because the maker registered
                                                   // beside it returns a Meter. Reading the key from a
                                                   // const item requires it to be present, as it is in
                                                   // this layout.
                                                   static_cast<Meter&>(c).max = VzUIManager::getIntFromXmlString(item["maxvalue"]);
                                               }});
    writeLayout("meters", R"(<dialog atlas="ui_t"><control type="meter" id="1" maxvalue="250" tabidx="3"/></dialog>)");
    auto d = VzUIManager::createdialog("meters");
    auto m = std::dynamic_pointer_cast<Meter>(d->getComponent(1));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->max, 250);
    // tabidx is not read by the function registered above, so the attributes common to all
    // controls are still applied to a new type.
    EXPECT_EQ(m->tabidx(), 3);
}

TEST_F(LayoutTest, AttributeConversions) {
    using nlohmann::json;
    // Text is read as far as it makes a number: leading blanks are skipped and "42abc" stops at
    // 42, while "x1" gives 0. Hex text fills 32 bits, so 0xFFFFFFFF comes out as -1. Fractions are
    // cut, and null counts as 0.
    struct Case {
        json v;
        int n;
    } cases[] = {{"", 0}, {"  42abc", 42}, {"-7", -7}, {"0x1F", 31}, {"0xFFFFFFFF", -1}, {"x1", 0},
                 {json(), 0}, {12, 12}, {2.9, 2}, {"3.9", 3}};
    for (const Case& k : cases) EXPECT_EQ(VzUIManager::getIntFromXmlString(k.v), k.n) << k.v.dump();
    EXPECT_TRUE(VzUIManager::getBoolFromXmlString("1"));
    EXPECT_FALSE(VzUIManager::getBoolFromXmlString("0"));
    // The fourth part is absent and counts 0; a null value gives four zeros, so a layout without a
    // rectangle needs no special case.
    EXPECT_EQ(VzUIManager::getRectFromXmlString(" 1 , 2,3"), (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(VzUIManager::getRectFromXmlString(json()), (std::array<int, 4>{0, 0, 0, 0}));
}

} // namespace
} // namespace kit
