// What every desktop demo over the map starts with: the system folders (with a
// storage folder of the demo's own), the stage engine started, the asset
// manager reading from them, and the map music off.
#pragma once

#include <string>

#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/Runtime.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

struct DesktopDemo {
    StageEngine& engine;
    AssetManager& assets;
    SystemUtil& util;
};

inline DesktopDemo startDesktopDemo(platform::Runtime& rt, const std::string& name) {
    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = rt.folders();
    config.folders.storage = rt.folders().storage / name;
    SystemUtil::create(config);
    StageEngine& engine = StageEngine::create(rt.clock(), rt.stage().frameRate());
    engine.start();
    AssetManager& assets = AssetManager::create(AssetManager::Services::fromSystem(SystemUtil::getme(), rt.clock()));
    stUserSettingsEndecoder::settinginfo.boEfMusic(false);
    return {engine, assets, SystemUtil::getme()};
}

} // namespace client
