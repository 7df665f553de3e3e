#pragma once
#include <array>

namespace client {

class stUserSettingsEndecoder;

// The settings dialog's class. Its item lists are fixed in the client and
// read by the automatic potions whether or not the dialog was ever built;
// the dialog itself comes with the settings screen.
class auxiliaryDialog {
public:
    static constexpr std::array<int, 3> m_hparr{3, 11, 16};
    static constexpr std::array<int, 3> m_hppackarr{4, 12, 17};
    static constexpr std::array<int, 3> m_mparr{3, 11, 16};
    static constexpr std::array<int, 3> m_mppackarr{4, 12, 17};
    static constexpr std::array<int, 2> m_hcarr{41, 42};

    // A new character: writes the defaults into the current settings, sends
    // them, then sends the team join mode that follows from them.
    static void DefaultSettings();
    // Shows the settings (the dialog, when it exists) and applies the frame rate.
    static void LoadSettings(const stUserSettingsEndecoder& settings);
};

} // namespace client
