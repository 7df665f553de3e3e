#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"

namespace client {

// The guild notice editor, opened above the guild window by officers. A save
// goes out at once and the editor stays open until the server confirms it.
class GuildEditDialog : public VzDialog {
public:
    static constexpr int WORD_LIMIT = 300;
    static constexpr int EDIT = 4, BTN_CANCEL = 5, BTN_SAVE = 6;
    static inline std::shared_ptr<GuildEditDialog> instance;
    static GuildEditDialog& getme();
    static void registerMaker();

    // Sends the typed notice. A notice that does not fit the message's
    // 512-byte field (300 Chinese characters take 600) is refused with a
    // notice, and nothing is sent or cached.
    void save();
    // Closes the editor and puts the cover back for the guild window beneath.
    void closeThis();
    void onClose() override { closeThis(); }

private:
    void LoadokInit() override;
};

} // namespace client
