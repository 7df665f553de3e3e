#include <gtest/gtest.h>

#include <filesystem>

#include "engine/BdfContainer.h"
#include "engine/BdfManager.h"
#include "BdfTestWriter.h"

using namespace client;
using namespace client::testing;

namespace {

class ContainerErrors : public ::testing::Test {
protected:
    void SetUp() override { BdfManager::reset(); }
    void TearDown() override { BdfManager::reset(); }
};

platform::Bytes sample() {
    BdfTestWriter w;
    w.section("system", 0, "确定").section("system", 1, "取消");
    w.table("t", {ICol("id"), TCol("name"), RCol("x")},
            {std::vector{N(1), T("甲"), R(1.5)}, std::nullopt, std::vector{N(2), T("乙"), E}});
    return w.build();
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

} // namespace

TEST_F(ContainerErrors, EveryTruncationIsRefusedWithTheFileName) {
    const platform::Bytes full = sample();
    for (size_t n = 0; n < full.size(); ++n) {
        std::string error;
        const platform::Bytes cut(full.begin(), full.begin() + n);
        EXPECT_FALSE(BdfManager::loadContainer("tables", cut, &error)) << n;
        EXPECT_TRUE(contains(error, "tables")) << error;
    }
    std::string error;
    platform::Bytes cut(full.begin(), full.end() - 1);
    BdfManager::loadContainer("tables", cut, &error);
    EXPECT_TRUE(contains(error, "truncated")) << error;
    EXPECT_FALSE(BdfManager::hasContainer("tables"));
}

TEST_F(ContainerErrors, EveryFlippedByteIsRefused) {
    const platform::Bytes full = sample();
    for (size_t i = 0; i < full.size(); ++i) {
        platform::Bytes bad = full;
        bad[i] ^= 0x5A;
        std::string error;
        EXPECT_FALSE(BdfContainer::parse("tables", bad, &error)) << "byte " << i;
        EXPECT_TRUE(contains(error, "tables: ")) << error;
    }
}

// Damage that keeps the checksum right still fails the structure checks.
TEST_F(ContainerErrors, InconsistentStructureIsRefused) {
    const platform::Bytes good = sample();
    ASSERT_TRUE(BdfContainer::parse("ok", good));
    const uint32_t tableDir = BdfTestWriter::read32(good, 44);
    const uint32_t colOff = BdfTestWriter::read32(good, tableDir + 8);
    const uint32_t rowsOff = BdfTestWriter::read32(good, tableDir + 20);
    const uint32_t secDir = BdfTestWriter::read32(good, 36);
    const uint32_t entries = BdfTestWriter::read32(good, secDir + 8);

    struct Case {
        const char* what;
        std::function<void(platform::Bytes&)> damage;
        const char* expected;
    } cases[] = {
        {"magic", [](platform::Bytes& b) { b[0] = 'X'; }, "bad magic"},
        {"version", [](platform::Bytes& b) { b[4] = 9; }, "version"},
        {"string count past the end", [](platform::Bytes& b) { BdfTestWriter::write32(b, 16, 1u << 30); }, "string directory"},
        {"text range", [](platform::Bytes& b) { BdfTestWriter::write32(b, 28, 0xFFFFFF00u); }, "text bytes"},
        {"column kind", [&](platform::Bytes& b) { b[colOff + 4] = 9; }, "unknown kind"},
        {"column outside row", [&](platform::Bytes& b) { BdfTestWriter::write32(b, colOff + 8, 100); }, "outside its row"},
        {"rows past end", [&](platform::Bytes& b) { BdfTestWriter::write32(b, tableDir + 12, 1u << 28); }, "rows run past"},
        {"text cell index", [&](platform::Bytes& b) { BdfTestWriter::write32(b, rowsOff + 4, 999); }, "missing text"},
        {"section order", [&](platform::Bytes& b) { BdfTestWriter::write32(b, entries + 8, 0); }, "ascending"},
        {"section text", [&](platform::Bytes& b) { BdfTestWriter::write32(b, entries + 4, 999); }, "missing text"},
        {"payload size", [](platform::Bytes& b) { BdfTestWriter::write32(b, 52, 1u << 31); }, "payload"},
    };
    for (const Case& c : cases) {
        platform::Bytes bad = good;
        c.damage(bad);
        BdfTestWriter::sealCrc(bad);
        std::string error;
        EXPECT_FALSE(BdfContainer::parse("tables", bad, &error)) << c.what;
        EXPECT_TRUE(contains(error, c.expected)) << c.what << ": " << error;
    }
}

TEST_F(ContainerErrors, FolderLoadNamesTheBrokenFile) {
    const auto dir = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "bdf_container_errors";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Bytes good = sample();
    platform::writeFile(dir / "a.bdf", good);
    good.resize(good.size() / 2);
    platform::writeFile(dir / "tables.bdf", good);
    platform::writeFile(dir / "notes.txt", std::string("not a container, not read"));
    std::string error;
    EXPECT_FALSE(BdfManager::loadFolder(dir, &error));
    EXPECT_TRUE(contains(error, "tables.bdf")) << error;
    EXPECT_TRUE(contains(error, "truncated")) << error;
    EXPECT_TRUE(BdfManager::hasContainer("a"));
}

TEST_F(ContainerErrors, DecodeBdfGivesThePayloadOrAnError) {
    const std::string script = "function main()\n  say(\"你好\")\nend\n";
    BdfTestWriter w;
    w.payload(platform::Bytes(script.begin(), script.end()));
    const platform::Bytes encoded = w.build();
    auto plain = BdfManager::decodeBDF(encoded);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), script);

    BdfTestWriter empty;
    empty.payload({});
    auto none = BdfManager::decodeBDF(empty.build());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    std::string error;
    EXPECT_FALSE(BdfManager::decodeBDF(sample(), &error)) << "a container without a payload";
    EXPECT_TRUE(contains(error, "no payload")) << error;
    EXPECT_FALSE(BdfManager::decodeBDF(platform::Bytes(script.begin(), script.end()), &error));

    // A payload that does not inflate to the size its header gives.
    platform::Bytes lying = encoded;
    BdfTestWriter::write32(lying, 56, BdfTestWriter::read32(lying, 56) + 1);
    BdfTestWriter::sealCrc(lying);
    EXPECT_FALSE(BdfManager::decodeBDF(lying, &error));
    EXPECT_TRUE(contains(error, "inflate")) << error;
}
