#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Mesh.h"

// Every mesh of the game is built here from a few parameters. The builders make object trees
// with renderers only; colliders and behaviour are the scene builders' business. Meshes are made
// once per set of parameters and shared. Look data from content may be missing or wrong: each
// field falls back to the default looks, and nothing here throws on it.
namespace art {

// Installs content/art/defaults.json as the fallbacks for missing look fields. On failure the
// built-in looks stay and `error` (when given) says why.
bool LoadDefaultLooks(const std::string& path, std::string* error = nullptr);
// The same from a document already read (an object).
void SetDefaultLooks(nlohmann::json looks);

// Vehicle about 2 wide, 1.4 high and 4 long, centred on x = 0, wheels touching y = 0, nose toward
// +z. `look`: shape (hatch|sports|buggy|muscle|truck|formula), body and accent colours, wheels (4
// or 6), spoiler, roof (closed|open|cage), driver colour. Children: "Body", "Wheel0".."WheelN"
// (placed on their axles, to spin about x) and "Driver" with "Head", "Torso", "ArmL", "ArmR"
// placed at their joints, so poses are rotations.
engine::GameObject* BuildVehicle(const nlohmann::json& look, engine::GameObject* parent);

// Tunnel shell along +z from z = 0 to `length`, its walls never nearer the axis than `radius`.
// The returned object sits on the axis (x = 0, y = axisHeight), so turning it about z turns the
// shell about its axis. Children "Chunk0".. of about 40 units each. look: wall, rib, light, sides.
// A tunnel that never turns about its axis over a road (the menu's) may say where the road
// lies: sides wholly under it, between its edges, are hidden from every view above it and are
// left out. Given the eye that looks down it as well, so are the sides wholly behind the road's
// walls from there, or from any lower eye at the same place across the road.
inline constexpr float kTrackWallThickness = 0.4f;
inline constexpr float kTrackWallHeight = 0.8f;

struct TunnelFloor {
    float y = 0;           // the road's top, in the parent's frame
    float halfWidth = 0;   // its edges (walls included) either side of the axis
    float wallHeight = 0;  // of the walls along its edges
    // The highest eye down the tunnel, across the road and above its top; none unless above
    // the walls.
    float eyeX = 0;
    float eyeHeight = 0;
};
engine::GameObject* BuildTunnel(const nlohmann::json& look, float length, float radius,
                                float axisHeight, engine::GameObject* parent,
                                const TunnelFloor* floor = nullptr);

// Flat track with its top at y = 0 from z = 0 to `length`, `width` wide, lane markings and kerbs,
// in children "Chunk0"..; side walls kTrackWallHeight high and kTrackWallThickness thick outside
// x = -+width/2 in "WallLeft", "WallRight".
// look: surface, line, kerb.
engine::GameObject* BuildTrack(const nlohmann::json& look, float width, float length,
                               engine::GameObject* parent);

// A gold coin 1 across, centred on its object, faces toward -+z; its glowing rim is "Rim".
engine::GameObject* BuildCoin(engine::GameObject* parent);

// kind: barrier, block, pillar, gate, train, stopper. The obstacle fills `size` (centred on x and
// z, bottom at y = 0). look: main, accent. An unknown kind is reported and drawn as a block.
engine::GameObject* BuildObstacle(const std::string& kind, const engine::Vec3& size,
                                  const nlohmann::json& look, engine::GameObject* parent);
// The glowing stripes every obstacle and train carries ("Hazard"), in one colour that no level
// theme uses (default looks: hazard/stripe).
engine::Color HazardColor();

// An arch over the track. "DoorLeft" and "DoorRight" hang on their hinges at x = -+width/2 and
// close the track; turning them about y or sliding them along x opens it.
engine::GameObject* BuildFinishGate(float width, engine::GameObject* parent);

// Checkered strip on the track at z = 0 and a banner over it.
engine::GameObject* BuildFinishLine(float width, engine::GameObject* parent);

// A glowing arch of light over the track at z = 0.
engine::GameObject* BuildSavePoint(float width, engine::GameObject* parent);

// Glowing chevrons on the road, pointing down the track and ending at z = 0 (a boost gate).
engine::GameObject* BuildSlowMotionZone(float width, engine::GameObject* parent);

// Streaks of light around the view axis, for a child of the camera (looking along +z).
engine::GameObject* BuildSpeedEffect(engine::GameObject* parent);

// kind: "fan" (child "Blades" spins about z), "brazier" (child "Fire" particles and a point
// light), "plane" (nose toward +z, child "Propeller" spins about z), "gauge" (child "Needle"
// turns about z). They face -z, toward the coming player. look: main, accent. An unknown kind is
// reported and gives an empty object.
engine::GameObject* BuildScenery(const std::string& kind, const nlohmann::json& look,
                                 engine::GameObject* parent);

// The garage backdrop: floor, walls and lights around "Turntable", whose top is at y = 0 and
// which turns about y.
engine::GameObject* BuildGarage(engine::GameObject* parent);

// A box of `size` centred on the origin.
engine::MeshRef Box(const engine::Vec3& size, const engine::Color& color);

// "#rrggbb" or "#rrggbbaa"; anything else gives `fallback`.
engine::Color ParseColor(const std::string& hex, engine::Color fallback);

}  // namespace art
