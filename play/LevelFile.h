#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

// One level as the designer wrote it (content/levels/README.md describes the file): the
// track as a chain of pieces, and everything else placed by distance along that track.
// Distances are in units of track length, counted from the start of the first piece.

struct TrackPieceDesign {
    enum class Kind { Straight, Turn, Hill, Drop, Climb, Loop };
    enum class Side { Left, Right };

    Kind kind = Kind::Straight;
    float length = 0.0f;      // straight, hill, drop, climb: ground distance covered
    float height = 0.0f;      // hill: of its crest; drop and climb: of the change
    float angle = 0.0f;       // turn: degrees turned
    float radius = 0.0f;      // turn, loop
    float bank = 0.0f;        // turn: degrees leant into the turn at its middle
    Side side = Side::Right;  // turn: which way it turns; loop: which way its exit is shifted
};

// A stretch of track: excitement and fear zones, obstacle volumes, the final destination.
struct TrackStretch {
    float at = 0.0f;
    float length = 0.0f;
    std::string path;  // where the file has it, "fear[2]", for messages
};

// Something beside or above the track, at a distance along it: `side` is how far to the
// right of the rails (negative: left), `height` how far above them.
struct TracksidePlace {
    float at = 0.0f;
    float side = 0.0f;
    float height = 0.0f;
    std::string path;  // where the file has it, "hurdles[1]", for messages
};

struct SolidDesign {
    TracksidePlace place;
    glm::vec3 size{1.0f};
};

// A piece of scenery with a solid box the size of it.
struct PropDesign : SolidDesign {
    std::string name;
};

// A park visitor; the names are those of the visitors' animation families
// (stand "Cheering", initial "Standing", alert "Run_Away" ...).
struct VisitorDesign {
    std::string name;
    TracksidePlace place;
    std::string initial = "Standing";
    std::string alert = "None";
    std::string stand = "Talking_1";
    std::string walk = "Walk";
    std::string run = "RunNormal";
};

struct LevelFile {
    // Which sky the level gets: the scene's own, or one of the level manager's two.
    enum class Sky { Scene, First, Second };

    std::string fileName;  // as given to the loader, for messages
    std::string title;
    float time = 100.0f;  // seconds
    Sky sky = Sky::Scene;
    float minSpeed = 0.0f;  // the speed slider's range
    float maxSpeed = 20.0f;
    float driveForce = 30.0f;
    float brakeForce = 40.0f;

    std::vector<TrackPieceDesign> track;
    float trackLength = 0.0f;  // measured on the laid-out pieces by the loader

    std::vector<TrackStretch> excitement;
    std::vector<TrackStretch> fear;
    std::vector<TracksidePlace> stars;
    std::vector<TrackStretch> obstacleVolumes;
    std::vector<SolidDesign> obstacleSolids;
    std::vector<SolidDesign> hurdles;
    std::vector<float> waypoints;
    std::vector<float> gates;
    std::vector<float> tips;
    TrackStretch destination;
    std::vector<VisitorDesign> visitors;
    std::vector<PropDesign> props;

    // Fear zones, obstacles and hurdles: the things that cost points or end the ride.
    int HazardCount() const {
        return static_cast<int>(fear.size() + obstacleVolumes.size() + obstacleSolids.size() + hurdles.size());
    }
};

// What came of reading a level file: the level, or one message naming the file, the
// place in it (`track[3].radius`) and the fault.
struct LevelLoadResult {
    std::optional<LevelFile> level;
    std::string error;

    bool ok() const { return level.has_value(); }
};

// Where level `levelNo` (1..30, ten per mission mode) lies in the game's level folder:
// "mode2/level03.json" for 13.
std::string LevelFileName(int levelNo);

// Never throws: every fault of the file (unreadable, bad JSON, a field missing, of the
// wrong type, out of range or unknown, a placement past the track's end, track geometry
// outside the cart's envelope) comes back as the one error message, which is also logged.
LevelLoadResult ReadLevelText(std::string_view text, std::string fileName);
LevelLoadResult ReadLevelFile(const std::filesystem::path& path);
