/*
 * Turns an integer ratio into short decimal text: the whole part comes first, then a rounded
 * fraction, which is padded and trimmed.
 */
#include "ui/character/AbilityStruct.h"

#include <cstdlib>

namespace client {

std::string AbilityStruct::ratioText(int64_t num, int64_t den, int maxDecimals)
{
    if (den == 0) return std::to_string(num);
    const bool negative = (num < 0) != (den < 0) && num != 0;
    // Magnitudes in unsigned 64-bit: no overflow for any 32-bit inputs.
    uint64_t n = num < 0 ? uint64_t(0) - uint64_t(num) : uint64_t(num);
    const uint64_t d = den < 0 ? uint64_t(0) - uint64_t(den) : uint64_t(den);
    uint64_t scale = 1;
    for (int i = 0; i < maxDecimals; ++i) scale *= 10;
    // Rounded value in units of 10^-maxDecimals.
    const uint64_t whole = n / d;
    const uint64_t rem = n % d;
    uint64_t frac = (rem * scale + d / 2) / d; // rem < d <= 2^31, scale <= 10^6: fits
    uint64_t w = whole;
    // Rounding can fill a whole unit: 9999999 over 10000000 gives frac 1000000 at six places,
    // which carries into "1".
    if (frac >= scale) {
        ++w;
        frac -= scale;
    }
    std::string out = (negative && (w != 0 || frac != 0) ? "-" : "") + std::to_string(w);
    if (frac != 0) {
        std::string digits = std::to_string(frac);
        // Puts back the leading zeros of the fraction: 5 over 100 gives 50000, padded to 050000,
        // for "0.05".
        digits.insert(0, static_cast<size_t>(maxDecimals) - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    return out;
}

} // namespace client
