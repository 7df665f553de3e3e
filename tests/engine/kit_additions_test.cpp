// The kit's engine additions: the XML number reader, number pictures,
// the position tween's end, images without texture.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetFixture.h"
#include "engine/AssetManager.h"
#include "engine/VzXmlParse.h"
#include "engine/getNumberTextures.h"
#include "engine/moveto.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace {

using namespace client;

TEST(KitXml, LeadingWholeNumbers) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"", 0}, {"12", 12}, {"  -3x", -3}, {"+7", 7}, {"0x10", 16}, {"0xg", 0}, {"abc", 0}, {"4.9", 4},
                 {"99999999999999", 2147483647}};
    for (const Case& k : cases) EXPECT_EQ(VzXmlParse::getIntFromXmlString(k.text), k.value) << k.text;
    pugi::xml_document doc;
    doc.load_string(R"(<talk id="15" loop=""/>)");
    auto talk = doc.child("talk");
    EXPECT_EQ(VzXmlParse::getIntFromXmlString(talk.attribute("id")), 15);
    EXPECT_EQ(VzXmlParse::getIntFromXmlString(talk.attribute("loop")), 0);
    EXPECT_EQ(VzXmlParse::getIntFromXmlString(talk.attribute("questid")), 0) << "an absent attribute is 0";
}

class KitDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Runtime::reset();
        dir = assetfixture::scratchDir("kit_numbers");
        assetfixture::writeAll(dir / "app/assets/res_and/textures/nums.vmpk",
                               assetfixture::PackWriter()
                                   .page("nums", 64, 16)
                                   .region("num_damage_1", 0, 0, 0, 8, 10)
                                   .region("num_damage_2", 0, 9, 0, 9, 10)
                                   .region("num_damage_minus", 0, 19, 0, 5, 10)
                                   .region("main_num_f", 0, 25, 0, 12, 10)
                                   .region("main_num_7", 0, 38, 0, 10, 10)
                                   .bytes());
        AssetManager::Services s;
        s.clock = &platform::Runtime::get().clock();
        s.applicationDir = dir / "app";
        s.userStorageDir = dir / "user";
        assets = &AssetManager::create(s);
        assets->enqueue("assets/res_and/textures/nums.vmpk");
        assets->loadQueue();
        for (int i = 0; i < 20 && !assets->getTextureAtlas("nums"); ++i) platform::Runtime::get().runFrames(1);
        ASSERT_TRUE(assets->getTextureAtlas("nums"));
    }
    void TearDown() override {
        platform::Runtime::reset();
        AssetManager::reset();
    }
    std::filesystem::path dir;
    AssetManager* assets = nullptr;
};

TEST_F(KitDisplay, NumberPicturesSideBySideAndReplaced) {
    auto s = getNumberTextures("-12");
    ASSERT_EQ(s->numChildren(), 3);
    EXPECT_EQ(s->getChildAt(0)->x(), 0);
    EXPECT_EQ(s->getChildAt(1)->x(), 5);
    EXPECT_EQ(s->getChildAt(2)->x(), 13);
    EXPECT_EQ(s->width(), 22);

    auto same = getNumberTextures("f7", false, "main_num", s);
    EXPECT_EQ(same, s);
    EXPECT_EQ(s->numChildren(), 2) << "only the new number shows";
    EXPECT_EQ(s->width(), 22);
    EXPECT_EQ(getNumberTextures("9?")->numChildren(), 0) << "characters without pictures are left out";
    EXPECT_EQ(numberPictureName("main_huang_hpnumber_add", true, 2, '+'), "main_huang_hpnumber_add_crit_2_plus");
}

TEST_F(KitDisplay, TweenWithoutDurationArrivesOnceAndTheLatestWins) {
    auto& rt = platform::Runtime::get();
    auto s = platform::Sprite::create();
    rt.stage().addChild(s);
    int events = 0, done = 0;
    s->addEventListener(VzComponentMoveEvent, [&](platform::Event&) { ++events; });
    moveto(*s, 40, 50, std::nullopt, [&] { ++done; });
    moveto(*s, -120, 7); // a newer call wins
    rt.runFrames(40, 16);
    EXPECT_EQ(s->x(), -120);
    EXPECT_EQ(s->y(), 7);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(done, 0) << "the replaced tween completes nothing";
}

TEST_F(KitDisplay, ImageWithoutTextureTakesATemporarySize) {
    auto img = platform::Image::create();
    img->setTempSize(1, 1);
    EXPECT_EQ(img->width(), 1);
    EXPECT_EQ(img->height(), 1);
    EXPECT_EQ(img->texture(), nullptr);
    img->setTexture(assets->getTexture("num_damage_2"));
    EXPECT_EQ(img->textureFrameWidth(), 9);
}

} // namespace
