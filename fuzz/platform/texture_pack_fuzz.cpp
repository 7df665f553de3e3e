// Arbitrary bytes as a texture pack: refused with an error naming why, or read
// whole, and then every page and region is put on the stage as a picture
// (trimmed frames, sub-textures) and drawn by the headless renderer.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/gfx/TexturePack.h"

using namespace client::platform;

namespace {
HeadlessBackend* backend = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    addLogSink([](LogLevel, std::string_view, std::string_view) {});
    // A small frame: drawing is what is tried, not its size.
    static HeadlessBackend b(Runtime::get(), 64, 48, nullptr);
    backend = &b;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto pack = TexturePack::parse(data, size, "fuzz.vmpk", &error);
    if (!pack) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    Stage& stage = Runtime::get().stage();
    std::vector<std::shared_ptr<Image>> shown;
    for (const auto& atlas : pack->atlases()) {
        for (const auto& texture : atlas->textures()) {
            auto image = Image::create(texture);
            image->setPosition(float(shown.size() % 8) * 8 - 4, float(shown.size() / 8 % 6) * 8 - 4);
            stage.addChild(image);
            shown.push_back(image);
            if (shown.size() >= 64) break;
        }
        if (auto page = atlas->page()) {
            auto image = Image::create(page);
            image->setScale(0.25f);
            stage.addChild(image);
            shown.push_back(image);
        }
    }
    backend->draw();
    for (auto& image : shown) image->removeFromParent();
    return 0;
}
