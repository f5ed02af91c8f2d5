/*
 * Geometry checks for meshes and for objects built from them. Small helpers read triangles out of
 * the index list in double precision, and the public checks build on them: some look at one
 * triangle at a time, while IsClosedOutward weighs each face against the whole mesh. Checks that
 * can fail return an AssertionResult naming the mesh and the triangle. IsWellFormed validates the
 * indices that the other checks use without testing, so it belongs before them.
 */
#include "unit/art/MeshChecks.h"

#include <array>
#include <cmath>
#include <numbers>

namespace art::testing {

namespace {

using DVec3 = glm::dvec3;

// Converting to double here keeps rounding far below the tiny probe step that IsClosedOutward
// uses.
DVec3 Corner(const engine::Mesh& mesh, std::size_t t, int k) {
    return DVec3(mesh.positions[mesh.indices[3 * t + k]]);
}

// The cross product follows the right-hand rule, so it points to the side from which the corners
// run counterclockwise. It is not normalised: its length is twice the area, and a triangle without
// area gives zero.
DVec3 FaceCross(const engine::Mesh& mesh, std::size_t t) {
    const DVec3 a = Corner(mesh, t, 0);
    return glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a);
}

DVec3 Centroid(const engine::Mesh& mesh, std::size_t t) {
    return (Corner(mesh, t, 0) + Corner(mesh, t, 1) + Corner(mesh, t, 2)) / 3.0;
}

using Triangles = std::vector<std::array<DVec3, 3>>;

// Expands the indices once, because WindingNumber visits the whole list for each probe point.
Triangles TrianglesOf(const engine::Mesh& mesh) {
    Triangles all(mesh.indices.size() / 3);
    for (std::size_t t = 0; t < all.size(); ++t) {
        for (int k = 0; k < 3; ++k) all[t][k] = Corner(mesh, t, k);
    }
    return all;
}

// The generalised winding number: the solid angle the mesh subtends at `p`, over 4 pi.
double WindingNumber(const Triangles& triangles, const DVec3& p) {
    double sum = 0;
    for (const auto& tri : triangles) {
        const DVec3 a = tri[0] - p;
        const DVec3 b = tri[1] - p;
        const DVec3 c = tri[2] - p;
        const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
        const double num = glm::dot(a, glm::cross(b, c));
        const double den =
            la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
        // Half of a triangle's solid angle has the tangent num / den. atan2 is needed because den
        // turns negative when the triangle covers more than half of the view, and a plain
        // arctangent would then give the wrong angle. Inside a closed outward solid the sum is 4
        // pi, which yields 1; outside it cancels to 0.
        sum += 2.0 * std::atan2(num, den);
    }
    return sum / (4.0 * std::numbers::pi);
}

// Across a face of a well-made solid the winding number steps from a whole number of pieces
// (zero when the face is on the outside) to one more. A flipped face or a hole leaves fractions
// around it, an exact overlap of two faces a step of two.
bool OutsideToInside(double front, double behind) {
    constexpr double kSlack = 1e-3;
    // A good outer face has 0 in front and 1 behind. A solid turned inside out has -1 in front and
    // 0 behind, which is also a step of one, so only the test for a front of at least zero rejects
    // it.
    return std::abs(front - std::round(front)) < kSlack && std::round(front) >= 0 &&
           std::abs(behind - front - 1.0) < kSlack;
}

}  // namespace

::testing::AssertionResult IsWellFormed(const engine::Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    if (mesh.normals.size() != n || mesh.colors.size() != n || mesh.uvs.size() != n) {
        return ::testing::AssertionFailure() << mesh.name << ": attribute counts differ";
    }
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        return ::testing::AssertionFailure()
               << mesh.name << ": " << mesh.indices.size() << " indices";
    }
    // Indices are checked before the next loop, which uses them to read positions and normals.
    for (std::uint32_t i : mesh.indices) {
        if (i >= n)
            return ::testing::AssertionFailure() << mesh.name << ": index " << i << " of " << n;
    }
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        for (int k = 0; k < 3; ++k) {
            const engine::Vec3& normal = mesh.normals[mesh.indices[3 * t + k]];
            if (std::abs(glm::length(normal) - 1.0f) > 1e-4f) {
                return ::testing::AssertionFailure()
                       << mesh.name << ": normal of length " << glm::length(normal);
            }
            // A triangle without area has a zero cross product and fails here too, so meshes that
            // pass can have their face normals normalised.
            if (glm::dot(DVec3(normal), FaceCross(mesh, t)) <= 0) {
                return ::testing::AssertionFailure()
                       << mesh.name << ": triangle " << t << " is wound against its normal";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

double SignedVolume(const engine::Mesh& mesh) {
    double volume = 0;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        // Each triangle forms a tetrahedron with the origin, of volume a . (b x c) / 6. In a
        // closed mesh the parts outside the solid cancel out, so the origin may lie anywhere;
        // inward winding makes the total negative.
        volume +=
            glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0;
    }
    return volume;
}

::testing::AssertionResult IsClosedOutward(const engine::Mesh& mesh) {
    constexpr double kStep = 1e-5;
    const Triangles triangles = TrianglesOf(mesh);
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        // Needs a triangle with a real area, since normalising a zero vector gives NaN.
        const DVec3 n = glm::normalize(FaceCross(mesh, t));
        // Probe at the centroid, then toward each corner while they keep failing: another
        // piece's surface that merely crosses the face may run through one probe, not all.
        const DVec3 c = Centroid(mesh, t);
        int wrong = 0;
        double behind = 0, front = 0;
        // k = -1 is the centroid and 0 to 2 are the points halfway to the corners. The loop goes
        // on only while each probe so far has failed: one success leaves wrong behind k + 1 and
        // ends it, and wrong reaches 4 only if all four fail.
        for (int k = -1; k < 3 && wrong == k + 1; ++k) {
            const DVec3 p = k < 0 ? c : 0.5 * (c + Corner(mesh, t, k));
            behind = WindingNumber(triangles, p - kStep * n);
            front = WindingNumber(triangles, p + kStep * n);
            if (!OutsideToInside(front, behind)) ++wrong;
        }
        if (wrong == 4) {
            // The position printed is the centroid, while the two winding numbers come from the
            // last probe tried.
            return ::testing::AssertionFailure()
                   << mesh.name << ": triangle " << t << " at (" << c.x << ", " << c.y << ", "
                   << c.z << ") has winding " << behind << " behind and " << front << " in front";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FacesTheAxis(const engine::Mesh& mesh) {
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const DVec3 c = Centroid(mesh, t);
        const DVec3 toAxis(-c.x, -c.y, 0);
        // Triangles seen edge-on, such as those facing along z, give a product near zero. The
        // small negative limit lets them pass despite rounding.
        if (glm::dot(glm::normalize(FaceCross(mesh, t)), toAxis) < -1e-4) {
            return ::testing::AssertionFailure()
                   << mesh.name << ": triangle " << t << " at (" << c.x << ", " << c.y << ", "
                   << c.z << ") looks away from the axis";
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<const engine::MeshRenderer*> RenderersIn(const engine::GameObject& root) {
    std::vector<const engine::MeshRenderer*> all;
    for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        all.push_back(r);
    return all;
}

std::size_t TriangleCount(const engine::GameObject& root) {
    std::size_t count = 0;
    // A mesh shared by several renderers is counted once for each of them, so the result is the
    // number of triangles drawn and not the number stored.
    for (const engine::MeshRenderer* r : RenderersIn(root)) count += r->mesh->indices.size() / 3;
    return count;
}

Bounds BoundsOf(const engine::GameObject& root) {
    Bounds b;
    for (const engine::MeshRenderer* r : RenderersIn(root)) {
        const engine::Mat4 m = r->gameObject()->transform.WorldMatrix();
        for (const engine::Vec3& p : r->mesh->positions) {
            // The fourth component of 1 makes the matrix apply its translation too. Transforming
            // each vertex, and not just the corners of a local box, keeps the bounds tight for
            // rotated parts.
            const engine::Vec3 w(m * engine::Vec4(p, 1.0f));
            b.lo = glm::min(b.lo, w);
            b.hi = glm::max(b.hi, w);
        }
    }
    return b;
}

// Works in the mesh's own space, without the object's transform. The finish door test needs this
// to see where a door lies relative to its hinge.
Bounds BoundsOf(const engine::Mesh& mesh) {
    Bounds b;
    for (const engine::Vec3& p : mesh.positions) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

}  // namespace art::testing
