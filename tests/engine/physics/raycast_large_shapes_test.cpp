// Short downward probes, the way wheels and feet look for the ground: they must find a large
// box wherever they start over it, and land on round shapes to the millimetre.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// The length is greater than the height, so a correct probe reaches the surface with some to
// spare.
struct Probe {
    float height;  // above the surface point under the ray
    float length;
};
// The first probe has 0.4 m to spare and the second 7 m. The round shapes below depend on that
// 0.4, because their surface falls away from the height's reference point.
constexpr Probe kProbes[] = {{0.6f, 1.0f}, {3.0f, 10.0f}};

// Collects the points where a ray went wrong, so one failing case reports a few examples
// instead of hundreds of lines.
class Misses {
public:
    // The count goes up for every miss but the text stops after four, so count() remains the true
    // total.
    void Add(const Vector3& origin, const std::string& what) {
        if (++count_ <= 4) text_ << "\n  from (" << origin.x << ", " << origin.y << ", " << origin.z << "): " << what;
    }
    int count() const { return count_; }
    // Each entry starts with its own line break, so the text can follow straight after a heading
    // and is empty when nothing went wrong.
    std::string text() const { return text_.str(); }

private:
    int count_ = 0;
    std::ostringstream text_;
};

std::string Describe(float got, float expected) {
    std::ostringstream s;
    s << "distance " << got << ", expected " << expected;
    return s.str();
}

std::string Describe(const Vector3& got, const Vector3& expected) {
    std::ostringstream s;
    s << "normal (" << got.x << ", " << got.y << ", " << got.z << "), expected (" << expected.x << ", " << expected.y
      << ", " << expected.z << ")";
    return s.str();
}

using RaycastLargeShapes = PhysicsFixture;

TEST_F(RaycastLargeShapes, ProbesFindTheTopOfLargeBoxesEverywhere) {
    struct Case {
        // Sizes run from 300 m to 10 km with the thickness fixed at 1 m, so the boxes become ever
        // flatter compared with their width.
        float size;  // x and z; one metre thick
        Vector3 position;
        Vector3 euler;
    } cases[] = {
        {300, {0, -0.5f, 0}, {}},
        {1000, {0, -0.5f, 0}, {}},
        {4000, {0, -0.5f, 0}, {}},
        {10000, {0, -0.5f, 0}, {}},
        {4000, {1200, 35, -800}, {4, 30, -3}},  // away from the origin and tilted: the box's own frame
    };
    for (const Case& c : cases) {
        GameObject* ground = StaticBox("ground", c.position, {c.size, 1, c.size});
        // The rotation is written after the box is built and no step follows, so the probes also
        // depend on queries seeing transform writes.
        ground->transform()->setRotation(Quaternion::Euler(c.euler));
        const Transform* t = ground->transform();
        const Vector3 up = t->up();

        // Top-face points in the box's own x and z: a grid out to the edges, and the places the
        // bike first fell through.
        std::vector<Vector3> top;
        // Shares of the full size, measured from the centre, so 0.5 would be the edge itself. At
        // 0.499 a point lies 0.3 m inside the edge of the 300 m box and 10 m inside that of the 10
        // km one. The grid has 36 points.
        const float fractions[] = {-0.499f, -0.3f, 0, 0.17f, 0.41f, 0.499f};
        for (const float u : fractions) {
            for (const float v : fractions) top.push_back({u * c.size, 0.5f, v * c.size});
        }
        for (const float z : {400.0f, 1480.0f}) {
            // Used where the point is on the box: the 300 m box takes neither, the 1000 m box just
            // 400, and the larger ones both.
            if (z < c.size * 0.5f) top.push_back({0, 0.5f, z});
        }

        Misses misses;
        for (const Probe& p : kProbes) {
            for (const Vector3& local : top) {
                // The start is straight above the surface point in world space and the ray goes
                // straight down, so the right distance is p.height even on the tilted box.
                const Vector3 origin = t->TransformPoint(local) + Vector3::up() * p.height;
                RaycastHit hit;
                // The checks form a chain, so each ray adds at most one entry, for the first thing
                // wrong with it.
                if (!Physics::Raycast(origin, Vector3::down(), hit, p.length)) {
                    misses.Add(origin, "no hit");
                } else if (std::abs(hit.distance - p.height) > 1e-3f) {
                    misses.Add(origin, Describe(hit.distance, p.height));
                } else if ((hit.normal - up).magnitude() > 1e-3f) {
                    // Compared with the box's own up vector, since on the tilted box the world's
                    // up would be the wrong normal.
                    misses.Add(origin, Describe(hit.normal, up));
                }
            }
        }
        // Just past an edge, and too short to reach: nothing.
        const Vector3 beside = t->TransformPoint({c.size * 0.5f + 0.3f, 0.5f, 0}) + Vector3::up() * 0.6f;
        if (Physics::Raycast(beside, Vector3::down(), 1.0f)) misses.Add(beside, "hit beside the edge");
        const Vector3 above = t->TransformPoint({0, 0.5f, 0}) + Vector3::up() * 0.6f;
        // The surface is 0.6 m below and the ray is 0.55 m long.
        if (Physics::Raycast(above, Vector3::down(), 0.55f)) misses.Add(above, "hit beyond the ray's length");

        EXPECT_EQ(misses.count(), 0) << c.size << " m box at (" << c.position.x << ", " << c.position.y << ", "
                                     << c.position.z << ")" << misses.text();
        // The next box takes the same place at another size, and a leftover one could answer its
        // probes.
        world.DestroyImmediate(ground);
    }
}

TEST_F(RaycastLargeShapes, ProbesLandOnRoundShapesWithinAMillimetre) {
    constexpr float kSphereRadius = 0.35f, kCapsuleRadius = 0.3f, kCapsuleHeight = 1.6f;
    struct Case {
        const char* name;
        bool capsule;
        int direction;  // capsule axis
        Vector3 position;
        float yaw;
        bool onBody;  // one of two colliders of a kinematic body (Bullet's compound)
    } cases[] = {
        {"sphere", false, 1, {0, 1, 0}, 0, false},
        {"far sphere", false, 1, {1480, 1, 400}, 0, false},
        {"standing capsule", true, 1, {400, 2, 1480}, 0, false},
        {"lying capsule", true, 0, {0, 1, 0}, 0, false},
        {"turned capsule", true, 2, {-37, 1, 12}, 40, false},
        {"sphere on a body", false, 1, {10, 1, 10}, 0, true},
        {"capsule on a body", true, 0, {-1480, 1, 400}, 25, true},
    };
    for (const Case& c : cases) {
        GameObject* go = Object(c.name, c.position);
        go->transform()->setRotation(Quaternion::Euler(0, c.yaw, 0));
        // The object that carries the round collider: the root itself, or a child of it when the
        // shape is one part of a body.
        GameObject* holder = go;
        if (c.onBody) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->setIsKinematic(true);
            // This second collider makes the body a compound. It hangs 3 m below the root, so the
            // round part is what a probe from above should meet first.
            AddBox(Object("other part", c.position, go->transform()), Vector3::one() * 0.2f, {0, -3, 0});
            holder = Object("round part", {}, go->transform());
            // Replaces the world position given just above with an offset from the body, so the
            // parent's yaw takes part in where the shape ends up.
            holder->transform()->setLocalPosition({0.4f, 0, -0.2f});
        }
        // Off the object's origin, so a result that ignored the collider's own centre would miss
        // by more than the tolerance.
        const Vector3 center{0, 0.1f, 0.05f};
        Collider* shape = nullptr;
        float r = kSphereRadius, halfSegment = 0;
        if (c.capsule) {
            auto* capsule = holder->AddComponent<CapsuleCollider>();
            capsule->setRadius(kCapsuleRadius);
            capsule->setHeight(kCapsuleHeight);
            capsule->setDirection(c.direction);
            capsule->setCenter(center);
            r = kCapsuleRadius;
            // The height includes both round ends, so the straight part is 1.6 - 2 * 0.3 = 1.0 m
            // and half of it 0.5.
            halfSegment = kCapsuleHeight * 0.5f - r;
            shape = capsule;
        } else {
            auto* sphere = holder->AddComponent<SphereCollider>();
            sphere->setRadius(kSphereRadius);
            sphere->setCenter(center);
            shape = sphere;
        }
        Steps(1);

        // The segment's middle and its horizontal half (a standing capsule's segment rises
        // under the ray instead), in doubles for the analytic answer.
        const Transform* t = holder->transform();
        const Vector3 mid = t->TransformPoint(center);
        const bool standing = c.capsule && c.direction == 1;
        Vector3 axis;
        axis[c.direction] = 1;
        // e1 and e2 are level and at right angles, with e1 along a lying capsule. A standing
        // capsule's axis points up, and its cross product with up would be zero, so it uses the
        // object's right vector, as does the sphere. Shapes are turned by yaw alone, which keeps
        // e1 level.
        const Vector3 e1 = standing || !c.capsule ? t->right() : (t->rotation() * axis).normalized();
        const Vector3 e2 = Vector3::Cross(e1, Vector3::up()).normalized();
        const double flatHalf = standing ? 0 : halfSegment;
        const double rise = standing ? halfSegment : 0;
        // Height of the shape's highest point. The standing capsule at y 2 has its middle at 2.1,
        // so its crown is 2.1 + 0.5 + 0.3 = 2.9; the capsule lying at y 1 has it at 1.1 + 0.3 =
        // 1.4.
        const double crown = mid.y + rise + r;

        Misses misses;
        int probed = 0;
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                // i runs from 0 to 8, so the factor goes from -1 to 1 in quarters and covers the
                // shape's length, with j doing the same across its width.
                const double a = (i / 4.0 - 1.0) * (flatHalf + 0.97 * r);
                const double b = (j / 4.0 - 1.0) * 0.97 * r;
                const double along = std::abs(a) > flatHalf ? std::abs(a) - flatHalf : 0;  // past the segment's end
                const double d2 = along * along + b * b;
                // Drops the grid corners that lie off the rounded outline, and the outermost 3% of
                // the radius. Near the rim the surface is almost upright, so a tiny sideways error
                // would become a large one in height.
                if (d2 > 0.97 * 0.97 * r * r) continue;
                const Vector3 q = mid + e1 * static_cast<float>(a) + e2 * static_cast<float>(b);
                for (const Probe& p : kProbes) {
                    // The height is counted from the crown, not from the surface under the ray. At
                    // 0.97 of the radius the surface is about 0.76 r lower, 0.27 m for the sphere,
                    // so the short probe needs 0.87 m of its 1.0.
                    const Vector3 origin{q.x, static_cast<float>(crown + p.height), q.z};
                    // Where the vertical line through the (float) origin meets the surface.
                    const double dx = double(origin.x) - mid.x, dz = double(origin.z) - mid.z;
                    // The origin's place along e1 and e2, worked out again from the rounded
                    // floats. At x 1480 neighbouring floats are about 0.0001 m apart, so the
                    // intended a and b are no longer exactly where the ray runs.
                    const double s = dx * e1.x + dz * e1.z, w = dx * e2.x + dz * e2.z;
                    // Nearest point of the level segment, held within its ends. For spheres and
                    // standing capsules flatHalf is 0, so this is 0 and the shape is treated as a
                    // ball.
                    const double sc = std::max(-flatHalf, std::min(flatHalf, s));
                    const double h2 = (s - sc) * (s - sc) + w * w;
                    // Height of the ball's surface above its centre by Pythagoras: with r 0.3 and
                    // 0.18 m off the axis, the lift is 0.24. The max keeps rounding from putting a
                    // negative number under the root.
                    const double lift = std::sqrt(std::max(0.0, double(r) * r - h2));
                    const double surface = mid.y + rise + lift;
                    const double expected = origin.y - surface;
                    // The vector from the nearest segment point to the surface has length r, so
                    // dividing by r gives a unit normal.
                    const Vector3 normal = ((e1 * static_cast<float>(s - sc) + e2 * static_cast<float>(w)) +
                                            Vector3::up() * static_cast<float>(lift)) / r;
                    ++probed;
                    RaycastHit hit;
                    if (!Physics::Raycast(origin, Vector3::down(), hit, p.length)) {
                        misses.Add(origin, "no hit");
                    } else if (hit.collider != shape) {
                        misses.Add(origin, "hit another collider");
                    } else if (std::abs(hit.distance - expected) > 1e-3) {
                        misses.Add(origin, Describe(hit.distance, static_cast<float>(expected)));
                    } else if ((hit.normal - normal).magnitude() > 2e-3f) {
                        misses.Add(origin, Describe(hit.normal, normal));
                    }
                }
            }
        }
        // Guards against the skip above dropping nearly everything, which would leave no misses to
        // count. On a sphere up to 49 of the 81 grid points remain, each probed twice.
        EXPECT_GT(probed, 60) << c.name;
        EXPECT_EQ(misses.count(), 0) << c.name << ": " << misses.count() << " of " << probed << misses.text();
        world.DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace engine::test
