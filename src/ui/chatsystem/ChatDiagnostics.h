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
// The dress and weapon picture ids the test players draw from (the sample
// set has a pack for each).
inline constexpr int kTestPlayerDresses[] = {
    30001, 30002, 31000, 31001, 31004, 31005, 31006, 31007, 31010, 31011, 31012, 31013,
    31014, 31015, 31016, 31017, 31018, 31019, 31020, 31021, 31022, 31023, 31024, 31025,
    31026, 31027, 31028, 31029, 31030, 31031, 31032, 31033, 170001, 170002, 170011, 170012};
inline constexpr int kTestPlayerWeapons[] = {
    179,   20001, 21001, 21002, 21004, 21005, 21006, 21007, 21008, 21009, 21010, 21011,
    21012, 21013, 21014, 21015, 21016, 21017, 21018, 21019, 21020, 21021, 21022, 22001,
    22003, 22005, 22006, 22007, 22008, 22009, 22010, 22011, 22012, 22013, 22014, 22015,
    22016, 22017, 22018, 23001, 23004, 23005, 23006, 23007, 23008, 23009, 23010, 23011,
    23012, 23013, 23014, 23015, 23016, 23017, 23018, 170003, 170013};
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
