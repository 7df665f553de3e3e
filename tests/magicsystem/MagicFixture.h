#pragma once
// The creature fixture (manual clock, map view, main player "1" on cell
// (20, 20)) with an effect document of the test's own and the creatures'
// draw positions at their cell centres.
#include <string>

#include "../creatures/CreatureFixture.h"
#include "magicsystem/MagicManager.h"

namespace magictest {

using namespace client;

class MagicFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        MagicManager::reset();
        MagicManager::random = [] { return 0.0; };
        mm().Clear();
        me->m_nDrawX = 20 * 56 + 28;
        me->m_nDrawY = 20 * 40 + 20;
    }
    void TearDown() override {
        MagicManager::reset();
        CreatureFixture::TearDown();
    }

    static MagicManager& mm() { return MagicManager::getme(); }

    // Loads "<magicinfo>" + body + "</magicinfo>".
    void document(const std::string& body) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(("<magicinfo>" + body + "</magicinfo>").c_str()));
        MagicManager::loadMagicInfo(&doc);
    }

    template <class T>
    std::shared_ptr<T> at(const std::string& id, int x, int y) {
        auto c = make<T>(id, x, y);
        c->m_nDrawX = float(x * 56 + 28);
        c->m_nDrawY = float(y * 40 + 20);
        return c;
    }

    // Advances the clock in 16 ms frames, updating the effects at each.
    void frames(int ms) {
        for (int t = 0; t < ms; t += 16) {
            advance(std::min(16, ms - t));
            mm().UpdateMagic(now());
        }
    }

    size_t countOf(int id) const {
        size_t n = 0;
        for (auto& e : mm().m_vMagicList)
            if (e->nMagicId == id && !e->finished()) ++n;
        return n;
    }
};

} // namespace magictest
