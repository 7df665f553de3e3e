// The sample set's effect document and packs agree: every frame of every
// phase the document gives has its picture under the name the effect asks for.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "magicsystem/MagicManager.h"
#include "platform/Clock.h"

using namespace client;

// Reads each table of the sample document and loads, from the real packs, each picture its rows
// promise. The effects are not cast: setting type and frame by hand is enough to make them name
// their pictures.
TEST(SampleEffects, EveryPhaseOfTheDocumentHasItsPictures) {
    platform::ManualClock clock;
    clock.set(1000);
    StageEngine::create(clock);
    const std::filesystem::path src = CLIENT_TEST_SOURCE_DIR;
    const auto user = std::filesystem::temp_directory_path() / "sample_effects_test_user";
    AssetManager::Services s;
    s.clock = &clock;
    s.applicationDir = src;
    s.userStorageDir = user;
    auto& assets = AssetManager::create(s);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((src / "assets/config/magicinfo.xml").c_str()));
    MagicManager::loadMagicInfo(&doc);
    ASSERT_FALSE(MagicManager::m_MagicBombInfoXml.empty());

    // Row names look like id_1001; dropping the first three characters leaves the number 1001.
    auto idOf = [](const std::string& name) { return std::stoi(name.substr(3)); };
    // An ASSERT in here leaves this lambda and not the test, so one bad row is reported and the
    // rows after it are still checked. A count of 0 frames is a failure, so phases that may be
    // missing have to be tested for by the caller.
    auto expectFrames = [&](stMagicInfo& e, int type, int frames, const std::string& what) {
        e.nType = type;
        ASSERT_GT(frames, 0) << what;
        for (int f = 0; f < frames; ++f) {
            // The index starts at 0, and upperPicture adds one for the name.
            e.nCurrFrame = f;
            auto name = e.upperPicture();
            ASSERT_TRUE(name) << what;
            EXPECT_TRUE(assets.loadSyncTexture(name->packPath(), name->atlas, name->texture, true))
                << what << ": " << name->atlas << " " << name->texture;
        }
    };
    stMagicInfo e;
    size_t checked = 0;
    for (auto& [name, row] : MagicManager::m_MagicFlyInfoXml) {
        e.Init(idOf(name));
        expectFrames(e, stMagicInfo::TYPE_FLY, MagicManager::whole(&row, "frame"), "flight " + name);
        ++checked;
    }
    for (auto& [name, row] : MagicManager::m_MagicBombInfoXml) {
        e.Init(idOf(name));
        expectFrames(e, stMagicInfo::TYPE_BOMB, MagicManager::whole(&row, "frame"), "explosion " + name);
        ++checked;
    }
    for (auto& [name, row] : MagicManager::m_MagicGroundInfoXml) {
        e.Init(idOf(name));
        // The start and end phases are optional and skipped at 0 frames, while the lasting phase
        // must have some. The hold phase is left out because it asks for no picture of its own.
        if (MagicManager::whole(&row, "sframe") > 0)
            expectFrames(e, stMagicInfo::TYPE_GROUND_START, MagicManager::whole(&row, "sframe"), "start " + name);
        expectFrames(e, stMagicInfo::TYPE_GROUND_LAST, MagicManager::whole(&row, "frame"), "ground " + name);
        if (MagicManager::whole(&row, "eframe") > 0)
            expectFrames(e, stMagicInfo::TYPE_GROUND_END, MagicManager::whole(&row, "eframe"), "end " + name);
        ++checked;
    }
    for (auto& [name, row] : MagicManager::m_MagicLockInfoXml) {
        e.Init(idOf(name));
        expectFrames(e, stMagicInfo::TYPE_LOCK, MagicManager::whole(&row, "frame"), "beam " + name);
        ++checked;
    }
    // Lasting effects as creatures ask for them: players "last_<d><NN>", monsters "last_<d><NNN>".
    for (auto& [name, row] : MagicManager::m_MagicLastInfoXml) {
        const std::string id = name.substr(3);
        // These names are built here and not by an effect, so f counts pictures from 1. Frame 7 is
        // looked up as last_007 and as last_0007.
        for (int f = 1; f <= MagicManager::whole(&row, "frame"); ++f)
            for (const char* form : {"last_0%02d", "last_0%03d"}) {
                char tex[32];
                std::snprintf(tex, sizeof tex, form, f);
                EXPECT_TRUE(assets.loadSyncTexture("magic/magic_" + id + ".vmpk", "magic_" + id + "_last_0", tex, true))
                    << name << " " << tex;
            }
        ++checked;
    }
    // Loops over empty tables would pass without checking anything; this and the checks below
    // prevent that.
    EXPECT_GE(checked, 4u) << "a flight, an explosion, a ground and a lasting effect at least";
    EXPECT_FALSE(MagicManager::m_MagicFlyInfoXml.empty());
    EXPECT_FALSE(MagicManager::m_MagicGroundInfoXml.empty());
    EXPECT_FALSE(MagicManager::m_MagicLastInfoXml.empty());

    // The services hold a pointer to the local clock, so they are reset before the test returns
    // and the clock goes away.
    MagicManager::reset();
    AssetManager::reset();
    StageEngine::reset();
    std::filesystem::remove_all(user);
}
