#pragma once
#include <memory>
#include <string>

namespace client {

class VzDialog;

// The dialog shown in place of a feature dialog that this client does not
// have yet: a small box with the dialog's name, centred, closed by a tap on
// the modal cover like any dialog that allows it. Opening one logs which
// dialog was asked for.
class FeatureStandIn {
public:
    // Builds (or finds) the stand-in registered under `name` and shows it.
    static std::shared_ptr<VzDialog> open(const std::string& name);
    // The stand-in of that name when one is registered.
    static std::shared_ptr<VzDialog> find(const std::string& name);
    // Whether the dialog is a stand-in made here (not a feature's own dialog).
    static bool isStandIn(const VzDialog& dialog);
    static constexpr const char* kTag = "FeatureStandIn";
};

} // namespace client
