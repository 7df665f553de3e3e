#include <gtest/gtest.h>

#include "engine/BdfManager.h"
#include "BdfTestWriter.h"

using namespace client;
using namespace client::testing;

namespace {

class GlobalStrings : public ::testing::Test {
protected:
    void SetUp() override { BdfManager::reset(); }
    void TearDown() override { BdfManager::reset(); }
};

std::string text(std::string_view section, int index) {
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : "<null>";
}

} // namespace

TEST_F(GlobalStrings, LookupsBySectionAndIndexIncludingNegativeAndGaps) {
    BdfTestWriter w;
    w.section("login", -101, "账号或密码错误")
        .section("login", -56, "角色正在保存中")
        .section("login", -6, "服务器已满")
        .section("login", 3, "第三")
        .section("system", 0, "女")
        .section("system", 266, "该功能暂未开放")
        .section("chat", 1, "%s说:%d%%");
    ASSERT_TRUE(BdfManager::loadContainer("string", w.build()));
    EXPECT_EQ(BdfManager::getGlobalString("login", -101), nullptr) << "nothing is found before setGlobalString";
    ASSERT_TRUE(BdfManager::setGlobalString("string"));

    struct Case {
        const char* section;
        int index;
        const char* expected;
    } cases[] = {
        {"login", -101, "账号或密码错误"}, {"login", -56, "角色正在保存中"}, {"login", -6, "服务器已满"},
        {"login", 3, "第三"},
        {"login", 0, "<null>"},        // a gap between indexes
        {"login", 4, "<null>"},        // past the last entry
        {"login", -102, "<null>"},     // before the first
        {"system", 266, "该功能暂未开放"},
        {"system", 267, "<null>"},
        {"nosuchsection", 0, "<null>"},
        {"Login", -101, "<null>"},     // names are exact
        {"chat", 1, "%s说:%d%%"},      // conversions are left for sprintf
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.section, c.index), c.expected) << c.section << " " << c.index;
}

TEST_F(GlobalStrings, SampleAssetsCarryTheSectionsStartUpReads) {
    ASSERT_TRUE(BdfManager::loadFolder(std::string(CLIENT_TEST_SOURCE_DIR) + "/assets/config"));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    EXPECT_NE(BdfManager::getGlobalString("login", -101), nullptr);
    EXPECT_NE(BdfManager::getGlobalString("mapblockpoint", 0), nullptr);
    for (int i = 1; i <= 4; ++i) EXPECT_NE(BdfManager::getGlobalString("basecreature_colorState", i), nullptr) << i;
    for (int i = 0; i < 20; ++i) EXPECT_NE(BdfManager::getGlobalString("maploadtips", i), nullptr) << i;
    EXPECT_EQ(BdfManager::getGlobalString("maploadtips", 20), nullptr);
    // The masked-word list skips empty and missing entries; the sample has both.
    ASSERT_NE(BdfManager::getGlobalString("maskingword", 2), nullptr);
    EXPECT_EQ(*BdfManager::getGlobalString("maskingword", 2), "");
    EXPECT_EQ(BdfManager::getGlobalString("maskingword", 7), nullptr);
    EXPECT_EQ(text("system", 8), "确定");
    EXPECT_EQ(text("login", -1), "登录失败,错误码%d");
}

TEST_F(GlobalStrings, MissingStringContainerIsReportedAndLeavesNoStrings) {
    BdfTestWriter w;
    w.section("system", 0, "女");
    ASSERT_TRUE(BdfManager::loadContainer("string", w.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    EXPECT_FALSE(BdfManager::setGlobalString("strings"));
    EXPECT_EQ(BdfManager::getGlobalString("system", 0), nullptr);
}
