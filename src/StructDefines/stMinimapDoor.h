#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace client {

// A door drawn on the minimap: a name and a cell.
struct stMinimapDoor {
    std::string name;
    int x = 0;
    int y = 0;

    // From "name#x#y"; nullopt when the text has fewer than three fields or
    // the cell is not two whole numbers.
    static std::optional<stMinimapDoor> fromText(std::string_view text) {
        const size_t a = text.find('#');
        if (a == std::string_view::npos) return std::nullopt;
        const size_t b = text.find('#', a + 1);
        if (b == std::string_view::npos) return std::nullopt;
        stMinimapDoor d;
        d.name = std::string(text.substr(0, a));
        if (!readInt(text.substr(a + 1, b - a - 1), d.x)) return std::nullopt;
        std::string_view ys = text.substr(b + 1);
        ys = ys.substr(0, ys.find('#'));
        if (!readInt(ys, d.y)) return std::nullopt;
        return d;
    }

private:
    static bool readInt(std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
};

} // namespace client
