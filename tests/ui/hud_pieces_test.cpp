// Small HUD pieces: the icon record's text form, the buff row's countdown
// and count, and the welcome screen's payloads and confirm button.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/hud/BuffListCell.h"
#include "ui/hud/HudIcons.h"
#include "ui/welcomedialog.h"
#include "com/ostrel/deviceInfo.h"
#include "platform/Settings.h"
#include <nlohmann/json.hpp>

using namespace client;

namespace kit {
namespace {

TEST(IconRecord, TextForm)
{
    IconVO v;
    // Four fields split at "=": two numbers, then two texts. The "*" in the last one comes back as
    // "`", so "a*b" reads as "a`b".
    ASSERT_TRUE(v.read("12=3=p=a*b"));
    EXPECT_EQ(v.id, 12);
    EXPECT_EQ(v.index, 3);
    EXPECT_EQ(v.pic, "p");
    EXPECT_EQ(v.lua, "a`b");
    // An empty text, words where the numbers belong, and five fields instead of four. Each makes
    // read() return false, and the id of 12 from the good read above stays.
    for (const char* bad : {"", "a=b=c", "1=2=p=q=r"}) {
        EXPECT_FALSE(v.read(bad)) << bad;
        EXPECT_EQ(v.id, 12) << bad;
    }
}

class HudPieces : public SocialTest {
protected:
    // Builds a 300 wide row by hand: its three labels are added before init() runs, and the row
    // then joins uiRoot.
    std::shared_ptr<BuffListCell> row() {
        auto r = std::make_shared<BuffListCell>();
        r->setSize(300, 60);
        for (int id : {394, 395, 396}) {
            auto l = std::make_shared<VzLabel>();
            l->setID(id);
            l->setSize(100, 24);
            r->addChild(l);
        }
        r->init();
        uiRoot->addChild(r);
        return r;
    }
};

TEST_F(HudPieces, BuffRowCountsDownAndShowsCounts)
{
    auto r = row();
    // 3725 s is 1 × 3600 + 2 × 60 + 5, hence "01:02:05". The name is shown only up to its "_".
    r->setInfo({"神力_3", "<b>攻击+10</b>", 1}, 3725, 0);
    EXPECT_EQ(r->timeText(), "01:02:05");
    EXPECT_EQ(bits::find<VzLabel>(*r, 394)->text(), "神力");
    auto time = bits::find<VzLabel>(*r, 396);
    EXPECT_FLOAT_EQ(time->x(), 300 - time->gettextBounds().width - 10) << "right-aligned, 10 in";
    runFor(1000, 100);
    EXPECT_EQ(r->timeText(), "01:02:04");
    // 360000 / 3600 = 100: hours neither roll over into days nor get cut to two digits.
    r->setInfo({"x", "", 1}, 360000, 0);
    EXPECT_EQ(r->timeText(), "100:00:00");
    // Two seconds run out within the three simulated ones. Reaching zero ends the count without
    // writing "00:00:00".
    r->setInfo({"x", "", 1}, 2, 0);
    runFor(3000, 100);
    EXPECT_FALSE(r->counting());
    EXPECT_EQ(r->timeText(), "00:00:01") << "the last text stays";
    // With no seconds left to count, the last argument is shown as a plain number.
    r->setInfo({"x", "", 2}, 0, 15);
    EXPECT_EQ(r->timeText(), "15");
    // The same 15, but a 0 in the record's last field hides the label.
    r->setInfo({"x", "", 0}, 0, 15);
    EXPECT_FALSE(time->visible());
}

TEST_F(HudPieces, WelcomeScreenPayloadsAndConfirm)
{
    welcomedialog::registerMaker();
    // Its pictures in place before it is built, as the client has them.
    for (const char* a : {"ui_base", "ui_social"}) loadSampleAtlas(a);
    LuaScript::script("opendialog`welcomedialog`1,5");
    ASSERT_TRUE(welcomedialog::instance) << "the command makes the screen and delivers the payload";
    EXPECT_TRUE(shown(welcomedialog::instance));
    // Payloads "2" and "3" both hide the screen but keep the instance, so "1" can show it again.
    welcomedialog::instance->OnScriptMsg({"2"});
    EXPECT_FALSE(shown(welcomedialog::instance)) << "hidden, not closed";
    ASSERT_TRUE(welcomedialog::instance);
    welcomedialog::instance->OnScriptMsg({"3"});
    EXPECT_FALSE(shown(welcomedialog::instance));
    welcomedialog::instance->OnScriptMsg({"1"});
    EXPECT_TRUE(shown(welcomedialog::instance));
    showWithPictures(*welcomedialog::instance);
    ASSERT_TRUE(tapButton(welcomedialog::instance->getButton(2)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"HuangYingJieMian_QianDuan"}));
    EXPECT_FALSE(welcomedialog::instance) << "closed";
}

TEST_F(HudPieces, WelcomeBackgroundByEdition)
{
    // The number 3 in the list is skipped, not turned into text.
    platform::Settings settings(nlohmann::json::parse(R"({"welcome": {"wideEditionAppIds": ["x.wide", 3]}})"));
    welcomedialog::configure(settings);
    EXPECT_EQ(welcomedialog::wideEditionAppIds, (std::vector<std::string>{"x.wide"})) << "texts only";
    const std::string me = deviceInfo::getAppID();
    ASSERT_FALSE(me.empty());
    // The list must be set before getme() builds the screen, and Close() ends each pass so the
    // next one starts afresh. In the first pass the list holds only a foreign id, which must not
    // count as a match.
    for (bool wide : {false, true}) {
        welcomedialog::wideEditionAppIds = wide ? std::vector<std::string>{"x.wide", me} : std::vector<std::string>{"x.wide"};
        auto& w = welcomedialog::getme();
        EXPECT_EQ(w.getPanel(5)->getImageURL(), wide ? "welcom_wcl1" : "welcom_wcl");
        EXPECT_EQ(w.getLabel(1)->x() < w.getPanel(5)->x(), wide) << "the greeting stands beside the picture";
        EXPECT_FALSE(w.ownBackgroundShown());
        w.Close();
    }
    // The list is static and would carry over into later tests.
    welcomedialog::wideEditionAppIds.clear();
}

} // namespace
} // namespace kit
