#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace client::chatcmd {

// "@testplayer": eleven by eleven stand-in players centred on the main
// player's cell, each in a random dress and weapon, given a random motion
// every second from a second on.
inline constexpr int kTestPlayerReach = 5;
inline constexpr int kTestPlayerBaseId = 100000;
void placeTestPlayers();
// The temp ids of the test players placed so far (registered or not).
const std::vector<std::string>& testPlayerIds();
// The motion a uniform draw r in [0, 1] gives a test player.
int testMotion(double r);
void resetTestPlayers();

// "@checkui": the report of the "ui_" atlases' pictures that no layout uses.
// atlases: atlas name to its picture names; layouts: the layout documents.
// Lines in the report's order: a layout whose atlas is not there, then each
// atlas's pictures left (atlases and pictures in name order).
std::vector<std::string> unusedPictureReport(std::map<std::string, std::vector<std::string>> atlases,
                                             const std::vector<std::shared_ptr<pugi::xml_document>>& layouts);
// Loads every atlas of the platform's textures folder and every layout of
// "assets/ui/", then writes the report as GB2312 to "uifiles.txt" in the
// per-installation folder; done (may be empty) follows with its lines.
void checkUi(std::function<void(const std::vector<std::string>&)> done = nullptr);
inline constexpr const char* kUiReportFile = "uifiles.txt";

} // namespace client::chatcmd
