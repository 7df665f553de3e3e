#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace client {
class VzDialog;
}

namespace client::hud {

// The dialogs of other features that the HUD opens, closes and hands data
// to, always by name: the dialog class registered with the script channel
// (LuaScript::registerDialog) or a dialog of that name already built. A
// feature without a dialog here has neither; the HUD then keeps its own
// record of it and hands nothing over. A dialog plugs in by registering its
// maker and the calls it takes: the HUD stays as it is.
using Fields = std::vector<std::string>;

// The built dialog of that name, or none.
std::shared_ptr<VzDialog> liveDialog(const std::string& name);
// The built dialog, or one made by its registered class; none when the
// feature has no dialog here.
std::shared_ptr<VzDialog> makeDialog(const std::string& name);
// Made and shown; false when the feature has no dialog here.
bool showDialog(const std::string& name);
// Shown as showDialog does; a feature with no dialog here shows its stand-in
// (the box saying the feature is not open yet). False when neither opens.
bool openDialog(const std::string& name);
// Closes the built dialog of that name; false when there is none.
bool closeDialog(const std::string& name);

// A call of the HUD on another feature's dialog, "dialog.operation" with its
// arguments. The handler registered for it runs; without one nothing
// happens and the result is false.
using Call = std::function<void(const Fields&)>;
void registerCall(const std::string& what, Call fn);
bool callDialog(const std::string& what, const Fields& args);
// A question of the HUD to another feature, "dialog.question" with its
// arguments; false when no feature answers it.
using Query = std::function<bool(const Fields&)>;
void registerQuery(const std::string& what, Query fn);
bool askDialog(const std::string& what, const Fields& args);
// Forgets the calls and the questions.
void resetCalls();

} // namespace client::hud
