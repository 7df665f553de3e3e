// Two quick taps on any button of any dialog ask the server once: every
// visible, enabled button of every registered dialog is tapped twice through
// the stage, 100 ms apart on the manual clock, and no request (a script call,
// any other message, a click record) that the first tap sent goes out again
// with the same bytes after the second.
#include "EveryDialogFixture.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "component/VzTabButton.h"

namespace kit {
namespace {

// Buttons that may ask again at once: what they ask for changes nothing on
// the server, and a player taps them to look (dialog, button key, reason).
struct Free {
    const char* dialog;
    const char* button;
    const char* reason;
};
const Free kMayRepeat[] = {
    {"newfriendsDialog", "#1/5", "the friends tab: asks for the list it shows"},
    {"newfriendsDialog", "#1/7", "the enemies tab: asks for the list it shows"},
    {"newfriendsDialog", "#1/8", "the blacklist tab: asks for the list it shows"},
    {"bag", "33", "sorting: a second sort of a sorted bag changes nothing"},
    {"warehouseDialog", "10", "sorting: a second sort of a sorted warehouse changes nothing"},
    // The body's points: a tap selects the point and asks for its figures.
    {"PracticeBodyDialog", "#1/20/100", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/101", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/102", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/103", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/104", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/105", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/106", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/107", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/108", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/109", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/116", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/117", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/118", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/119", "selects a point (asks for its figures)"},
    // The game master's panel is a staff tool: each tap is one command the
    // master means, and repeating one (more gold, another level) is its use.
    {"GMDialog", "#1/61", "staff command"},
    {"GMDialog", "#1/68", "staff command"},
    {"GMDialog", "#1/75", "staff command"},
    {"GMDialog", "#1/82", "staff command"},
    {"GMDialog", "#1/103", "staff command"},
    {"GMDialog", "#1/105", "staff command"},
    {"GMDialog", "#1/107", "staff command"},
    {"GMDialog", "#1/113", "staff command"},
    {"GMDialog", "#1/120", "staff command"},
    {"GMDialog", "#4", "staff command line"},
};

// Known failures, gate pending: buttons that still ask twice until the
// one-tap gate reaches them. The list empties as the gate lands; a row whose
// button no longer asks twice is named in the output.
struct Known {
    const char* dialog;
    const char* button;
};
const Known kGatePending[] = {
    {"", ""}, // none left: every gated button asks once
};

bool listed(const std::string& dialog, const std::string& button) {
    for (const Free& f : kMayRepeat)
        if (dialog == f.dialog && button == f.button) return true;
    return false;
}
bool pending(const std::string& dialog, const std::string& button) {
    for (const Known& k : kGatePending)
        if (dialog == k.dialog && button == k.button) return true;
    return false;
}

class DoubleTapSweep : public EveryDialogTest {
protected:
    // The buttons of a dialog a player can tap now, by key.
    std::vector<std::pair<std::string, std::shared_ptr<VzButton>>> buttons(VzDialog& d) {
        std::vector<std::pair<std::string, std::shared_ptr<VzButton>>> out;
        walk(d, [&](const std::shared_ptr<platform::DisplayObject>& o, const std::string& key) {
            auto b = std::dynamic_pointer_cast<VzButton>(o);
            if (b && b->enabled() && !b->isSelected() && shown(b.get()) && reachable(b.get())) out.emplace_back(key, b);
        });
        return out;
    }
    static std::string describe(const Sent& s) {
        if (s.number == 2330) return "call \"" + s.callText() + "\"";
        std::ostringstream o;
        o << "message " << s.number << " (" << s.bytes.size() << " bytes)";
        return o.str();
    }
};

TEST_F(DoubleTapSweep, NoButtonOfAnyDialogAsksTwiceForTwoQuickTaps) {
    std::vector<std::string> faults, stillPending;
    std::set<std::string> pendingSeen;
    int dialogs = 0, tapped = 0;
    for (const std::string& name : dialogNames()) {
        auto d = open(name);
        if (!d || !shown(d.get())) continue;
        ++dialogs;
        // The close button last: it ends the dialog.
        std::vector<std::string> keys;
        std::string closeKey;
        for (const auto& [key, b] : buttons(*d)) {
            if (b == d->getCloseBtn()) closeKey = key;
            else keys.push_back(key);
        }
        if (!closeKey.empty()) keys.push_back(closeKey);
        for (const std::string& key : keys) {
            if (!d || !shown(d.get())) {
                closeAllBut(nullptr);
                d = open(name);
                if (!d || !shown(d.get())) break;
            }
            auto bs = buttons(*d);
            auto it = std::find_if(bs.begin(), bs.end(), [&](const auto& p) { return p.first == key; });
            if (it == bs.end()) continue; // gone after an earlier tap
            auto b = it->second;
            const auto box = b->getBounds(nullptr);
            const platform::Point at{box.x + box.width / 2, box.y + box.height / 2};
            auto* hit = rt->stage().hitTest(at);
            if (!hit || !hit->isInside(b.get())) continue; // covered: a player's tap lands elsewhere
            ++tapped;
            const std::string caption = b->text();
            const size_t before = sent.size();
            tap(at.x, at.y);
            frame(50);
            frame(50);
            const size_t between = sent.size();
            tap(at.x, at.y);
            for (int i = 0; i < 3; ++i) frame();
            std::vector<std::string> again;
            for (size_t i = between; i < sent.size(); ++i)
                for (size_t j = before; j < between; ++j)
                    if (sent[i].number == sent[j].number && sent[i].bytes == sent[j].bytes) {
                        again.push_back(describe(sent[i]));
                        break;
                    }
            const bool tab = std::dynamic_pointer_cast<VzTabButton>(b) != nullptr;
            if (!again.empty() && !tab && !listed(name, key)) {
                std::string line = name + " " + key + (caption.empty() ? "" : " \"" + caption + "\"") + ":";
                for (const auto& a : again) line += " " + a;
                if (pending(name, key)) {
                    pendingSeen.insert(name + " " + key);
                    stillPending.push_back(line);
                } else {
                    faults.push_back(line);
                }
            }
            // Whatever the taps opened goes; the dialog stays for its next button.
            if (d && shown(d.get())) closeAllBut(d.get());
        }
        closeAllBut(nullptr);
        d.reset();
    }
    std::string report;
    for (const auto& f : faults) report += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " buttons asked twice for two taps 100 ms apart:" << report;
    std::string known;
    for (const auto& f : stillPending) known += "\n  " + f;
    if (!known.empty()) std::cout << "[ gate pending ] " << stillPending.size() << " known:" << known << "\n";
    for (const Known& k : kGatePending)
        if (*k.dialog && !pendingSeen.count(std::string(k.dialog) + " " + k.button))
            std::cout << "[ gate pending ] no longer asks twice (the row can go): " << k.dialog << " " << k.button << "\n";
    std::cout << "[ sweep ] " << dialogs << " dialogs, " << tapped << " buttons tapped twice\n";
    EXPECT_GT(dialogs, 40) << "the registered dialogs were built and shown";
}

} // namespace
} // namespace kit
