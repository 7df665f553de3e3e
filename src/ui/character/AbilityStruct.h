#pragma once
#include <cstdint>
#include <string>

namespace client {

// One row of the character window's attribute list: its name (also its key),
// the stored value, a divisor for display (0: none) and its sort position.
struct AbilityStruct {
    std::string PropName;
    int32_t nValue = 0;
    int32_t sPercentum = 0;
    int32_t nIndex = 0;

    AbilityStruct() = default;
    AbilityStruct(std::string name, int32_t value, int32_t divisor = 0, int32_t index = 0)
        : PropName(std::move(name)), nValue(value), sPercentum(divisor), nIndex(index) {}

    void setPropValue(int32_t value, int32_t divisor = 0)
    {
        nValue = value;
        sPercentum = divisor;
    }
    // The value, or value / divisor in its shortest decimal text (5000 over
    // 10000 is "0.5", 300 over 100 is "3").
    std::string getPropValue() const { return sPercentum == 0 ? std::to_string(nValue) : ratioText(nValue, sPercentum); }

    // num / den as the shortest decimal text of at most `maxDecimals` places,
    // the last one rounded half away from zero. Worked in integers, so a rate
    // of 2900 in ten-thousandths is "29", never "28.999..." cut to 28.
    static std::string ratioText(int64_t num, int64_t den, int maxDecimals = 6);
};

} // namespace client
