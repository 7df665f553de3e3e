#pragma once

namespace client {

// The treasure points exchange (its dialog comes with the shop subsystem).
class treasure2dialog {
public:
    // As treasuredialog::checkOpen, with the exchange's refusal text and
    // "opendialog`ui_treasure2".
    static bool checkOpen();
};

} // namespace client
