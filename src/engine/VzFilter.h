#pragma once
#include <vector>

#include "platform/display/TextFormat.h"

namespace client {

// The ready-made text filters of labels, captions and notices. Each is drawn
// together with its text into the text's texture.
class VzFilter {
public:
    using Filter = platform::TextFilter;

    // The standard dark outline of label and text-field texts.
    static const Filter nameNativeFilter;
    // Captions of the buttons that features dress by hand.
    static const std::vector<Filter> showBtnFilterArr;
    // Captions of every button without a list of its own.
    static const std::vector<Filter> VzbuttonFilterARR;
    // The treasure carrier's countdown above a player.
    static const Filter ExploitNativeFilter;
};

} // namespace client
