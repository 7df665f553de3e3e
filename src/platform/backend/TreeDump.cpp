/*
 * Describes the display tree as JSON or finds one shown object in it. Both walks go depth first in
 * drawing order and share showsUnder and textOf, so visibility and text mean the same in each.
 * They part at hidden objects: dumpObject goes on below them and marks everything there as not
 * visible, while findIn turns back.
 */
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
    // Through a reference typeid gives the object's actual class, not DisplayObject.
    const char* mangled = typeid(obj).name();
    int status = 0;
    // The result is allocated with malloc, hence free below, after the name has been copied; on
    // failure the mangled name is used.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    // Keep the last component: "client::platform::Image" -> "Image".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

namespace {

// What the dump and the search call showing and an object's text.
bool showsUnder(const DisplayObject& obj, bool parentShows) { return parentShows && obj.visible() && obj.alpha() > 0; }

// Points into the object, so use it before the text changes; null for objects without text.
const std::string* textOf(DisplayObject& obj) {
    if (auto* tf = dynamic_cast<TextField*>(&obj)) return &tf->text();
    if (auto* bt = dynamic_cast<BitmapFontText*>(&obj)) return &bt->text();
    return nullptr;
}

// A text as the player reads it: without its markup tags ("<font ...>").
std::string withoutTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    for (char c : text) {
        // "a <b>x</b>" becomes "a x". A '>' outside a tag stays, while a '<' that is never closed
        // drops the rest.
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

// Later matches overwrite found, and the walk follows drawing order, so the topmost match is left
// at the end.
void findIn(DisplayObject& obj, const std::string& what, bool byText, const Rectangle& stage, DisplayObject*& found) {
    if (!showsUnder(obj, true)) return; // nothing under a hidden object shows
    bool matches = false;
    if (byText) {
        const std::string* t = textOf(obj);
        matches = t && (*t == what || (t->find('<') != std::string::npos && withoutTags(*t) == what));
    } else {
        matches = obj.name() == what;
    }
    // A page slid off the stage still shows in the tree, but not to the player.
    if (matches) {
        Rectangle b = obj.getBounds(nullptr);
        // Touching counts: an object whose right edge lies exactly at the stage's left edge is
        // still found.
        if (b.x <= stage.right() && b.right() >= stage.x && b.y <= stage.bottom() && b.bottom() >= stage.y)
            found = &obj;
    }
    // Searched whether or not the container itself matched or lies on the stage, as a child may
    // reach beyond it.
    if (auto* box = dynamic_cast<DisplayObjectContainer*>(&obj))
        for (const auto& child : box->children()) findIn(*child, what, byText, stage, found);
}

nlohmann::json dumpObject(DisplayObject& obj, bool parentShows) {
    nlohmann::json j;
    j["name"] = obj.name();
    j["class"] = displayClassName(obj);
    Rectangle b = obj.getBounds(nullptr);
    j["x"] = b.x;
    j["y"] = b.y;
    j["width"] = b.width;
    j["height"] = b.height;
    bool shows = showsUnder(obj, parentShows);
    j["visible"] = shows;
    // The "text" key is missing for objects without text, as "children" is for those that are not
    // containers; an empty container has an empty array.
    if (const std::string* text = textOf(obj)) j["text"] = *text;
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

std::optional<Rectangle> findShown(Stage& stage, const std::string& what, bool byText) {
    DisplayObject* found = nullptr;
    findIn(stage, what, byText, {0, 0, stage.stageWidth(), stage.stageHeight()}, found);
    if (!found) return std::nullopt;
    return found->getBounds(nullptr);
}

bool writeTreeDump(Stage& stage, const std::filesystem::path& file, std::string* error) {
    // Indented by one space per level.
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
