// "regdata.json": absent, holding the account already, holding other
// accounts, and holding text that is not JSON (deleted and written anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/RegData.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"

using client::RegData;

namespace {

// Gives each test its own folder, named after the test, so the tests cannot see each other's file.
class RegDataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "regdata_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Wiped before the test rather than after it, so each test starts without the file and a
        // failed one leaves its file to look at.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next call reads it.
    void write(const std::string& text) { std::ofstream(dir / RegData::FILE_NAME, std::ios::binary) << text; }
    // An absent file gives JSON null, and text that does not parse gives a discarded value instead
    // of an exception. The bytes are converted first because the JSON library expects UTF-8.
    nlohmann::json read()
    {
        auto bytes = client::platform::readFile(dir / RegData::FILE_NAME);
        if (!bytes) return nullptr;
        return nlohmann::json::parse(
            client::platform::gb2312ToUtf8(std::string(bytes->begin(), bytes->end())), nullptr, false);
    }
    std::filesystem::path dir;
};

TEST_F(RegDataFile, AbsentFileIsCreatedWithTheAccountOnce)
{
    EXPECT_TRUE(RegData::recordFirstLogin(dir, "abc"));
    EXPECT_EQ(read(), nlohmann::json::parse(R"({"userIds":{"abc":1}})"));
    EXPECT_FALSE(RegData::recordFirstLogin(dir, "abc"));
    EXPECT_TRUE(RegData::recordFirstLogin(dir, "玩家"));
    EXPECT_EQ(read()["userIds"].size(), 2u);
    // GB2312 on disk.
    auto bytes = client::platform::readFile(dir / RegData::FILE_NAME);
    // The literal is UTF-8, so its bytes must not be found in the file.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()).find("玩家"), std::string::npos);
}

TEST_F(RegDataFile, PresentAccountIsNotReportedAgainAndFileIsKept)
{
    write(R"({"userIds":{"abc":1},"other":true})");
    EXPECT_FALSE(RegData::recordFirstLogin(dir, "abc"));
    // Keys other than "userIds" stay in the file too.
    EXPECT_EQ(read(), nlohmann::json::parse(R"({"userIds":{"abc":1},"other":true})"));
}

TEST_F(RegDataFile, TextThatIsNotJsonOrLacksItsPartsIsRewritten)
{
    // Among these are broken JSON, an array where an object is needed, and "userIds" holding a
    // number.
    for (const char* text : {"{not json", "[1,2]", R"({"userIds":5})", ""}) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_TRUE(RegData::recordFirstLogin(dir, "abc"));
        EXPECT_EQ(read()["userIds"], nlohmann::json::parse(R"({"abc":1})"));
    }
}

} // namespace
