#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// The subsystems the shell calls that are not built yet answer through small
// stand-ins with the real names; each stand-in notes here what it was asked
// ("MallAllDatas.onGetAllMall"), so a test of the shell can see the calls in
// their order. The real subsystems replace the stand-ins and write nothing here.
class StandInCalls {
public:
    static void note(std::string call) { log().push_back(std::move(call)); }
    static const std::vector<std::string>& all() { return log(); }
    static size_t count(std::string_view call) {
        return size_t(std::count(log().begin(), log().end(), call));
    }
    // Position of the first such call, or -1.
    static int indexOf(std::string_view call) {
        auto it = std::find(log().begin(), log().end(), call);
        return it == log().end() ? -1 : int(it - log().begin());
    }
    static void clear() { log().clear(); }

private:
    static std::vector<std::string>& log() {
        static std::vector<std::string> calls;
        return calls;
    }
};

} // namespace client
