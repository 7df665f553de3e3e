// What every desktop demo starts with: the system folders (with a storage
// folder of the demo's own), the stage engine started and run each frame, the
// asset manager reading from them, and the map music off; and the sample
// set's table containers.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

struct DesktopDemo {
    StageEngine& engine;
    AssetManager& assets;
    SystemUtil& util;
};

// platformFolder: where the demo's texture packs lie; empty for the system's
// own platform folder. The kit's demos take "assets", whose textures folder
// holds their packs too. Until the demo sets its own frame handler, each
// frame runs the engine's frame and its stage timers.
inline DesktopDemo startDesktopDemo(platform::Runtime& rt, const std::string& name, const std::string& platformFolder = {}) {
    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = rt.folders();
    config.folders.storage = rt.folders().storage / name;
    SystemUtil::create(config);
    StageEngine& engine = StageEngine::create(rt.clock(), rt.stage().frameRate());
    engine.start();
    rt.nativeFrameHandler = [&engine] {
        engine.beginFrame();
        engine.runStageTimers();
    };
    auto services = AssetManager::Services::fromSystem(SystemUtil::getme(), rt.clock());
    if (!platformFolder.empty()) services.platformFolder = platformFolder;
    AssetManager& assets = AssetManager::create(services);
    stUserSettingsEndecoder::settinginfo.boEfMusic(false);
    return {engine, assets, SystemUtil::getme()};
}

// Reads the sample set's container assets/config/<file> into the table
// manager under `name`; false (with a log line under `tag`) when it cannot.
inline bool loadDemoContainer(platform::Runtime& rt, const std::string& file, const char* name, const std::string& tag) {
    std::ifstream in(rt.folders().application / "assets" / "config" / file, std::ios::binary);
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!BdfManager::loadContainer(name, std::move(bytes), &error)) {
        platform::logWarn(tag, std::string(name) + ": " + error);
        return false;
    }
    return true;
}

} // namespace client
