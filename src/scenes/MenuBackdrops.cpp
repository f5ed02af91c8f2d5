/*
 * Builds the menu's two backdrops from content fields and returns them hidden, for the caller to
 * show. The driving backdrop lays two tunnel pieces and two scenery sets end to end, then hands
 * them, with markers for their next places, to the components on the car that keep the road going.
 * The garage puts the catalog's vehicles on a turning table. Vehicle models for both come from the
 * same helper. The fog is different: it goes straight into the current world's settings, even
 * though the backdrop is still hidden.
 */
#include "scenes/MenuBackdrops.h"

#include <algorithm>

#include "art/Art.h"
#include "frontend/MenuCar.h"
#include "frontend/MenuCarAnimation.h"
#include "frontend/Upgrade.h"
#include "frontend/motion/LoopTweens.h"
#include "levelplay/Cameras.h"
#include "levelplay/Scenery.h"
#include "platform/engine/World.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Renderers.h"
#include "scenes/content/LevelCatalog.h"

namespace scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

// The marker is a child placed along z, so it travels with its parent whenever that is moved.
GameObject* Marker(const std::string& name, GameObject* parent, float z) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform.localPosition = Vec3(0, 0, z);
    return g;
}

// A trigger across the whole tunnel at z, for the driving vehicle to pass.
GameObject* Trigger(const std::string& name, GameObject* parent, float z) {
    GameObject* g = Marker(name, parent, z);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(TrackShape::kWidth, 8, 1);
    box->center = Vec3(0, 4, 0);
    return g;
}

// The model sits inside an outer object, which takes the name, placement and components, so
// callers need not touch the art. A driver is optional and gets an animator if present.
GameObject* Vehicle(const VehicleDef& def, const std::string& name, GameObject* parent) {
    GameObject* car = GameObject::Create(name, parent);
    GameObject* model = art::BuildVehicle(def.look, car);
    if (GameObject* driver = model->FindChild("Driver")) driver->AddComponent<engine::Animator>();
    return car;
}

void Spin(GameObject* g, game::RotateObject::Axis axis, float speed) {
    auto* r = g->AddComponent<game::RotateObject>();
    r->rotateaxis = axis;
    r->rotateSpeed = speed;
}

// `eye`: the menu camera's place over the road.
GameObject* TunnelPiece(const Fields& tunnel, const Vec3& eye, const std::string& name,
                        GameObject* parent) {
    const float length = tunnel.Number("pieceLength");
    GameObject* piece = GameObject::Create(name, parent);
    // Both looks are optional; an empty object stands in for one left out.
    const nlohmann::json look = tunnel.Has("look") ? tunnel.Raw("look") : nlohmann::json::object();
    const nlohmann::json track =
        tunnel.Has("track") ? tunnel.Raw("track") : nlohmann::json::object();
    art::BuildTrack(track, TrackShape::kWidth, length, piece);
    // The menu's tunnel never turns, and its camera rides at one height: what lies under its
    // road, or behind the road's walls from there, is never seen.
    const art::TunnelFloor floor{0, TrackShape::kWidth / 2 + art::kTrackWallThickness,
                                 art::kTrackWallHeight, eye.x, eye.y};
    // The floor is a local passed by address, so it is valid just for the length of this call.
    art::BuildTunnel(look, length, TrackShape::kTunnelRadius, TrackShape::kTunnelAxisHeight, piece,
                     &floor);
    return piece;
}

// Positions are relative to the set, so moving the set's object carries its pieces along.
GameObject* ScenerySet(const Fields& scenery, const char* list, const std::string& name,
                       GameObject* parent) {
    GameObject* set = GameObject::Create(name, parent);
    for (const Fields& s : scenery.List(list)) {
        const std::string kind = s.Text("kind");
        const nlohmann::json look = s.Has("look") ? s.Raw("look") : nlohmann::json::object();
        GameObject* g = art::BuildScenery(kind, look, set);
        g->transform.localPosition = s.Triple("pos", Vec3(0.0f));
        g->transform.SetLocalEulerAngles(Vec3(0, s.Number("yaw", 0), 0));
        const float spin = s.Number("spin", 0);
        for (const char* part : {"Blades", "Needle"}) {
            // A spin of 0 adds no rotation at all here, whereas in a level's scenery 0 selects a
            // default speed.
            if (GameObject* p = g->FindChild(part); p && spin != 0)
                Spin(p, game::RotateObject::Axis::Z, spin);
        }
    }
    return set;
}

void SetFog(const Fields& fog) {
    engine::RenderSettings& look = engine::World::Current().renderSettings();
    look.fog = true;
    // A field left out keeps the world's present value, so the result can mix old and new
    // settings.
    look.fogColor = fog.Colour("color", look.fogColor);
    look.fogStart = fog.Number("start", look.fogStart);
    look.fogEnd = fog.Number("end", look.fogEnd);
    // The check runs on the merged values. If the content gives a start of 50 and the world's end
    // is still 40, it fails although the content names no end.
    if (look.fogEnd <= look.fogStart) fog.Fail("end", "must be beyond start");
}

// The vehicle the garage showed last (or, at launch, the one last taken into a level), so the
// menu drives what the player drives.
int ShownVehicle() {
    const int last = game::Upgrade::_instance.last() ? game::Upgrade::_instance->charIndex
                                                     : game::Upgrade::SelectedVehicle();
    // The index is zero-based and is forced into the catalog's range: with 15 vehicles a stored 20
    // becomes 14. The catalog must hold at least one vehicle, or the upper bound would be -1.
    return std::clamp(last, 0, static_cast<int>(Catalog::vehicles().size()) - 1);
}

}  // namespace

GameObject* BuildMenuEnvironment(const Fields& backdrop) {
    const Fields fog = backdrop.Object("fog");
    SetFog(fog);
    GameObject* root = GameObject::Create("menuEnvironment");

    const Fields tunnel = backdrop.Object("tunnel");
    const float length = tunnel.Number("pieceLength");
    if (length < 60) tunnel.Fail("pieceLength", "must be at least 60");
    const float triggerAt = tunnel.Number("triggerAt");
    const Fields view = backdrop.Object("camera");
    // The eye is read before the tunnel is built because the pieces are shaped for what can be
    // seen from there. The same value later places the camera on the car.
    const Vec3 eye = view.Triple("pos", Vec3(0, 3, -8));
    GameObject* tunnel1 = TunnelPiece(tunnel, eye, "tunnel_1", root);
    GameObject* tunnel2 = TunnelPiece(tunnel, eye, "tunnel_2", root);
    // The second piece starts one length on, where the first ends. Both must have the same length
    // for the joints to keep meeting.
    tunnel2->transform.localPosition = Vec3(0, 0, length);
    // The triggers are children of their pieces and move with them. These two carry tags, while
    // the scenery triggers below have just their names.
    Trigger("TunnelTrigger_1", tunnel1, triggerAt)->tag = "TunnelTrigger_1";
    Trigger("TunnelTrigger_2", tunnel2, triggerAt)->tag = "TunnelTrigger_2";

    const Fields scenery = backdrop.Object("scenery");
    const float sceneryTriggerAt = scenery.Number("triggerAt");
    GameObject* set1 = ScenerySet(scenery, "setOne", "environmentSet_1", root);
    GameObject* set2 = ScenerySet(scenery, "setTwo", "environmentSet_2", root);
    set2->transform.localPosition = Vec3(0, 0, length);
    // Passing a set's trigger brings the other set round to the far end of this one.
    Trigger("ThemeTwoSpawner", set1, sceneryTriggerAt);
    Trigger("ThemeOneSpawner", set2, sceneryTriggerAt);

    const Fields carData = backdrop.Object("car");
    GameObject* car =
        Vehicle(Catalog::vehicles()[static_cast<std::size_t>(ShownVehicle())], "menuCar", root);
    // The car stays at x = 0 and y = 0, so the camera's offset from it is also its place over the
    // road, as the tunnel pieces assume.
    car->transform.localPosition = Vec3(0, 0, carData.Number("startZ", 0));
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(1.9f, 1.3f, 3.9f);
    box->center = Vec3(0, 0.65f, 0);
    car->AddComponent<engine::Rigidbody>();
    auto* drive = car->AddComponent<game::MenuCarAnimation>();
    drive->car = car;
    // Passing the component's own value as the fallback keeps its default speed when the content
    // gives none.
    drive->carSpeed = carData.Integer("speed", drive->carSpeed);
    drive->tunnel_1 = tunnel1;
    drive->tunnel_2 = tunnel2;
    // Each marker is at the far end of its piece, where the other piece belongs next. With a
    // length of 100, tunnel_2 starts at 100 and its marker lies at 200, the next place for
    // tunnel_1. Once that has moved, its own marker lies at 300.
    drive->spawner_1 = Marker("spawner_1", tunnel1, length);
    drive->spawner_2 = Marker("spawner_2", tunnel2, length);
    auto* sets = car->AddComponent<game::MenuCar>();
    sets->environmentSet_1 = set1;
    sets->environmentSet_2 = set2;
    // The names cross over: the place for set two hangs on set one, and the reverse, because each
    // set follows the other.
    sets->enviTwoSpawnPoint = Marker("enviTwoSpawnPoint", set1, length);
    sets->enviOneSpawnPoint = Marker("enviOneSpawnPoint", set2, length);

    // As a child of the car the camera rides along without code of its own.
    GameObject* cam = GameObject::Create("MenuCamera", car);
    cam->transform.localPosition = eye;
    cam->transform.SetLocalEulerAngles(Vec3(view.Number("pitch", 10), 0, 0));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = view.Number("fieldOfView", camera->fieldOfView);
    // The background takes the fog's color, so distant objects fade into it without an edge.
    camera->background = fog.Colour("color", camera->background);
    cam->AddComponent<game::S_CameraShake>();

    root->SetActive(false);
    return root;
}

GarageBackdrop BuildUpgradeEnvironment(const Fields& backdrop) {
    const Fields garage = backdrop.Object("garage");
    GarageBackdrop built;
    built.root = GameObject::Create("upgradeEnvironment");
    // The root is placed before the camera is aimed, since the aim below depends on it.
    built.root->transform.localPosition = garage.Triple("at", Vec3(0.0f));
    GameObject* room = art::BuildGarage(built.root);
    // The table is used at once, so the garage art must contain a child named "Turntable".
    GameObject* table = room->FindChild("Turntable");
    Spin(table, game::RotateObject::Axis::Y, garage.Number("turntableSpeed", 0));
    const auto& defs = Catalog::vehicles();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        // Vehicles are children of the table and turn with it. They are stored in catalog order,
        // so an index means the same vehicle in this list and in the catalog. The names count from
        // 1.
        GameObject* car = Vehicle(defs[i], "Car" + std::to_string(i + 1), table);
        car->SetActive(i == 0);
        built.vehicles.push_back(car);
    }

    const Fields coin = garage.Object("hoverCoin");
    GameObject* holder = GameObject::Create("hoverCoin", built.root);
    holder->transform.localPosition = coin.Triple("pos", Vec3(0.0f));
    holder->transform.localScale = Vec3(coin.Number("scale", 1));
    // The holder carries the movement and the coin inside it the spin, so the two motions do not
    // disturb each other.
    holder->AddComponent<game::LoopMoveTween>();
    Spin(art::BuildCoin(holder), game::RotateObject::Axis::Y, coin.Number("spin", 0));

    const Fields view = garage.Object("camera");
    GameObject* cam = GameObject::Create("GarageCamera", built.root);
    cam->transform.localPosition = view.Triple("pos", Vec3(0, 2, -8));
    // lookAt is given relative to the garage, while LookAt needs a world point. With the garage at
    // (100, 0, 0), a target of (0, 1, 0) becomes (100, 1, 0).
    cam->transform.LookAt(built.root->transform.TransformPoint(view.Triple("lookAt", Vec3(0.0f))));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = view.Number("fieldOfView", camera->fieldOfView);
    camera->background = backdrop.Object("fog").Colour("color", camera->background);

    built.root->SetActive(false);
    return built;
}

}  // namespace scenes
