/*
 * Checks which spheres a camera view shows and how the view projects points. The fixture sets up
 * one camera and its fog settings, a test changes either of them, and the view is then built from
 * their current state. The last test needs no fixture and checks how a matrix moves and scales a
 * bounding sphere.
 */
#include "platform/backend/render/SceneView.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace backend {
namespace {

using engine::Vec3;

// A camera at the origin looking down +z, as the level's chase camera does.
class SceneViewTest : public testing::Test {
  protected:
    SceneViewTest() {
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        camera->farClip = 400;
        settings.fogStart = 20;
        settings.fogEnd = 160;
    }
    // Built afresh on each call, so changes a test makes to the camera or settings beforehand take
    // effect.
    SceneView View() const { return SceneView::Of(*camera, 16.0f / 9.0f, settings); }
    bool Shown(Vec3 centre, float radius) const {
        const SceneView v = View();
        const BoundingSphere s{centre, radius};
        // A sphere must pass both tests: near enough by depth, and touching the frustum.
        return v.DepthOf(s) <= v.maxDistance && v.frustum.Intersects(s);
    }

    engine::World world;
    engine::Camera* camera;
    engine::RenderSettings settings;
};

TEST_F(SceneViewTest, ShowsWhatIsAheadUpToTheEndOfTheFog) {
    EXPECT_TRUE(Shown({0, 0, 10}, 1));
    EXPECT_TRUE(Shown({0, 0, 159}, 1));
    EXPECT_FALSE(Shown({0, 0, 170}, 1));
    EXPECT_TRUE(Shown({0, 0, 170}, 15));  // reaches back into the fog
    EXPECT_FALSE(Shown({0, 0, -5}, 1));   // behind
    EXPECT_FALSE(Shown({40, 0, 10}, 1));  // far off to the side
    // A tunnel segment around the camera is drawn.
    EXPECT_TRUE(Shown({0, 0, 0}, 8));
}

TEST_F(SceneViewTest, WithoutFogTheFarClipLimits) {
    settings.fog = false;
    // 300 lies past fogEnd at 160, so it shows only because the fog no longer limits the distance.
    EXPECT_TRUE(Shown({0, 0, 300}, 1));
    EXPECT_FALSE(Shown({0, 0, 420}, 1));
    EXPECT_EQ(View().fogScale, 0.0f);
}

TEST_F(SceneViewTest, FollowsTheCameraTurn) {
    camera->gameObject()->transform.SetLocalEulerAngles({0, 90, 0});  // now looking down +x
    EXPECT_TRUE(Shown({10, 0, 0}, 1));
    EXPECT_FALSE(Shown({0, 0, 10}, 1));
    const SceneView v = View();
    // A quarter turn about y takes +z to +x, and the camera's right from +x to -z.
    EXPECT_NEAR(v.forward.x, 1, 1e-5f);
    EXPECT_NEAR(v.right.z, -1, 1e-5f);
}

TEST_F(SceneViewTest, ProjectsRightToTheRightAndUpToTheTop) {
    const SceneView v = View();
    auto ndc = [&](Vec3 p) {
        const engine::Vec4 c = v.viewProjection * engine::Vec4(p, 1);
        // Dividing by w turns clip coordinates into normalised ones, where the centre of the view
        // is 0 and signs give the side.
        return Vec3(c) / c.w;
    };
    EXPECT_GT(ndc({1, 0, 10}).x, 0);
    EXPECT_GT(ndc({0, 1, 10}).y, 0);
    EXPECT_LT(ndc({0, 0, 10}).z, ndc({0, 0, 50}).z);
}

TEST(Transformed, ScalesTheRadiusByTheLargestAxis) {
    engine::Mat4 m = glm::translate(engine::Mat4(1.0f), Vec3(5, 0, 0));
    m = glm::scale(m, Vec3(1, 3, 2));
    // The matrix scales first, then translates: x is 1 * 1 + 5 = 6, and the radius is 2 * 3 = 6,
    // from the y axis.
    const BoundingSphere s = Transformed({{1, 0, 0}, 2}, m);
    EXPECT_NEAR(s.center.x, 6, 1e-5f);
    EXPECT_NEAR(s.radius, 6, 1e-5f);
}

}  // namespace
}  // namespace backend
