#pragma once
#include <memory>

#include "platform/ProgrammaticTextEntry.h"

namespace client::platform {

// Makes headless text entries that share one focus, as the entries of one
// window do. Tests reach the entries through focusedEntry() or keep the
// pointers the edit fields hold.
class ProgrammaticTextEntryFactory final : public TextEntryFactory {
public:
    std::unique_ptr<TextEntry> create() override {
        return std::make_unique<ProgrammaticTextEntry>(group_);
    }
    ProgrammaticTextEntry* focusedEntry() const { return group_->focused; }

private:
    std::shared_ptr<ProgrammaticTextEntry::FocusGroup> group_ = std::make_shared<ProgrammaticTextEntry::FocusGroup>();
};

} // namespace client::platform
