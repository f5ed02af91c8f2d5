/*
 * Turns a level's definition into game objects under the level's root. The data flows one way: the
 * builders read def, place art at track coordinates (z runs from the start line towards the
 * finish) and add the colliders, tags and components that gameplay reacts to. Two results go back
 * through data, the tunnel and the finish camera. Building happens in Awake, while Start copies
 * the level's speeds to the shared character controller, so def and data must be set before Awake
 * runs.
 */
#include "scenes/LevelContent.h"

#include "art/Art.h"
#include "levelplay/CharacterController.h"
#include "levelplay/Contacts.h"
#include "levelplay/FinishPresentation.h"
#include "levelplay/LevelData.h"
#include "levelplay/SavePointHandler.h"
#include "levelplay/Scenery.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderers.h"

namespace scenes {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kWidth = TrackShape::kWidth;
// The track and the tunnel begin this far behind the start line, so that the first view, from
// behind the vehicle, shows no edge of either.
constexpr float kLeadIn = 40;

// The position is local to the parent. Returning the object lets a call to create it sit inside
// the call that places it.
GameObject* Place(GameObject* g, const Vec3& at) {
    g->transform.localPosition = at;
    return g;
}

// The size is the full extent and the center is relative to the object. Since entities stand at y
// = 0, callers raise the center by half the height to rest the box on the road. The box is
// returned so that a caller can set further flags.
BoxCollider* AddBox(GameObject* g, const Vec3& size, const Vec3& center, bool trigger) {
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

// A thin trigger across the whole track at z, tagged for the vehicle's contacts.
GameObject* Gate(GameObject* parent, const std::string& name, const std::string& tag, float z) {
    // The trigger is 6 high around y = 3, so it reaches from the road up to 6.
    GameObject* g = Place(GameObject::Create(name, parent), Vec3(0, 0, z));
    g->tag = tag;
    AddBox(g, Vec3(kWidth, 6, 1), Vec3(0, 3, 0), true);
    return g;
}

// The position is local to the parent, but lookAt goes to LookAt unconverted. The two agree as
// long as the parent sits unmoved at the world's origin. The depth orders this camera against
// others.
GameObject* CameraAt(GameObject* parent, const std::string& name, const Vec3& at,
                     const Vec3& lookAt, float depth) {
    GameObject* g = Place(GameObject::Create(name, parent), at);
    g->transform.LookAt(lookAt);
    auto* cam = g->AddComponent<engine::Camera>();
    cam->depth = depth;
    return g;
}

}  // namespace

// Without both def and data the level stays empty, and nothing here tries again later.
void LevelContent::Awake() {
    if (!def || !data) return;
    BuildTrackAndTunnel();
    BuildObstacles();
    BuildCoins();
    BuildTrains();
    BuildMarkers();
    BuildFinish();
    BuildScenery();
}

// Overwrites the speeds on the one controller the levels share. If there is no controller yet,
// they are not applied.
void LevelContent::Start() {
    if (!def || !game::CharacterController::_instance) return;
    game::CharacterController* car = game::CharacterController::_instance.get();
    car->charSpeed = def->charSpeed;
    car->turnSpeed = def->turnSpeed;
    car->tunnelTurnSpeed = def->tunnelTurnSpeed;
}

void LevelContent::BuildTrackAndTunnel() {
    // The track runs on past the finish so the vehicle rolls out on something.
    const float run = def->length + 120;
    // The shift is subtracted from whatever position the builder chose. For a length of 1000, run
    // is 1120 and the track is 1160 long, from -40 to 1120.
    art::BuildTrack(def->trackLook, kWidth, run + kLeadIn, gameObject())
        ->transform.localPosition.z -= kLeadIn;
    for (float side : {-1.0f, 1.0f}) {
        // The wall is 1 thick and its center lies half a unit outside the track, so its inner face
        // falls exactly on the track's edge. The z center matches the shifted track: for a length
        // of 1000 it is 540, and the 1160 long box spans -40 to 1120. Change the lead-in or run in
        // both places together.
        GameObject* wall = Place(
            GameObject::Create(side < 0 ? "WallColliderLeft" : "WallColliderRight", gameObject()),
            Vec3(side * (kWidth / 2 + 0.5f), 0, (run - kLeadIn) / 2));
        wall->tag = "Wall";
        AddBox(wall, Vec3(1, 3, run + kLeadIn), Vec3(0, 1.5f, 0), false)->holdsBodies = true;
    }
    // The tunnel reaches 200 beyond the track's end, so the track stops while still inside it.
    GameObject* tunnel =
        art::BuildTunnel(def->tunnelLook, run + 200 + kLeadIn, TrackShape::kTunnelRadius,
                         TrackShape::kTunnelAxisHeight, gameObject());
    tunnel->transform.localPosition.z -= kLeadIn;
    tunnel->name = "Tunnel";
    data->tunnel = tunnel;
}

void LevelContent::BuildObstacles() {
    for (const ObstacleDef& o : def->obstacles) {
        // x and z come from the definition, while y stays 0. The collider takes the same size as
        // the art, so what is seen and what is hit agree.
        GameObject* g =
            Place(art::BuildObstacle(o.kind, o.size, o.look, gameObject()), Vec3(o.x, 0, o.z));
        g->tag = "Obstacle";
        AddBox(g, o.size, Vec3(0, o.size.y / 2, 0), false);
    }
}

void LevelContent::BuildCoins() {
    for (const CoinRowDef& c : def->coins) {
        GameObject* row = Place(GameObject::Create("Coins", gameObject()), Vec3(c.x, c.y, c.z));
        for (int k = 0; k < c.count; ++k) {
            // Positions are relative to the row. With dx = 1 and spacing = 3, the third coin lies
            // 2 across and 6 ahead of the first, so a nonzero dx makes a slanting row. A count of
            // 0 leaves an empty row.
            GameObject* coin = Place(art::BuildCoin(row), Vec3(c.dx * k, 0, c.spacing * k));
            coin->name = "Coin";
            coin->tag = "Coin";
            auto* sphere = coin->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.7f;
            sphere->isTrigger = true;
        }
        // One component serves the whole row, and it is added once the coins are in place as
        // children.
        row->AddComponent<game::Coin>();
    }
}

void LevelContent::BuildTrains() {
    const nlohmann::json none = nlohmann::json::object();
    for (const TrainDef& t : def->trains) {
        const Vec3 size(3, 3, 10);
        GameObject* train =
            Place(art::BuildObstacle("train", size, t.look, gameObject()), Vec3(t.x, 0, t.z));
        train->name = "Train";
        train->tag = "Obstacle";
        AddBox(train, size, Vec3(0, size.y / 2, 0), false);
        train->AddComponent<engine::Rigidbody>();
        auto* move = train->AddComponent<game::MoveTrain>();
        // Trains come towards the start line, so a positive speed in the definition becomes
        // movement along negative z.
        move->moveUnitsperSeccond = Vec3(0, 0, -t.speed);

        // stopAt is the train's center at rest. With stopAt = 100 its front rests at 95, and the
        // stopper, centered at 94 and 1 deep, begins at 94.5, which leaves a gap of half a unit.
        GameObject* stopper =
            Place(art::BuildObstacle("stopper", Vec3(3, 1.5f, 1), none, gameObject()),
                  Vec3(t.x, 0, t.stopAt - size.z / 2 - 1));
        stopper->name = "TrainStopper";
        stopper->tag = "Obstacle";
        AddBox(stopper, Vec3(3, 1.5f, 1), Vec3(0, 0.75f, 0), false);
        stopper->AddComponent<engine::Animator>();
        move->trainStoperAnim = stopper;

        // The train runs on for 5 s after its trigger, so the trigger lies that far ahead of
        // where the train comes to rest against its stopper.
        GameObject* cube = Place(GameObject::Create("TrainCube", gameObject()),
                                 Vec3(t.x, 0, t.stopAt - size.z / 2 + t.speed * 5));
        // With stopAt = 100 and a speed of 20 the cube stands at 195: a front passing there covers
        // 100 units in 5 s and ends at 95. A change to the running time must be made here too.
        cube->tag = "TrainCube";
        AddBox(cube, Vec3(2, 3, 1), Vec3(0, 1.5f, 0), true);
    }
}

void LevelContent::BuildMarkers() {
    for (float z : def->savePoints) {
        GameObject* g = Place(art::BuildSavePoint(kWidth, gameObject()), Vec3(0, 0, z));
        g->name = "SavePoint";
        AddBox(g, Vec3(kWidth, 6, 1), Vec3(0, 3, 0), true);
        // Save points and slow motion zones get no tag here; their components mark them out.
        g->AddComponent<game::SavePoint>();
    }
    for (float z : def->slowMotion) {
        GameObject* g = Place(art::BuildSlowMotionZone(kWidth, gameObject()), Vec3(0, 0, z));
        g->name = "SlowMotionZone";
        AddBox(g, Vec3(kWidth, 6, 1), Vec3(0, 3, 0), true);
        auto* beam = g->AddComponent<game::BeamNG>();
        // The camera stands 14 beyond the zone and to one side, looking back at the approaching
        // vehicle. Its depth of 2 is above the finish camera's 1. The object stays inactive until
        // it is needed.
        GameObject* cam =
            CameraAt(gameObject(), "EffectCamera", Vec3(6.5f, 2.2f, z + 14), Vec3(0, 1, z), 2);
        cam->SetActive(false);
        beam->effectCam = cam;
    }
}

void LevelContent::BuildFinish() {
    GameObject* gate =
        Place(art::BuildFinishGate(kWidth, gameObject()), Vec3(0, 0, def->finishGate));
    gate->name = "FinishGate";
    GameObject* doors = GameObject::Create("Door", gate);
    for (const char* leaf : {"DoorLeft", "DoorRight"}) {
        // Both leaves go under one object, so the presentation can handle the door as a whole. A
        // leaf the art lacks is skipped.
        if (GameObject* d = gate->FindChild(leaf)) d->SetParent(doors, true);
    }
    auto* presentation = gate->AddComponent<game::FinishPresentation>();
    presentation->door = doors;
    // The doors' trigger lies 25 before the gate, so a gate at 500 is announced at 475.
    Gate(gameObject(), "GateTrigger", "LcDoorOpen", def->finishGate - 25);

    GameObject* line =
        Place(art::BuildFinishLine(kWidth, gameObject()), Vec3(0, 0, def->finishLine));
    line->name = "FinishLine";
    Gate(gameObject(), "FinishTrigger", "LC", def->finishLine);

    GameObject* cam = CameraAt(gameObject(), "FinishCam", Vec3(5.5f, 3.5f, def->finishLine + 22),
                               Vec3(0, 1, def->finishLine), 1);
    // Here the camera component is switched off while its object stays active, unlike the slow
    // motion camera. The presentation and the level data share this one object.
    cam->GetComponent<engine::Camera>()->SetEnabled(false);
    presentation->cam = cam;
    data->finishCam = cam;
}

void LevelContent::BuildScenery() {
    using game::RotateObject;
    for (const SceneryDef& s : def->scenery) {
        GameObject* g = Place(art::BuildScenery(s.kind, s.look, gameObject()), s.position);
        g->transform.SetLocalEulerAngles(Vec3(0, s.yaw, 0));
        // A part that the art lacks is skipped, so a look without blades or a needle still builds.
        auto spin = [&](const char* part, float speed) {
            if (GameObject* p = g->FindChild(part)) {
                auto* r = p->AddComponent<RotateObject>();
                r->rotateaxis = RotateObject::Axis::Z;
                r->rotateSpeed = speed;
            }
        };
        // A spin of 0 means "use the default", so a definition cannot ask for a still fan with 0.
        // Negative values pass through unchanged.
        if (s.kind == "fan") spin("Blades", s.spin != 0 ? s.spin : 240);
        if (s.kind == "gauge") spin("Needle", s.spin != 0 ? s.spin : 30);
        if (s.kind == "plane") {
            spin("Propeller", 1500);
            // For a plane the definition's spin sets the flying speed; the propeller keeps its
            // fixed rate.
            g->AddComponent<game::PlaneController>()->speed = s.spin != 0 ? s.spin : 50;
        }
        if (s.kind == "brazier") {
            auto* fire = g->AddComponent<game::Fire>();
            game::ParticleHelper flame;
            if (GameObject* f = g->FindChild("Fire"))
                flame.part = f->GetComponent<engine::ParticleSystem>();
            flame.light = g->GetComponentInChildren<engine::Light>();
            flame.varyAlpha = flame.varyEmission = flame.varyIntensity = true;
            flame.maxAlpha = 0.9f;
            flame.alphaIncreaseRate = 0.4f;
            flame.maxEmission = 40;
            flame.emissionIncreaseRate = 12;
            flame.emissionVariation = 0.5f;
            flame.maxIntensity = 2.2f;
            flame.intensityIncreaseRate = 0.8f;
            flame.intensityVariation = 0.05f;
            if (flame.part) flame.part->startColor.a = 0.3f;
            // The list takes a copy, so the settings must be complete before this line. The
            // particle system itself is reached by pointer, and may be null if the art has no
            // "Fire" child.
            fire->particles.push_back(flame);
        }
    }
}

}  // namespace scenes
