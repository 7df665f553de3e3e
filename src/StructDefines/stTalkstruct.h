#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace client {

// What an NPC says now and then: its lines (the text split at "#") and how
// often, in ms.
struct stTalkstruct {
    int id = 0;
    int interval = 0;
    std::string talking;
    std::vector<std::string> lines;

    stTalkstruct() = default;
    stTalkstruct(int id_, int interval_, std::string text) : id(id_), interval(interval_), talking(std::move(text)) {
        std::string_view t = talking;
        size_t start = 0;
        while (true) {
            size_t end = t.find('#', start);
            lines.emplace_back(t.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
};

} // namespace client
