/*
 * Checks the world values a Transform answers against the same values worked out from scratch. The
 * Uncached helpers climb from an object through its parents and combine their local values, and
 * ExpectWorldValuesFresh compares the results with the Transform's own. Chain reads each world
 * value once before a test changes anything, so a cache that misses the change shows up as a
 * mismatch. Several changes write local fields directly, with no call that could announce them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::EngineTest;

// The world values made afresh from the local values up the chain, with nothing cached.
Mat4 UncachedMatrix(const GameObject* g) {
    Mat4 m(1.0f);
    for (; g; g = g->parent()) {
        const Transform& t = g->transform;
        const Mat4 moved = glm::translate(Mat4(1.0f), t.localPosition);
        // Each parent's matrix goes on the left, and within a level a point is scaled, then
        // turned, then moved. In Chain, the child's (1, 0, 0) is doubled by its parent and moved
        // by (0, 0, 5), which puts it at (2, 0, 5) in grand's space.
        m = glm::scale(moved * glm::mat4_cast(t.localRotation), t.localScale) * m;
    }
    return m;
}

Quat UncachedRotation(const GameObject* g) {
    // The first argument is w, so this is the identity, the right start for a product.
    Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    for (; g; g = g->parent()) q = g->transform.localRotation * q;
    return q;
}

Vec3 UncachedScale(const GameObject* g) {
    Vec3 s(1.0f);
    // Multiplies axis by axis and takes no account of rotation, which is the rule lossyScale is
    // held to.
    for (; g; g = g->parent()) s *= g->transform.localScale;
    return s;
}

void ExpectWorldValuesFresh(const GameObject* g) {
    const Mat4 m = g->transform.WorldMatrix(), want = UncachedMatrix(g);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], want[c][r], 1e-4f) << c << "," << r;
    }
    // GLM matrices are stored by column, and the fourth column holds the translation.
    EXPECT_NEAR(glm::distance(g->transform.position(), Vec3(want[3])), 0, 1e-4f);
    // q and -q are the same rotation, so the dot product may be 1 or -1, hence the abs.
    EXPECT_NEAR(glm::abs(glm::dot(g->transform.rotation(), UncachedRotation(g))), 1, 1e-5f);
    EXPECT_NEAR(glm::distance(g->transform.lossyScale(), UncachedScale(g)), 0, 1e-5f);
}

// grand > parent > child, and a second root to move the child under. Every world value has
// been asked for once, so that each later answer comes from a cache where one is kept.
struct Chain {
    // Members are initialised in the order written, so each parent must be declared above its
    // child.
    GameObject* grand = GameObject::Create("grand");
    GameObject* parent = GameObject::Create("parent", grand);
    GameObject* child = GameObject::Create("child", parent);
    GameObject* other = GameObject::Create("other");

    Chain() {
        grand->transform.localPosition = Vec3(1, 2, 3);
        grand->transform.SetLocalEulerAngles(Vec3(0, 30, 0));
        parent->transform.localPosition = Vec3(0, 0, 5);
        parent->transform.localScale = Vec3(2.0f);
        child->transform.localPosition = Vec3(1, 0, 0);
        other->transform.localPosition = Vec3(-4, 0, 0);
        for (GameObject* g : {grand, parent, child, other}) ExpectWorldValuesFresh(g);
    }
};

using TransformTest = EngineTest;

TEST_F(TransformTest, AChildsWorldValuesFollowEveryChangeUpItsChain) {
    struct Change {
        std::string what;
        std::function<void(Chain&)> apply;
    };
    const std::vector<Change> changes = {
        {"grandparent's field written", [](Chain& c) { c.grand->transform.localPosition.x += 10; }},
        {"grandparent turned", [](Chain& c) { c.grand->transform.Rotate(Vec3(0, 45, 0)); }},
        {"grandparent scaled", [](Chain& c) { c.grand->transform.localScale = Vec3(3, 1, 1); }},
        {"parent placed in the world", [](Chain& c) { c.parent->transform.SetPosition(Vec3(7)); }},
        {"child's own field written", [](Chain& c) { c.child->transform.localPosition.y = 4; }},
        {"child moved to another root, keeping its place",
         [](Chain& c) { c.child->SetParent(c.other); }},
        {"child moved to another root, keeping its local values",
         [](Chain& c) { c.child->SetParent(c.other, false); }},
        {"child made a root", [](Chain& c) { c.child->SetParent(nullptr, false); }},
        {"parent made a root", [](Chain& c) { c.parent->SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new chain for each change, with its caches filled again, so that no case leans on the
        // one before.
        Chain chain;
        const Mat4 before = chain.child->transform.WorldMatrix();
        change.apply(chain);
        // If a change left the child's matrix as it was, a stale cache would pass the check below
        // unnoticed.
        EXPECT_NE(chain.child->transform.WorldMatrix(), before);
        ExpectWorldValuesFresh(chain.child);
    }
}

TEST_F(TransformTest, AChildOrASiblingChangingLeavesAParentAsItWas) {
    Chain chain;
    const Mat4 before = chain.parent->transform.WorldMatrix();
    chain.child->transform.localPosition = Vec3(9, 9, 9);
    GameObject::Create("sibling", chain.grand)->transform.localScale = Vec3(5.0f);
    // Compared exactly, not nearly: nothing in the parent's own chain has changed, so its answer
    // must not shift even by rounding.
    EXPECT_EQ(chain.parent->transform.WorldMatrix(), before);
    ExpectWorldValuesFresh(chain.child);
}

}  // namespace
}  // namespace engine
