// Arbitrary text as a dialog layout, the way the UI manager takes one from a
// layout file (XML, first byte even) or from the server (JSON, first byte
// odd): built into a dialog with its controls, shown for a frame, then closed
// and dropped. Nothing of it may outlive the dialog (the leak check sees a
// ring of layout nodes), and no layout may build without end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    platform::Runtime& rt = platform::Runtime::get();
    StageEngine::create(rt.clock()).start();
    const auto dir = std::filesystem::temp_directory_path() / "layout_fuzz";
    AssetManager::Services s;
    s.clock = &rt.clock();
    s.applicationDir = dir / "app";
    s.userStorageDir = dir / "user";
    s.storageDir = dir / "storage";
    s.platformFolder = "assets/res_and";
    AssetManager::create(s);
    static auto ui = platform::Sprite::create(), top = platform::Sprite::create(), over = platform::Sprite::create();
    rt.stage().addChild(ui);
    rt.stage().addChild(over);
    rt.stage().addChild(top);
    VzUIManager::InitUI(ui, 1366, 768, top, over);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string json;
    if (data[0] % 2 == 0) {
        auto layout = VzUIManager::layoutFromXml(text, "fuzz.Xml");
        if (!layout) return 0;
        json = layout->dump();
    } else {
        json = std::string(text);
    }
    auto dialog = VzUIManager::createdialog("fuzzdialog", nullptr, json);
    if (dialog) {
        dialog->setVisible(true);
        platform::Runtime::get().runFrames(1, 16);
        dialog->setVisible(false);
        dialog->Close();
    }
    VzUIManager::removegetmeDialog("fuzzdialog");
    return 0;
}
