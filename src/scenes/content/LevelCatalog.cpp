/*
 * Turns the numbered level files and the vehicle file into checked definitions held in two shared
 * lists. One templated parser reads a level through a BasicFields view, so the flat reader's
 * values and the library's document go through the same checks. Load gathers everything in local
 * lists and moves them into the shared ones last, so a ContentError on the way leaves the earlier
 * lists as they were. The accessors return references to the shared lists, which are empty until a
 * Load has succeeded.
 */
#include "scenes/content/LevelCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scenes/content/Content.h"
#include "scenes/content/FlatJson.h"

namespace scenes {

namespace {

// A second Load replaces the contents, so a reference to the list itself stays good, but pointers
// to single levels or vehicles do not.
std::vector<LevelDef> gLevels;
std::vector<VehicleDef> gVehicles;

// Takes the level's own length, so that must be parsed before the first call. Both ends count as
// on the track: at length 600, 0 and 600 pass and 600.5 fails.
template <class Doc>
float Along(const BasicFields<Doc>& f, const char* key, float length) {
    const float z = f.Number(key);
    if (z < 0 || z > length)
        f.Fail(key,
               "must lie on the track (0 to " + std::to_string(static_cast<int>(length)) + ")");
    return z;
}

// The track's centre is x = 0, so with a width of 16 the allowed range is -8 to 8, ends included.
template <class Doc>
float Across(const BasicFields<Doc>& f, const char* key) {
    const float x = f.Number(key, 0);
    if (std::abs(x) > TrackShape::kWidth / 2) f.Fail(key, "must lie within the track's width");
    return x;
}

// This pair of overloads lets the templated code store a look as a library document whichever
// reader supplied it. A definition outlives the flat values, which last only for one turn of
// Load's loop, so it needs a document of its own.
nlohmann::json AsJson(const nlohmann::json& j) {
    return j;
}

nlohmann::json AsJson(const FlatJson::Value& j) {
    return j.ToJson();
}

// A missing look becomes an empty object rather than null. What a given look holds is not checked
// here.
template <class Doc>
nlohmann::json LookOf(const BasicFields<Doc>& f) {
    return f.Has("look") ? AsJson(f.Raw("look")) : nlohmann::json::object();
}

// The order matters: length comes first because each later z is checked against it. Optional
// fields pass the current value of d as the fallback, so the defaults live in LevelDef alone.
template <class Doc>
LevelDef ParseLevelOf(const Doc& doc, const std::string& file) {
    const BasicFields<Doc> f(doc, file);
    // Each key read below stands in this list, so a new field has to be added in both places.
    f.OnlyKeys({"length", "fog", "tunnel", "track", "vehicle", "obstacles", "coins", "trains",
                "savePoints", "slowMotion", "scenery", "finishGate", "finishLine", "timeLimit",
                "timeToReach"});
    LevelDef d;
    d.file = file;
    d.length = f.Number("length", {100, 20000});
    const BasicFields<Doc> fog = f.Object("fog");
    fog.OnlyKeys({"color", "start", "end"});
    d.fogColor = fog.Colour("color", {0.1f, 0.12f, 0.2f, 1});
    d.fogStart = fog.Number("start", d.fogStart, {0, 10000});
    d.fogEnd = fog.Number("end", d.fogEnd, {0, 10000});
    // This compares the final values, defaults included: a file that gives only a start of 200
    // fails, because end is still 180.
    if (d.fogEnd <= d.fogStart) fog.Fail("end", "must be beyond start");
    d.tunnelLook = f.Has("tunnel") ? AsJson(f.Object("tunnel").doc()) : nlohmann::json::object();
    d.trackLook = f.Has("track") ? AsJson(f.Object("track").doc()) : nlohmann::json::object();
    if (f.Has("vehicle")) {
        const BasicFields<Doc> v = f.Object("vehicle");
        v.OnlyKeys({"charSpeed", "turnSpeed", "tunnelTurnSpeed"});
        d.charSpeed = v.Number("charSpeed", d.charSpeed, {0.1, 500});
        d.turnSpeed = v.Number("turnSpeed", d.turnSpeed, {0, 500});
        d.tunnelTurnSpeed = v.Number("tunnelTurnSpeed", d.tunnelTurnSpeed, {-500, 500});
    }
    for (const BasicFields<Doc>& o : f.List("obstacles")) {
        o.OnlyKeys({"kind", "x", "z", "size", "look"});
        ObstacleDef od;
        od.kind = o.Text("kind");
        static const char* kKinds[] = {"barrier", "block", "pillar", "gate"};
        if (std::find(std::begin(kKinds), std::end(kKinds), od.kind) == std::end(kKinds)) {
            o.Fail("kind", "must be barrier, block, pillar or gate");
        }
        od.x = Across(o, "x");
        od.z = Along(o, "z", d.length);
        od.size = o.Triple("size", od.size);
        const float largest = std::max({od.size.x, od.size.y, od.size.z});
        if (od.size.x <= 0 || od.size.y <= 0 || od.size.z <= 0 || largest > 1000)
            o.Fail("size", "must be three sizes above 0 and at most 1000");
        od.look = LookOf(o);
        d.obstacles.push_back(od);
    }
    for (const BasicFields<Doc>& c : f.List("coins")) {
        c.OnlyKeys({"x", "z", "y", "count", "spacing", "dx"});
        CoinRowDef cd;
        cd.x = Across(c, "x");
        cd.z = Along(c, "z", d.length);
        cd.y = c.Number("y", cd.y, {-20, 50});
        cd.count = c.Integer("count", cd.count);
        if (cd.count < 1 || cd.count > 50) c.Fail("count", "must be 1 to 50");
        cd.spacing = c.Number("spacing", cd.spacing, {0, 100});
        cd.dx = c.Number("dx", 0, {-TrackShape::kWidth, TrackShape::kWidth});
        // Only the last coin needs checking: Across has checked the first, and the row is
        // straight, so the others lie between them. With x 2 and dx 1.5, 5 coins end at 8 and
        // pass, while 6 end at 9.5 and fail.
        if (std::abs(cd.x + cd.dx * (cd.count - 1)) > TrackShape::kWidth / 2)
            c.Fail("dx", "takes the row off the track");
        d.coins.push_back(cd);
    }
    for (const BasicFields<Doc>& t : f.List("trains")) {
        t.OnlyKeys({"x", "z", "speed", "stopAt", "look"});
        TrainDef td;
        td.x = Across(t, "x");
        td.z = Along(t, "z", d.length);
        td.speed = t.Number("speed", td.speed, {0, 500});
        td.stopAt = Along(t, "stopAt", d.length);
        // Trains run toward smaller z, so the stopper must be strictly below the starting point. A
        // train at z 0 is therefore refused whatever its stopAt.
        if (td.stopAt >= td.z) t.Fail("stopAt", "must lie before the train, toward the start");
        td.look = LookOf(t);
        d.trains.push_back(td);
    }
    // Both marker lists hold objects with just a z. The positions are kept in the order listed,
    // not sorted.
    auto markers = [&](const char* key) {
        std::vector<float> zs;
        for (const BasicFields<Doc>& m : f.List(key)) {
            m.OnlyKeys({"z"});
            zs.push_back(Along(m, "z", d.length));
        }
        return zs;
    };
    d.savePoints = markers("savePoints");
    d.slowMotion = markers("slowMotion");
    for (const BasicFields<Doc>& s : f.List("scenery")) {
        s.OnlyKeys({"kind", "pos", "yaw", "spin", "look"});
        SceneryDef sd;
        sd.kind = s.Text("kind");
        sd.position = s.Triple("pos", sd.position);
        sd.yaw = s.Number("yaw", 0, {-3600, 3600});
        sd.spin = s.Number("spin", 0, {-3600, 3600});
        sd.look = LookOf(s);
        d.scenery.push_back(sd);
    }
    d.finishGate = Along(f, "finishGate", d.length);
    d.finishLine = Along(f, "finishLine", d.length);
    if (d.finishLine <= d.finishGate) f.Fail("finishLine", "must come after the finish gate");
    d.timeLimit = f.Flag("timeLimit", false);
    d.timeToReach = f.Number("timeToReach", d.timeToReach);
    // The range is checked even when timeLimit is off, so an unused time must still be valid.
    if (d.timeToReach < 1 || d.timeToReach > 3600)
        f.Fail("timeToReach", "must be 1 to 3600 seconds");
    return d;
}

}  // namespace

LevelDef Catalog::ParseLevel(const nlohmann::json& doc, const std::string& file) {
    return ParseLevelOf(doc, file);
}

void Catalog::Load() {
    std::vector<LevelDef> levels;
    // Files count from 1 and the list from 0: level01.json ends up at index 0.
    for (int n = 1; n <= kLevelCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "levels/level%02d.json", n);
        const std::string file = Content::Path(name).string();
        const std::string text = Content::LoadText(file);
        // Read flat where the text is plain enough, with the same checks; a level they refuse is
        // read again as before, so that its fault is named as before.
        if (auto flat = FlatJson::Read(text, Content::kMaxDepth)) {
            try {
                // The push happens only once the parse has returned, so a refused level leaves no
                // entry behind and the second reading cannot add it twice.
                levels.push_back(ParseLevelOf(flat->root(), file));
                continue;
            } catch (const ContentError&) {
            }
        }
        // Reached when the text is not plain enough or the flat reading was refused. A
        // ContentError from here is not caught and ends Load.
        levels.push_back(ParseLevel(Content::ParseJson(text, file), file));
    }
    const std::string vehiclesFile = "vehicles.json";
    std::vector<VehicleDef> vehicles =
        ParseVehicles(Content::LoadJson(vehiclesFile), Content::Path(vehiclesFile).string());
    gLevels = std::move(levels);
    gVehicles = std::move(vehicles);
}

std::vector<VehicleDef> Catalog::ParseVehicles(const nlohmann::json& doc, const std::string& file) {
    const Fields root(doc, file);
    root.OnlyKeys({"vehicles"});
    std::vector<VehicleDef> vehicles;
    for (const Fields& v : root.List("vehicles", kVehicleCount)) {
        v.OnlyKeys({"name", "price", "look"});
        VehicleDef vd;
        vd.name = v.Text("name");
        // The upper limit of 1000000000 still fits the 32-bit int that holds the price.
        vd.price = v.Integer("price", 0, 0, 1000000000);
        vd.look = LookOf(v);
        vehicles.push_back(vd);
    }
    if (static_cast<int>(vehicles.size()) != kVehicleCount) {
        root.Fail("vehicles", "must list exactly " + std::to_string(kVehicleCount) + " vehicles");
    }
    return vehicles;
}

const std::vector<LevelDef>& Catalog::levels() {
    return gLevels;
}
const std::vector<VehicleDef>& Catalog::vehicles() {
    return gVehicles;
}

}  // namespace scenes
