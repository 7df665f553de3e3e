#include "ui/zqh/kf_zqhdialog.h"

#include <charconv>

#include "component/VzDialog.h"
#include "ui/FeatureStandIn.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

int fieldInt(const std::vector<std::string>& f, size_t i)
{
    int v = 0;
    if (i < f.size()) std::from_chars(f[i].data(), f[i].data() + f[i].size(), v);
    return v;
}

} // namespace

void kf_zqhdialog::setMatching(const std::vector<std::string>& res)
{
    const int state = fieldInt(res, 1);
    const int type = fieldInt(res, state == MATCHING_OVER ? 3 : 2);
    const bool matching = state == MATCHING_ON;
    if (type == MATCH_PERSON) s_bPIsMatching = matching;
    else if (type == MATCH_TEAM) s_bTIsMatching = matching;
    // The window's buttons, the matching overlay and the confirmation of a
    // found match belong to the window.
    hud::callDialog("kf_zqhdialog.setMatching", res);
}

void kf_zqhdialog::registerMaker()
{
    LuaScript::registerDialog("kf_zqhdialog", [] { return FeatureStandIn::open("kf_zqhdialog"); });
}

} // namespace client
