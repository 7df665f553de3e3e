#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "component/LayoutNode.h"
#include "engine/HashMap.h"
#include "platform/Timers.h"
#include "platform/display/DisplayObjectContainer.h"

namespace client {

class VzComponent;
class VzDialog;

// The forced font of every text control of a dialog build.
struct VzForceFont {
    std::string fontName;
    uint32_t fontsize = 0;
};

// The static manager of the UI: the three roots dialogs are shown on and the
// stage size, the building of dialogs and controls from layout objects, the
// registry of built dialogs by name, the open and close hooks and the
// clock-drift measure.
//
// A layout object is a JSON object {"dialog": {attributes..., "controls":
// [{attributes...}, ...]}}; values may be texts or numbers. It comes from the
// asset cache, from a JSON text the server sent, or from the layout file
// "assets/ui/<name>.Xml":
//
//     <dialog rect="0,0,600,400" atlas="ui_demo" bgimageurl="frame" bgimageidx="1,2,3,4,5,6,7,8,9">
//         <control type="button" id="1" rect="20,20,120,44" title="OK" bgimageurl="btn" bgimageidx="1,11,21,31"/>
//     </dialog>
//
// (the controls may also stand inside a <controls> element).
class VzUIManager {
public:
    using DialogHook = std::function<void(const std::string& dialogName)>;

    // A control type of the factory: how to make the control from its layout
    // element, and what to do with the element once the common attributes are
    // applied (before its background is set).
    struct ControlType {
        std::function<std::shared_ptr<VzComponent>(const nlohmann::json& item)> create;
        std::function<void(VzComponent& control, const nlohmann::json& item)> finish;
    };

    // ---- roots
    static void InitUI(std::shared_ptr<platform::DisplayObjectContainer> uiRoot, int stagewidth, int stageheight,
                       std::shared_ptr<platform::DisplayObjectContainer> topui,
                       std::shared_ptr<platform::DisplayObjectContainer> overui);
    static const std::shared_ptr<platform::DisplayObjectContainer>& UIRoot();
    static const std::shared_ptr<platform::DisplayObjectContainer>& TopUIRoot();
    static const std::shared_ptr<platform::DisplayObjectContainer>& OverUI();
    static bool isUIRoot(const platform::DisplayObjectContainer* c);
    static int UIStageWidth;
    static int UIStageHeight;

    // ---- building
    // Builds the dialog of the layout `name` into clonecon (a new plain
    // VzDialog when none) and registers it. Without a layout object it logs
    // and returns nullptr, registering nothing.
    static std::shared_ptr<VzDialog> createdialog(const std::string& name, std::shared_ptr<VzDialog> clonecon = nullptr,
                                                  const std::optional<std::string>& isluaXml = std::nullopt,
                                                  const std::optional<VzForceFont>& forceFont = std::nullopt,
                                                  bool createTab = false);
    // Builds one control and its children. A control whose class refuses its
    // attributes (a tab index given twice, say) is logged and left out with
    // what it was building; its siblings are still built. nullptr when left out.
    static std::shared_ptr<VzComponent> createComponent(VzDialog& dialog, VzComponent* parent, const LayoutNode& obj,
                                                        bool isCreateTab, const std::optional<VzForceFont>& forceFont);
    // Adds or replaces a control type (the kit's other controls register theirs).
    static void registerControlType(const std::string& type, ControlType kind);
    static bool hasControlType(const std::string& type);

    // ---- layouts
    // The layout object of an XML layout text; markup that does not parse
    // gives a log line and the part read before the fault. nullopt without a
    // dialog element.
    static std::optional<nlohmann::json> layoutFromXml(std::string_view xml, const std::string& source = "layout");

    // ---- registry
    static std::shared_ptr<VzDialog> creategetmeDialog(const std::string& strFileName);
    static bool removegetmeDialog(const std::string& strFileName);
    // Registers a dialog built in code (no layout) under its dialog name, so the
    // server's script commands reach it like any other; closing unregisters it.
    static void registerBuiltDialog(const std::shared_ptr<VzDialog>& dialog);
    static std::vector<std::string> registeredNames();

    // ---- hooks
    static void openDialogFun(const std::string& d_name);
    static void closeDialogFun(const std::string& d_name);
    static std::vector<DialogHook> handleLst;
    static std::vector<DialogHook> closehandleLst;

    // ---- attribute conversions (texts or numbers)
    static int getIntFromXmlString(const nlohmann::json& v);
    static bool getBoolFromXmlString(const nlohmann::json& v);
    static std::array<int, 4> getRectFromXmlString(const nlohmann::json& v);
    static std::string getStringFromXml(const nlohmann::json& v);
    // A layout item's attribute: nullptr when absent; as a whole number (0 when
    // absent); as text ("" when absent). Control types read their own with these.
    static const nlohmann::json* layoutAttr(const nlohmann::json& item, const char* name);
    static int layoutInt(const nlohmann::json& item, const char* name);
    static std::string layoutText(const nlohmann::json& item, const char* name);

    // ---- clock drift
    static int64_t m_nCt;

    // Forgets roots, registry, hooks and the timer (tests).
    static void reset();

private:
    static std::shared_ptr<VzComponent> buildComponent(VzDialog& dialog, VzComponent* parent, const LayoutNode& obj,
                                                       bool isCreateTab, const std::optional<VzForceFont>& forceFont);

    static HashMap<std::shared_ptr<VzDialog>>& registry();
};

} // namespace client
