// A small look at the runtime layer: a picture from the sample texture pack,
// a line of Chinese text through the TrueType engine and a bitmap-font
// number, on a stage fitted into the window.
//   runtime_demo                      a window
//   runtime_demo --headless --frames 3 --screenshot out.png
#include <cmath>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/BitmapFontText.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/gfx/BitmapFontLoader.h"
#include "platform/gfx/TexturePack.h"

using namespace client::platform;

namespace {

void fitStage(Stage& stage) {
    stage.setViewport(Stage::fitViewport(stage.stageWidth(), stage.stageHeight(), float(stage.windowWidth()),
                                         float(stage.windowHeight())));
}

void buildScene(Runtime& rt) {
    Stage& stage = rt.stage();
    const float w = stage.stageWidth(), h = stage.stageHeight();
    auto background = Quad::create(w, h, 0xFF1B2A49);
    background->setName("background");
    stage.addChild(background);

    const auto assets = rt.folders().application / "assets";
    std::string error;
    // On failure the pack is null and error holds the reason, which the else branch below shows on
    // the stage.
    auto pack = TexturePack::load(assets / "textures" / "demo.vmpk", &error);
    // The condition covers two failures at once: no pack, or a pack without this picture. The else
    // branch tests pack again to tell them apart and picks the message to match.
    if (auto logo = pack ? pack->texture("logo") : nullptr) {
        auto image = Image::create(logo);
        image->setName("logo");
        image->setScale(2);
        // The scale is set before this line because centring reads the width. Rounding keeps the
        // left edge on a whole unit: a 401 wide picture on a 1280 wide stage gives 439.5, placed
        // at 440.
        image->setPosition(std::round((w - image->width()) / 2), 120);
        stage.addChild(image);
    } else {
        auto missing = TextField::create(w, 60, pack ? "demo.vmpk has no picture \"logo\"" : error);
        missing->setName("error");
        missing->setColor(0xFF6060);
        missing->setPosition(0, 160);
        stage.addChild(missing);
    }

    auto welcome = TextField::create(w, 90, "欢迎来到游戏世界");
    welcome->setName("welcome");
    welcome->setFontName("msyh");
    welcome->setFontSize(56);
    welcome->setColor(0xFFE9A0);
    welcome->setPosition(0, 360);
    stage.addChild(welcome);

    // A font that cannot be loaded only leaves the number out; the rest of the scene still
    // appears.
    if (auto digits = loadBitmapFont(assets / "fonts" / "num_white.fnt.json")) {
        BitmapFont::registerFont(digits);
        auto number = BitmapFontText::create(digits, "+2026");
        number->setName("number");
        number->setFontScale(2);
        number->setColor(0x80FF80);
        // Centred like the logo, but from the measured text width, so the font scale has to be set
        // before this.
        number->setPosition(std::round((w - number->textWidth()) / 2), 500);
        stage.addChild(number);
    }

    fitStage(stage);
    // The listener keeps a reference to the stage, which belongs to the runtime and so outlives
    // this function.
    stage.addEventListener("resize", [&stage](Event&) { fitStage(stage); });
}

} // namespace

// The scene is built once, after start has succeeded, since buildScene needs the runtime's stage
// and folders. Nothing is changed per frame afterwards.
int main(int argc, char** argv) {
    App app("runtime_demo");
    if (!app.start(argc, argv)) return 2;
    buildScene(app.runtime());
    return app.run();
}
