#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace scenes {

// Track geometry shared by every level.
struct TrackShape {
    static constexpr float kWidth = 16;  // a 1 s hold from the centre (5 units) stays clear
    static constexpr float kTunnelRadius = 11;
    static constexpr float kTunnelAxisHeight = 3;
};

struct ObstacleDef {
    std::string kind;
    float x = 0, z = 0;
    engine::Vec3 size{2.0f};
    nlohmann::json look;
};

struct CoinRowDef {
    float x = 0, z = 0, y = 1;
    int count = 5;
    float spacing = 3;
    float dx = 0;  // sideways step from coin to coin, for rows that lean across the track
};

struct TrainDef {
    float x = 0, z = 0;
    float speed = 8;   // toward the player
    float stopAt = 0;  // z of its stopper
    nlohmann::json look;
};

struct SceneryDef {
    std::string kind;
    engine::Vec3 position{0.0f};
    float yaw = 0;
    float spin = 0;  // degrees per second, for fans
    nlohmann::json look;
};

// One level as its file describes it, checked when loaded.
struct LevelDef {
    std::string file;
    float length = 600;
    engine::Color fogColor;
    float fogStart = 30, fogEnd = 180;
    nlohmann::json tunnelLook, trackLook;
    float charSpeed = 10, turnSpeed = 5, tunnelTurnSpeed = 2;
    std::vector<ObstacleDef> obstacles;
    std::vector<CoinRowDef> coins;
    std::vector<TrainDef> trains;
    std::vector<float> savePoints;
    std::vector<float> slowMotion;
    std::vector<SceneryDef> scenery;
    float finishGate = 0, finishLine = 0;
    // The time budget: off unless the file switches it on, then seconds to reach the finish.
    bool timeLimit = false;
    float timeToReach = 30;
};

struct VehicleDef {
    std::string name;
    int price = 0;
    nlohmann::json look;
};

// The game's levels and vehicles, read and checked once.
class Catalog {
  public:
    static constexpr int kLevelCount = 25;
    static constexpr int kVehicleCount = 15;

    // Reads every level and the vehicles; ContentError names the file and field of a fault.
    static void Load();
    static const std::vector<LevelDef>& levels();
    static const std::vector<VehicleDef>& vehicles();
    static LevelDef ParseLevel(const nlohmann::json& doc, const std::string& file);
    static std::vector<VehicleDef> ParseVehicles(const nlohmann::json& doc,
                                                 const std::string& file);
};

}  // namespace scenes
