// The bike's shortcuts agree with the long way round: the lean's cosine read straight from the
// rotation, and the remembered rake cosines.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bike/bike_math.h"

using namespace engine;
namespace bm = Torvik_Pro::bikemath;

namespace {

TEST(BikeMath, CosRollMatchesTheCosineOfTheEngineEulerRoll) {
    const Vector3 rotations[] = {{0, 0, 0},     {0, 0, 25},   {0, 0, -40},   {0, 0, 180},  {0, 0, 95},
                                 {10, 0, 30},   {0, 45, -20}, {-30, 80, 60}, {89.99f, 0, 30}, {90, 0, 0},
                                 {-90, 20, 10}, {5, 170, 270}};
    for (const Vector3& e : rotations) {
        const Quaternion q = Quaternion::Euler(e);
        const float expected = std::cos(std::fabs(q.eulerAngles().z) * Mathf::Deg2Rad);
        EXPECT_NEAR(bm::CosRoll(q), expected, 2e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // An unnormalised rotation reads as its normalised self.
    const Quaternion q = Quaternion::Euler(0, 0, 30);
    EXPECT_NEAR(bm::CosRoll(Quaternion(q.x * 3, q.y * 3, q.z * 3, q.w * 3)), std::cos(30 * Mathf::Deg2Rad), 1e-5f);
}

TEST(BikeMath, RakeCosinesFollowAChangedAngle) {
    bm::RakeCosines cosines;
    const float angles[] = {15, 0, 15, 30, 0, 89, 15};  // 89 degrees is too steep: no rake
    for (float a : angles) EXPECT_FLOAT_EQ(cosines(a), bm::RakeCosine(a)) << a;
    EXPECT_FLOAT_EQ(cosines.ProbeLength(0.5f, 15), bm::ProbeLength(0.5f, 15));
    EXPECT_FLOAT_EQ(cosines(NAN), 1.0f) << "not a number counts as no rake";
}

}  // namespace
