#pragma once
#include <cstdint>

namespace client::platform {

// Key codes of KeyboardEvent: the runtime's own numbering (letters and digits
// are their upper-case ASCII codes).
namespace Key {
inline constexpr uint32_t Backspace = 8;
inline constexpr uint32_t Tab = 9;
inline constexpr uint32_t Enter = 13;
inline constexpr uint32_t Shift = 16;
inline constexpr uint32_t Control = 17;
inline constexpr uint32_t Alt = 18;
inline constexpr uint32_t Escape = 27;
inline constexpr uint32_t Space = 32;
inline constexpr uint32_t PageUp = 33;
inline constexpr uint32_t PageDown = 34;
inline constexpr uint32_t End = 35;
inline constexpr uint32_t Home = 36;
inline constexpr uint32_t Left = 37;
inline constexpr uint32_t Up = 38;
inline constexpr uint32_t Right = 39;
inline constexpr uint32_t Down = 40;
inline constexpr uint32_t Delete = 46;
inline constexpr uint32_t Digit0 = 48; // Digit0 + n for 0..9
inline constexpr uint32_t A = 65;      // A + n for the letters
inline constexpr uint32_t B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74, K = 75, L = 76,
                          M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84, U = 85, V = 86, W = 87,
                          X = 88, Y = 89, Z = 90;
inline constexpr uint32_t F1 = 112; // F1 + n - 1 up to F12
inline constexpr uint32_t Menu = 16777234;
inline constexpr uint32_t Back = 16777238; // the phone's back key
inline constexpr uint32_t Search = 16777247;
} // namespace Key

} // namespace client::platform
