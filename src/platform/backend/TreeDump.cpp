#include "platform/backend/TreeDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/display/BitmapFontText.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace client::platform {

std::string displayClassName(const DisplayObject& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    // Keep the last component: "client::platform::Image" -> "Image".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

namespace {

nlohmann::json dumpObject(DisplayObject& obj, bool parentShows) {
    nlohmann::json j;
    j["name"] = obj.name();
    j["class"] = displayClassName(obj);
    Rectangle b = obj.getBounds(nullptr);
    j["x"] = b.x;
    j["y"] = b.y;
    j["width"] = b.width;
    j["height"] = b.height;
    bool shows = parentShows && obj.visible() && obj.alpha() > 0;
    j["visible"] = shows;
    if (auto* tf = dynamic_cast<TextField*>(&obj)) j["text"] = tf->text();
    else if (auto* bt = dynamic_cast<BitmapFontText*>(&obj)) j["text"] = bt->text();
    if (auto* box = dynamic_cast<DisplayObjectContainer*>(&obj)) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : box->children()) children.push_back(dumpObject(*child, shows));
        j["children"] = std::move(children);
    }
    return j;
}

} // namespace

nlohmann::json dumpTree(Stage& stage) {
    nlohmann::json j = dumpObject(stage, true);
    // The stage's bounds are its size, not the bounds of what is on it.
    j["x"] = 0;
    j["y"] = 0;
    j["width"] = stage.stageWidth();
    j["height"] = stage.stageHeight();
    return j;
}

bool writeTreeDump(Stage& stage, const std::filesystem::path& file, std::string* error) {
    auto result = writeFile(file, dumpTree(stage).dump(1));
    if (!result.ok) {
        std::string message = file.string() + ": cannot write the tree dump: " + result.error;
        logError("backend", message);
        if (error) *error = message;
        return false;
    }
    return true;
}

} // namespace client::platform
