/*
 * Turns the JSON text of a level into a LevelFile, or into one message naming the file, the place
 * in it and the fault. ReadLevelFile loads the bytes and passes them to ReadLevelText, where
 * ParseLevel parses them and ReadLevel fills in the level. Fields are read first, then the track
 * is measured, then placements are checked, because that last step needs the measured length. The
 * readers share one Fault and return false once something is wrong, so their && chains stop there.
 */
#include "play/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <set>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "play/CharacterBehaviour.h"
#include "play/LevelTags.h"
#include "play/TrackLayout.h"

using nlohmann::json;

namespace {

// A level is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestFile = 1 << 20;
// Speeds the cart is kept to, in units per second.
constexpr float kTopSpeed = 35.0f;
// How far a solid thing must stay from the rails to clear the cart: beside them, or above.
constexpr float kSideClearance = 1.5f;
constexpr float kOverheadClearance = 2.5f;

// "%g" keeps six significant digits and drops trailing zeros, so 35.0 prints as "35" and 1.5 as
// "1.5".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const char* TypeName(const json& value) {
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "true or false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// The high end is always in; the low end is in unless lowOpen is set. {0.0, 360.0, true} takes 360
// but refuses 0.
struct Range {
    double low;
    double high;
    bool lowOpen = false;  // the low end itself is out
};
constexpr Range kPositive{0.0, 1e6, true};
// Unlike kPositive this lets zero through, so a thing may stand at the very start of the track.
constexpr Range kDistance{0.0, 1e6};

// The first fault found in a file; every check after it is skipped.
class Fault {
public:
    // Always returns false, so a reader can report and fail in one `return fault.Set(...)`. An
    // empty path, used for the file's top level, leaves the message without a prefix.
    bool Set(const std::string& path, const std::string& what) {
        if (!message_.empty()) return false;
        message_ = path.empty() ? what : path + ": " + what;
        return false;
    }
    bool any() const { return !message_.empty(); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Reads the fields of one JSON object, each under its path, and refuses those it was never
// asked for (a misspelt field would otherwise be dropped in silence).
class Fields {
public:
    // Keeps references to the object and the fault, so both must outlive this reader.
    Fields(const json& object, std::string path, Fault& fault)
        : object_(object), path_(std::move(path)), fault_(fault) {}

    const std::string& path() const { return path_; }
    // Under "speed" the key "min" becomes "speed.min"; at the top level, where the path is empty,
    // the key stands alone.
    std::string PathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // Notes the key as known even when it is absent, which is what RefuseUnknown relies on. The
    // pointer returned leads into the parsed document and is good only while that lives. Only a
    // missing required field sets a fault.
    const json* Find(std::string_view key, bool required) {
        known_.insert(std::string(key));
        const auto found = object_.find(key);
        if (found != object_.end()) return &*found;
        if (required) fault_.Set(PathOf(key), "is missing");
        return nullptr;
    }

    bool Read(std::string_view key, float& out, Range range, bool required = true) {
        const json* value = Find(key, required);
        // Null has two causes: an optional field left out, where `out` keeps the default the
        // caller put there and the read succeeds, or a required one missing, where Find has just
        // set the fault.
        if (!value) return !fault_.any();
        return ReadNumber(*value, PathOf(key), out, range, fault_);
    }

    bool Read(std::string_view key, std::string& out, bool required = true) {
        const json* value = Find(key, required);
        if (!value) return !fault_.any();
        if (!value->is_string())
            return fault_.Set(PathOf(key), std::string("must be a string (got ") + TypeName(*value) + ")");
        out = value->get<std::string>();
        return true;
    }

    // A string out of a fixed list of names.
    bool ReadName(std::string_view key, std::string& out, std::span<const std::string_view> names,
                  bool required = true) {
        const json* value = Find(key, required);
        if (!value) return !fault_.any();
        if (value->is_string())
            for (const std::string_view name : names)
                if (value->get<std::string>() == name) {
                    out = name;
                    return true;
                }
        // A value of the wrong type and an unlisted name both end here. dump() shows the value as
        // JSON, so a string appears in its quotes.
        std::string list;
        for (const std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
        return fault_.Set(PathOf(key), "must be one of " + list + " (got " + value->dump() + ")");
    }
    bool ReadName(std::string_view key, std::string& out, std::initializer_list<std::string_view> names,
                  bool required = true) {
        // The array behind the braced list lives until the caller's full expression ends, so the
        // span stays valid during the read.
        return ReadName(key, out, std::span(names.begin(), names.size()), required);
    }

    bool ReadVector(std::string_view key, glm::vec3& out, Range range, bool required = true) {
        const json* value = Find(key, required);
        if (!value) return !fault_.any();
        if (!value->is_array() || value->size() != 3)
            return fault_.Set(PathOf(key), "must be a list of three numbers [x, y, z]");
        // Components are written as they are read, so a fault in the third leaves the first two
        // already changed. A bad second one is reported as "size[1]".
        for (int i = 0; i < 3; ++i)
            if (!ReadNumber((*value)[static_cast<size_t>(i)], PathOf(key) + "[" + std::to_string(i) + "]", out[i],
                            range, fault_))
                return false;
        return true;
    }

    // Call last: the first field of the object that no read asked for.
    bool RefuseUnknown() {
        // After a fault the reads stopped early, and fields not asked for yet would wrongly count
        // as unknown.
        if (fault_.any()) return false;
        for (const auto& [key, value] : object_.items())
            if (!known_.count(key)) return fault_.Set(PathOf(key), "unknown field");
        return true;
    }

    // Static, so that list elements that are bare numbers can be read without a Fields object. The
    // range is tested on the double, before it is narrowed.
    static bool ReadNumber(const json& value, const std::string& path, float& out, Range range, Fault& fault) {
        if (!value.is_number()) return fault.Set(path, std::string("must be a number (got ") + TypeName(value) + ")");
        const double number = value.get<double>();
        // 1e30 lies well below the largest float, about 3.4e38, so the cast at the end cannot
        // overflow.
        if (!std::isfinite(number) || std::abs(number) > 1e30) return fault.Set(path, "must be a finite number");
        if (range.lowOpen ? number <= range.low : number < range.low)
            return fault.Set(path, std::string(range.lowOpen ? "must be more than " : "must be at least ") +
                                       Number(range.low) + " (got " + Number(number) + ")");
        if (number > range.high)
            return fault.Set(path, "must be at most " + Number(range.high) + " (got " + Number(number) + ")");
        out = static_cast<float>(number);
        return true;
    }

private:
    const json& object_;
    std::string path_;
    Fault& fault_;
    // Keys that some read has asked for, whether or not the object has them.
    std::set<std::string> known_;
};

// Runs `readOne(element, path)` over a list field; an absent list is an empty one.
template <class ReadOne>
bool ReadEach(Fields& fields, std::string_view key, Fault& fault, ReadOne readOne) {
    const json* list = fields.Find(key, false);
    if (!list) return !fault.any();
    if (!list->is_array())
        return fault.Set(fields.PathOf(key), std::string("must be a list (got ") + TypeName(*list) + ")");
    // Each element gets its index in the path, such as "fear[2]", and the first one refused ends
    // the loop.
    for (size_t i = 0; i < list->size(); ++i)
        if (!readOne((*list)[i], fields.PathOf(key) + "[" + std::to_string(i) + "]")) return false;
    return true;
}

// Reads each element of a list field into a new entry of `out` with
// `readOne(element, path, entry, fault)`.
template <class T, class ReadOne>
bool ReadList(Fields& fields, std::string_view key, std::vector<T>& out, Fault& fault, ReadOne readOne) {
    // The new entry is added before it is read and stays in `out` even if refused; that does no
    // harm because ParseLevel drops the whole level on a fault. `readOne` must not add to `out`
    // itself, or its reference to the entry could dangle.
    return ReadEach(fields, key, fault, [&](const json& element, const std::string& path) {
        return readOne(element, path, out.emplace_back(), fault);
    });
}

bool MustBeObject(const json& value, const std::string& path, Fault& fault) {
    if (value.is_object()) return true;
    return fault.Set(path, std::string("must be an object (got ") + TypeName(value) + ")");
}

bool ReadSide(Fields& fields, std::string_view key, TrackPieceDesign::Side& side, bool required) {
    // Starts from the side already set, so an optional field left out changes nothing: a loop
    // without "exit" keeps the default, right.
    std::string name = side == TrackPieceDesign::Side::Left ? "left" : "right";
    if (!fields.ReadName(key, name, {"left", "right"}, required)) return false;
    side = name == "left" ? TrackPieceDesign::Side::Left : TrackPieceDesign::Side::Right;
    return true;
}

bool ReadPiece(const json& value, const std::string& path, TrackPieceDesign& piece, Fault& fault) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    std::string kind;
    // The kind comes first because it decides which other fields are asked for. A "radius" on a
    // straight is never asked for, so RefuseUnknown rejects it.
    if (!fields.ReadName("piece", kind, {"straight", "turn", "hill", "drop", "climb", "loop"})) return false;
    bool read = true;
    if (kind == "straight") {
        piece.kind = TrackPieceDesign::Kind::Straight;
        read = fields.Read("length", piece.length, {0.5, 500.0});
    } else if (kind == "turn") {
        piece.kind = TrackPieceDesign::Kind::Turn;
        // Only the bank may be left out, and it then stays 0. The radius may not go below
        // kMinimumBendRadius, the limit MeasureTrack later applies to the laid-out curve.
        read = ReadSide(fields, "direction", piece.side, true) &&
               fields.Read("angle", piece.angle, {0.0, 360.0, true}) &&
               fields.Read("radius", piece.radius, {kMinimumBendRadius, 500.0}) &&
               fields.Read("bank", piece.bank, {0.0, 45.0}, false);
    } else if (kind == "loop") {
        piece.kind = TrackPieceDesign::Kind::Loop;
        read = fields.Read("radius", piece.radius, {kMinimumBendRadius, 40.0}) &&
               ReadSide(fields, "exit", piece.side, false);
    } else {
        piece.kind = kind == "hill"   ? TrackPieceDesign::Kind::Hill
                     : kind == "drop" ? TrackPieceDesign::Kind::Drop
                                      : TrackPieceDesign::Kind::Climb;
        // These limits take each field alone: length 4 with height 60 passes here, and whether the
        // resulting bend can be ridden is left to MeasureTrack.
        read =
            fields.Read("length", piece.length, {4.0, 500.0}) && fields.Read("height", piece.height, {0.0, 60.0, true});
    }
    return read && fields.RefuseUnknown();
}

// With `lengthRequired` false, a missing "length" leaves the value the caller set beforehand. The
// path is stored because CheckPlacements needs it for messages after the JSON has been read.
bool ReadStretch(const json& value, const std::string& path, TrackStretch& stretch, Fault& fault,
                 bool lengthRequired = true) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    stretch.path = path;
    return fields.Read("at", stretch.at, kDistance) &&
           fields.Read("length", stretch.length, {0.5, 500.0}, lengthRequired) && fields.RefuseUnknown();
}

// ReadList calls its reader with exactly four arguments, and a function passed as a value loses
// its default arguments, so ReadStretch cannot be handed over directly.
bool ReadZone(const json& value, const std::string& path, TrackStretch& zone, Fault& fault) {
    return ReadStretch(value, path, zone, fault);
}

// Leaves RefuseUnknown to the caller, because the place shares its JSON object with other fields
// such as "size" and "name". Side and height stay 0 when left out.
bool ReadPlace(Fields& fields, TracksidePlace& place) {
    place.path = fields.path();
    return fields.Read("at", place.at, kDistance) && fields.Read("side", place.side, {-100.0, 100.0}, false) &&
           fields.Read("height", place.height, {-50.0, 100.0}, false);
}

// A solid beside or above the rails must leave the cart's way free.
bool ClearsTheCart(const std::string& path, const TracksidePlace& place, const glm::vec3& size, Fault& fault) {
    // One of the three is enough. With size.x 2, side 2.5 just passes, as 2.5 - 1 = 1.5; with
    // size.y 1, height 3 just passes, as 3 - 0.5 = 2.5. A solid with neither side nor height given
    // is centred on the rails and always fails.
    const bool beside = std::abs(place.side) - size.x * 0.5f >= kSideClearance;
    const bool above = place.height - size.y * 0.5f >= kOverheadClearance;
    // Here the top of the box counts: with size.y 1 a height of -2 puts it at -1.5, which just
    // passes.
    const bool below = place.height + size.y * 0.5f <= -kSideClearance;
    if (beside || above || below) return true;
    return fault.Set(path, "stands in the cart's way (keep it " + Number(kSideClearance) + " beside or " +
                               Number(kOverheadClearance) + " above the rails)");
}

bool ReadSolid(Fields& fields, const std::string& path, SolidDesign& solid, Fault& fault) {
    // The clearance test must come last, since it works on the place and size read before it.
    return ReadPlace(fields, solid.place) && fields.ReadVector("size", solid.size, kPositive) &&
           ClearsTheCart(path, solid.place, solid.size, fault);
}

// Obstacles come in one list of two kinds, sorted here into the level's volumes and solids.
bool ReadObstacle(const json& value, const std::string& path, LevelFile& level, Fault& fault) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    std::string kind;
    if (!fields.ReadName("kind", kind, {"volume", "solid"})) return false;
    if (kind == "volume") {
        TrackStretch& stretch = level.obstacleVolumes.emplace_back();
        // Preset because a volume's "length" is optional; without it the volume is 4 long.
        stretch.length = 4.0f;
        stretch.path = path;
        if (!fields.Read("at", stretch.at, kDistance) || !fields.Read("length", stretch.length, {0.5, 100.0}, false))
            return false;
    } else if (!ReadSolid(fields, path, level.obstacleSolids.emplace_back(), fault)) {
        return false;
    }
    // Closes both kinds, so a "size" on a volume or a "length" on a solid is refused as unknown.
    return fields.RefuseUnknown();
}

// Hurdles are solids without a choice of kind, so a "kind" field here is refused.
bool ReadHurdle(const json& value, const std::string& path, SolidDesign& hurdle, Fault& fault) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    return ReadSolid(fields, path, hurdle, fault) && fields.RefuseUnknown();
}

bool ReadStar(const json& value, const std::string& path, TracksidePlace& star, Fault& fault) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    // A star has no "side" field: it stays at side 0, over the rails, and giving one is an error.
    // Only the height, 1 unless given, can be changed, from 0 to 3.
    star.height = 1.0f;
    star.path = path;
    return fields.Read("at", star.at, kDistance) && fields.Read("height", star.height, {0.0, 3.0}, false) &&
           fields.RefuseUnknown();
}

// PropDesign derives from SolidDesign, so ReadSolid fills its place and size directly; the name is
// required.
bool ReadProp(const json& value, const std::string& path, PropDesign& prop, Fault& fault) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    return fields.Read("name", prop.name) && ReadSolid(fields, path, prop, fault) && fields.RefuseUnknown();
}

bool ReadVisitor(const json& value, const std::string& path, VisitorDesign& visitor, Fault& fault) {
    if (!MustBeObject(value, path, fault)) return false;
    Fields fields(value, path, fault);
    // Replaces the empty default before the optional read. The activity names likewise keep the
    // defaults of VisitorDesign when left out. Visitors are tested as a box 1 wide and 2 high, so
    // one at height 0 must stand at least 2 to the side: 2 - 0.5 = 1.5.
    visitor.name = "Visitor";
    // The visitors' own animation families, by name.
    return fields.Read("name", visitor.name, false) && ReadPlace(fields, visitor.place) &&
           ClearsTheCart(path, visitor.place, {1.0f, 2.0f, 1.0f}, fault) &&
           fields.ReadName("initial", visitor.initial, CharacterBehaviour::kInitialActivityNames, false) &&
           fields.ReadName("alert", visitor.alert, CharacterBehaviour::kOnAlertActivityNames, false) &&
           fields.ReadName("stand", visitor.stand, CharacterBehaviour::kStandingNames, false) &&
           fields.ReadName("walk", visitor.walk, CharacterBehaviour::kWalkingNames, false) &&
           fields.ReadName("run", visitor.run, CharacterBehaviour::kRunningNames, false) &&
           fields.RefuseUnknown();
}

// Waypoints, gates and tips are bare numbers, not objects, so no Fields is needed.
bool ReadDistance(const json& value, const std::string& path, float& at, Fault& fault) {
    return Fields::ReadNumber(value, path, at, kDistance, fault);
}

// Without the field the sky stays as LevelFile sets it, the scene's own. The number must be
// written as an integer: 1.0 parses as a floating-point value and is refused.
bool ReadSky(Fields& fields, LevelFile::Sky& sky, Fault& fault) {
    const json* value = fields.Find("sky", false);
    if (!value) return true;
    if (value->is_string() && value->get<std::string>() == "scene")
        sky = LevelFile::Sky::Scene;
    else if (value->is_number_integer() && value->get<int>() == 0)
        sky = LevelFile::Sky::First;
    else if (value->is_number_integer() && value->get<int>() == 1)
        sky = LevelFile::Sky::Second;
    else
        return fault.Set("sky", "must be 0, 1 or \"scene\" (got " + value->dump() + ")");
    return true;
}

// The object is optional, but once present it needs both "min" and "max". Left out, the range
// stays 0 to 20 and none of the checks below run.
bool ReadSpeedRange(Fields& top, LevelFile& level, Fault& fault) {
    const json* speed = top.Find("speed", false);
    if (!speed) return true;
    if (!MustBeObject(*speed, "speed", fault)) return false;
    Fields fields(*speed, "speed", fault);
    if (!fields.Read("min", level.minSpeed, {0.0, kTopSpeed}) ||
        !fields.Read("max", level.maxSpeed, {0.0, kTopSpeed}) || !fields.RefuseUnknown())
        return false;
    // Equal ends are refused too, so the speed slider always has some width. The two checks after
    // this one tie the range to the speeds the level's tags test for.
    if (level.maxSpeed <= level.minSpeed)
        return fault.Set("speed.max", "must be more than speed.min (got " + Number(level.maxSpeed) + ")");
    if (level.minSpeed > LevelTags::kSlowForFinish)
        return fault.Set("speed.min", "must be at most " + Number(LevelTags::kSlowForFinish) +
                                          ", or the cart can never arrive slowly (got " + Number(level.minSpeed) + ")");
    if (level.maxSpeed < LevelTags::kFastForExcitement)
        return fault.Set("speed.max", "must be at least " + Number(LevelTags::kFastForExcitement) +
                                          ", or no excitement zone can ever count (got " + Number(level.maxSpeed) +
                                          ")");
    return true;
}

bool ReadTrack(Fields& top, LevelFile& level, Fault& fault) {
    const json* track = top.Find("track", true);
    // A missing track has already set its fault in Find, so false is enough.
    if (!track) return false;
    // An empty list must be caught here, because ReadList would accept it.
    if (!track->is_array() || track->empty()) return fault.Set("track", "must be a list of at least one piece");
    return ReadList(top, "track", level.track, fault, ReadPiece);
}

// Lays the track out, measures it and refuses bends the cart cannot ride.
bool MeasureTrack(LevelFile& level, Fault& fault) {
    level.trackLength = 0.0f;
    // Works on the laid-out curves rather than the design fields, so a hill or drop too steep for
    // its length is caught here. designPiece gives the index in the file's own list for the
    // message.
    for (const LaidPiece& piece : LayOutTrack(level.track)) {
        const Velocor::Track::TrackCurve curve = CurveOf(piece);
        const float radius = TightestBendRadius(curve);
        // A little below the limit is the curve's own rounding, not the designer's bend.
        if (radius < kMinimumBendRadius * 0.97f)
            return fault.Set("track[" + std::to_string(piece.designPiece) + "]",
                             "bends tighter than radius " + Number(kMinimumBendRadius) + " (" + Number(radius) +
                                 "); make it longer or lower");
        // Adds up the lengths of the curves, not the "length" fields; the placements are checked
        // against this sum.
        level.trackLength += curve.Length();
    }
    return true;
}

// Everything placed along the track must lie on it.
bool CheckPlacements(const LevelFile& level, Fault& fault) {
    const float end = level.trackLength;
    // Reaching the end exactly is allowed: on a track 100 long, a zone at 96 with length 4 passes,
    // and one at 97 reaches 101 and is refused.
    const auto within = [&](const std::string& path, float reach) {
        if (reach <= end) return true;
        return fault.Set(path, "runs past the end of the track (reaches " + Number(reach) + ", the track is " +
                                   Number(end) + " long)");
    };
    const auto stretches = [&](const std::vector<TrackStretch>& list) {
        return std::all_of(list.begin(), list.end(), [&](const TrackStretch& stretch) {
            return within(stretch.path, stretch.at + stretch.length);
        });
    };
    // Checks only the distance along the track, not the size of the thing. `placeOf` finds the
    // place inside each element, which lets stars, which are places themselves, share this with
    // solids, visitors and props.
    const auto places = [&](const auto& list, auto placeOf) {
        return std::all_of(list.begin(), list.end(), [&](const auto& thing) {
            const TracksidePlace& place = placeOf(thing);
            return within(place.path, place.at);
        });
    };
    const auto distances = [&](const char* key, const std::vector<float>& list) {
        // Plain distances carry no stored path, so it is rebuilt from the key and the index.
        for (size_t i = 0; i < list.size(); ++i)
            if (!within(std::string(key) + "[" + std::to_string(i) + "]", list[i])) return false;
        return true;
    };
    const auto itself = [](const TracksidePlace& place) -> const TracksidePlace& { return place; };
    const auto placeOf = [](const auto& thing) -> const TracksidePlace& { return thing.place; };
    if (!stretches(level.excitement) || !stretches(level.fear) || !stretches(level.obstacleVolumes) ||
        !stretches({level.destination}) || !places(level.stars, itself) || !places(level.obstacleSolids, placeOf) ||
        !places(level.hurdles, placeOf) || !places(level.visitors, placeOf) || !places(level.props, placeOf) ||
        !distances("waypoints", level.waypoints) || !distances("gates", level.gates) || !distances("tips", level.tips))
        return false;
    // Waypoints must strictly increase: 10, 25, 25 is refused at waypoints[2]. Gates and tips may
    // come in any order.
    for (size_t i = 1; i < level.waypoints.size(); ++i)
        if (level.waypoints[i] <= level.waypoints[i - 1])
            return fault.Set("waypoints[" + std::to_string(i) + "]",
                             "must come after waypoints[" + std::to_string(i - 1) + "]");
    return true;
}

bool ReadLevel(const json& top, LevelFile& level, Fault& fault) {
    if (!top.is_object()) return fault.Set("", std::string("must be a JSON object (got ") + TypeName(top) + ")");
    Fields fields(top, "", fault);
    // Set before the read because the destination's "length" is optional.
    level.destination.length = 6.0f;
    // Looked up first but read last, so a missing destination is reported ahead of faults in other
    // fields. The test of the pointer in the chain below guards the dereference.
    const json* destination = fields.Find("destination", true);
    // Obstacles go to two different lists, so this reader takes the whole level and runs under
    // ReadEach, not ReadList.
    const auto readObstacle = [&](const json& value, const std::string& path) {
        return ReadObstacle(value, path, level, fault);
    };
    // The order of this chain decides which of several faults is reported.
    const bool read =
        fields.Read("title", level.title, false) && fields.Read("time", level.time, {0.0, 600.0, true}, false) &&
        ReadSky(fields, level.sky, fault) && ReadSpeedRange(fields, level, fault) &&
        fields.Read("drive", level.driveForce, {0.0, 10000.0, true}, false) &&
        fields.Read("brake", level.brakeForce, {0.0, 10000.0, true}, false) && ReadTrack(fields, level, fault) &&
        ReadList(fields, "excitement", level.excitement, fault, ReadZone) &&
        ReadList(fields, "fear", level.fear, fault, ReadZone) &&
        ReadList(fields, "stars", level.stars, fault, ReadStar) && ReadEach(fields, "obstacles", fault, readObstacle) &&
        ReadList(fields, "hurdles", level.hurdles, fault, ReadHurdle) &&
        ReadList(fields, "waypoints", level.waypoints, fault, ReadDistance) &&
        ReadList(fields, "gates", level.gates, fault, ReadDistance) &&
        ReadList(fields, "tips", level.tips, fault, ReadDistance) &&
        ReadList(fields, "visitors", level.visitors, fault, ReadVisitor) &&
        ReadList(fields, "props", level.props, fault, ReadProp) && destination &&
        ReadStretch(*destination, "destination", level.destination, fault, false);
    // MeasureTrack must run before CheckPlacements: until then trackLength is 0 and nearly every
    // placement would seem to run past the end.
    return read && fields.RefuseUnknown() && MeasureTrack(level, fault) && CheckPlacements(level, fault);
}

}  // namespace

std::string LevelFileName(int levelNo) {
    // Taking 1 off first keeps the tenth level in its own mode: 10 gives 9 / 10 + 1 = 1 and 9 % 10
    // + 1 = 10, "mode1/level10.json", while 11 gives "mode2/level01.json".
    const int mode = (levelNo - 1) / 10 + 1;
    const int level = (levelNo - 1) % 10 + 1;
    char name[32];
    std::snprintf(name, sizeof name, "mode%d/level%02d.json", mode, level);
    return name;
}

namespace {

LevelLoadResult ParseLevel(std::string_view text, std::string fileName) {
    LevelLoadResult result;
    json top;
    try {
        top = json::parse(text);
    } catch (const json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its code.
        std::string what = error.what();
        const auto code = what.find("] ");
        // Skips the "] " itself too; if the text has no such mark it is kept whole.
        result.error = fileName + ": not valid JSON: " + (code == std::string::npos ? what : what.substr(code + 2));
        return result;
    }
    // Filled in apart from the result and moved into it only after every check, so on a fault
    // `result.level` stays empty and ok() is false.
    LevelFile level;
    level.fileName = fileName;
    Fault fault;
    if (!ReadLevel(top, level, fault)) {
        result.error = fileName + ": " + fault.message();
        return result;
    }
    result.level = std::move(level);
    return result;
}

}  // namespace

LevelLoadResult ReadLevelText(std::string_view text, std::string fileName) {
    LevelLoadResult result = ParseLevel(text, std::move(fileName));
    // Logs the faults found in the text; ReadLevelFile logs only those met before there is any
    // text, so no failure is logged twice.
    if (!result.ok()) engine::Log::Error(result.error);
    return result;
}

LevelLoadResult ReadLevelFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    // The overloads taking an error_code report trouble there instead of throwing. A folder is not
    // a regular file and gets the same message as a missing one.
    const bool regular = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
    std::string text;
    std::string fault;
    if (!regular || error) {
        fault = "cannot be read (no such file)";
    } else if (size > kLargestFile) {
        // The size is tested before any memory is taken for the text. Exactly 1048576 bytes is
        // still accepted.
        fault = "is too large for a level (" + std::to_string(size) + " bytes, at most " +
                std::to_string(kLargestFile) + ")";
    } else {
        // Binary mode keeps line ends as they are, so the bytes read match the size asked for.
        std::ifstream in(path, std::ios::binary);
        text.resize(static_cast<size_t>(size));
        // Fails if fewer bytes arrive than the size promised. An empty file gets through here and
        // is then refused by the JSON parser.
        if (!in.read(text.data(), static_cast<std::streamsize>(size))) fault = "cannot be read";
    }
    if (fault.empty()) return ReadLevelText(text, name);
    LevelLoadResult unread{std::nullopt, name + ": " + fault};
    engine::Log::Error(unread.error);
    return unread;
}
