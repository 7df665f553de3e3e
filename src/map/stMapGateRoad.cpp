/*
 * Searches the gate list for ways from one map to another. Chains grow one gate per pass from the
 * source map until a pass adds nothing, and those that end elsewhere are then emptied. The pairs
 * already used anywhere in the list are shared state between the chains: they keep the search
 * finite and let the earlier chain claim a crossing first.
 */
#include "map/stMapGateRoad.h"

namespace client {

namespace {

bool listHoldsPair(const stMapGateRoad::List& chains, int src, int dst) {
    for (const auto& chain : chains)
        for (const auto& g : chain->mapgatelist)
            if (g->srcmapid == src && g->dstmapid == dst) return true;
    return false;
}

} // namespace

void stMapGateRoad::findChains(const std::vector<std::shared_ptr<stMapGate>>& gates, int srcMap, int dstMap,
                               List& chains) {
    bool grew = false;
    // An empty list is seeded with one chain per map directly reachable from srcMap. A list that
    // already has chains is grown further as it stands, and srcMap is not consulted.
    if (chains.empty()) {
        for (const auto& g : gates) {
            if (g->srcmapid != srcMap || listHoldsPair(chains, g->srcmapid, g->dstmapid)) continue;
            auto chain = std::make_shared<stMapGateRoad>();
            chain->mapgatelist.push_back(g);
            chains.push_back(chain);
            grew = true;
        }
    } else {
        grew = true;
    }
    while (grew) {
        grew = false;
        // Chains added during this pass wait for the next one, which keeps the growth breadth
        // first.
        const size_t present = chains.size();
        for (size_t i = 0; i < present; ++i) {
            // A copy of the pointer, because the push_back on chains below may move the list's
            // storage.
            const std::shared_ptr<stMapGateRoad> chain = chains[i];
            if (chain->mapgatelist.empty()) continue;
            const int at = chain->mapgatelist.back()->dstmapid;
            if (at == dstMap) continue;
            // The first fitting gate extends the chain itself, so further branches need the chain
            // as it was before. From [1-2] with gates 2-3 and 2-4, the chain becomes [1-2, 2-3]
            // and a new one [1-2, 2-4] is added.
            const std::vector<std::shared_ptr<stMapGate>> base = chain->mapgatelist;
            bool first = true;
            for (const auto& g : gates) {
                if (g->srcmapid != at) continue;
                bool back = false;
                for (const auto& own : base)
                    if (own->srcmapid == g->dstmapid) back = true;
                if (back || listHoldsPair(chains, g->srcmapid, g->dstmapid)) continue;
                if (first) {
                    chain->mapgatelist.push_back(g);
                    first = false;
                } else {
                    auto more = std::make_shared<stMapGateRoad>();
                    more->mapgatelist = base;
                    more->mapgatelist.push_back(g);
                    chains.push_back(more);
                }
                grew = true;
            }
        }
    }
    for (const auto& chain : chains)
        if (!chain->mapgatelist.empty() && chain->mapgatelist.back()->dstmapid != dstMap) chain->mapgatelist.clear();
}

std::shared_ptr<stMapGateRoad> stMapGateRoad::shortest(const List& chains) {
    std::shared_ptr<stMapGateRoad> best;
    // Emptied chains are skipped, and the strict comparison keeps the earlier of two equal
    // lengths.
    for (const auto& chain : chains)
        if (!chain->mapgatelist.empty() && (!best || chain->mapgatelist.size() < best->mapgatelist.size())) best = chain;
    return best;
}

} // namespace client
