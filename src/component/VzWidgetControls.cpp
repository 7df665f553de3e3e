/*
 * Teaches the UI manager's factory to build the scrolling and input widgets. Each registration
 * gives a create function, which makes the control from its layout element, and sometimes a finish
 * function, which runs once the common attributes are on the control. Work that must come after
 * those attributes, such as reading the control's position, therefore stands in finish. Types that
 * need nothing from their element share one template.
 */
#include "component/VzWidgetControls.h"

#include <string>
#include <vector>

#include "component/VzComboBox.h"
#include "component/VzEdit.h"
#include "component/VzJoyStick.h"
#include "component/VzListBox.h"
#include "component/VzProgressBar.h"
#include "component/VzSliderBar.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "component/VzTouchSheet.h"
#include "component/VzTreeBox.h"
#include "component/VzUIManager.h"

namespace client {

namespace {
using json = nlohmann::json;

// Gives nullptr for an absent attribute, so it is used where absence must be told from a written
// 0; intAttr gives 0 for both.
constexpr auto attr = &VzUIManager::layoutAttr;
constexpr auto intAttr = &VzUIManager::layoutInt;
constexpr auto textAttr = &VzUIManager::layoutText;
// Splits at each comma and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        // After a trailing comma start equals the text's length; substr accepts that position and
        // gives the last, empty piece.
        start = comma + 1;
    }
    return out;
}
// The nullptr makes finish an empty std::function, which throws when called, so whoever runs it
// has to test it first.
template <class T> VzUIManager::ControlType plain() {
    return {[](const json&) -> std::shared_ptr<VzComponent> { return std::make_shared<T>(); }, nullptr};
}
} // namespace

void VzWidgetControls::registerAll() {
    VzUIManager::registerControlType(
        "tabbutton", {[](const json& item) -> std::shared_ptr<VzComponent> {
                          auto b = std::make_shared<VzTabButton>();
                          const std::string front = textAttr(item, "frontimage"), idx = textAttr(item, "frontimageidx");
                          // Both attributes are needed; with one alone the button keeps the front
                          // picture it was made with.
                          if (!front.empty() && !idx.empty()) b->setFgImage(front, idx);
                          return b;
                      },
                      nullptr});
    VzUIManager::registerControlType("tab", plain<VzTab>());
    VzUIManager::registerControlType(
        "touchsheet", {[](const json& item) -> std::shared_ptr<VzComponent> {
                           auto s = std::make_shared<VzTouchSheet>();
                           s->setStyle(intAttr(item, "touchstyle"));
                           return s;
                       },
                       nullptr});
    VzUIManager::registerControlType("listbox", plain<VzListBox>());
    VzUIManager::registerControlType("tree", plain<VzTreeBox>());
    VzUIManager::registerControlType("edit", plain<VzEdit>());
    VzUIManager::registerControlType(
        "combobox", {[](const json& item) -> std::shared_ptr<VzComponent> {
                         auto c = std::make_shared<VzComboBox>();
                         const std::string title = textAttr(item, "title");
                         // A title "A,B,C" becomes a list of three entries, not a caption.
                         if (!title.empty()) c->setView(splitCommas(title));
                         return c;
                     },
                     [](VzComponent& control, const json& item) {
                         // The cast holds because create and finish are registered as one pair, so
                         // this finish meets what the create above made.
                         auto& c = static_cast<VzComboBox&>(control);
                         if (!textAttr(item, "title").empty()) c.setSelectIndex(-1);
                     }});
    VzUIManager::registerControlType(
        "progressbar", {[](const json& item) -> std::shared_ptr<VzComponent> {
                            auto p = std::make_shared<VzProgressBar>();
                            p->setStyle(intAttr(item, "barstyle"));
                            return p;
                        },
                        [](VzComponent& control, const json& item) {
                            // The presence test in the next condition matters: an absent
                            // hideshowtext also reads as 0 and would switch the text on.
                            auto& p = static_cast<VzProgressBar&>(control);
                            // The value text shows only when the layout asks with 0.
                            if (attr(item, "hideshowtext") && intAttr(item, "hideshowtext") == 0) p.setShowtext(true);
                            // Set only when written, since a missing maxvalue read as a number
                            // would make the maximum 0.
                            if (const json* m = attr(item, "maxvalue")) p.setMaxValue(VzUIManager::getIntFromXmlString(*m));
                        }});
    VzUIManager::registerControlType(
        "sliderbar", {[](const json& item) -> std::shared_ptr<VzComponent> {
                          auto s = std::make_shared<VzSliderBar>();
                          s->setSliderBgImage(textAttr(item, "scrollbtnurl"), textAttr(item, "scrollbtnidx"));
                          s->setStyle(intAttr(item, "sliderstyle"));
                          return s;
                      },
                      nullptr});
    VzUIManager::registerControlType(
        "joystick", {[](const json& item) -> std::shared_ptr<VzComponent> {
                         auto j = std::make_shared<VzJoyStick>();
                         j->setJoyBtnImage(textAttr(item, "joybtnimage"), textAttr(item, "joybtnimageidx"));
                         return j;
                     },
                     [](VzComponent& control, const json&) {
                         // The layout's place is the stick's home.
                         auto& j = static_cast<VzJoyStick&>(control);
                         j.setPosition(j.x(), j.y());
                     }});
}

} // namespace client
