/*
 * Checks layer names and masks, and the overlap and ray queries of Physics2D. Most checks place a
 * few shapes at known coordinates and query at once, without running a frame, so the queries must
 * see the scene as the code has just left it. Masks limit which layers a query can return.
 */
#include <string>

#include "PhysicsTestKit.h"

namespace soul::test {
namespace {

using QueriesTest = PhysicsTest;

TEST_F(QueriesTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    const int hud = LayerMask::NameToLayer("hud");
    const int walls = LayerMask::NameToLayer("walls");
    EXPECT_GE(hud, 8);
    // An unknown name adds no bit to the mask; the lookup below gives -1 for it, which could not
    // be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"hud", "walls", "no such layer"}), (1u << hud) | (1u << walls));
    EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
    // A mask has 32 bits, so 40 is out of range and gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    Physics2D::SetLayerName(20, "shields");
    EXPECT_EQ(LayerMask::NameToLayer("shields"), 20);
    EXPECT_EQ(LayerMask::GetMask("shields"), 1u << 20);
}

TEST_F(QueriesTest, OverlapQueriesRespectMasksAndCaps) {
    const int enemies = LayerMask::NameToLayer("enemies");
    const int walls = LayerMask::NameToLayer("walls");
    std::vector<Collider2D*> enemyShapes;
    for (int i = 0; i < 5; ++i) {
        // Centres are 0.5 apart and the boxes 0.4 wide, which leaves gaps of 0.1. Only the last
        // one is a trigger.
        GameObject& e = Box("enemy" + std::to_string(i), {0.5f * i, 0}, {0.4f, 0.4f}, i == 4);
        e.SetLayer(enemies);
        enemyShapes.push_back(e.GetComponent<Collider2D>());
    }
    // Fits in the gap between the third enemy, ending at 1.2, and the fourth, starting at 1.3.
    GameObject& wall = Box("wall", {1.25f, 0}, {0.04f, 4});
    wall.SetLayer(walls);
    const uint32_t enemyMask = LayerMask::GetMask("enemies");

    Collider2D* buffer[8] = {};
    struct Case {
        const char* name;
        uint32_t mask;
        int cap;
        int expected;
    };
    const Case cases[] = {
        {"all within the cap", enemyMask, 8, 5},
        {"capped", enemyMask, 3, 3},
        {"zero cap", enemyMask, 0, 0},
        {"other layer only", LayerMask::GetMask("walls"), 8, 1},
        {"both layers", enemyMask | LayerMask::GetMask("walls"), 8, 6},
        {"no layer", LayerMask::GetMask("hud"), 8, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The circle spans x -0.3 to 2.3 and reaches all six shapes. The result counts what was
        // written to the buffer, so a cap of 3 gives 3, not 5.
        const int n = Physics2D::OverlapCircleNonAlloc({1, 0}, 1.3f, buffer, tc.cap, tc.mask);
        EXPECT_EQ(n, tc.expected);
    }
    // Creation order: a capped query keeps the first ones made.
    ASSERT_EQ(Physics2D::OverlapCircleNonAlloc({1, 0}, 1.3f, buffer, 3, enemyMask), 3);
    EXPECT_EQ(buffer[0], enemyShapes[0]);
    EXPECT_EQ(buffer[2], enemyShapes[2]);

    EXPECT_EQ(Physics2D::OverlapCircle({1.25f, 0}, 0.01f, enemyMask), nullptr);  // only the wall
    EXPECT_EQ(Physics2D::OverlapCircle({1.25f, 0}, 0.01f, ~0u), wall.GetComponent<Collider2D>());
    // Triggers are found too.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0.1f}, enemyMask), enemyShapes[4]);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0.3f}, enemyMask), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, LayerMask::GetMask("walls")), nullptr);
    // This box spans x 0.3 to 0.7 and y -0.2 to 0.2.
    EXPECT_TRUE(enemyShapes[1]->OverlapPoint({0.6f, 0.15f}));
    EXPECT_FALSE(enemyShapes[1]->OverlapPoint({0.6f, 0.25f}));
}

TEST_F(QueriesTest, QueriesSeeTransformsMovedByCodeThisFrame) {
    GameObject& rock = Box("rock", {0, 0}, {1, 1});
    GameObject& ship = Ball("ship", {0, 5}, {0, 0});
    fx.Frames(1);
    rock.transform().SetPosition(vec3(10, 0, 0));
    ship.transform().SetPosition(vec3(-10, 0, 0));
    // No frame has run since the moves, so a query working from the last step's positions would
    // still find the rock here.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), rock.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), ship.GetComponent<Collider2D>());
    // A new collider is found in the frame it is made.
    GameObject& late = Box("late", {20, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), late.GetComponent<Collider2D>());
    // Scaling the object scales the shape.
    late.transform().SetLocalScale({4, 1, 1});
    // Scaled by 4 the box spans 18 to 22; unscaled it ended at 20.5.
    EXPECT_EQ(Physics2D::OverlapPoint({21.5f, 0}), late.GetComponent<Collider2D>());
    EXPECT_NEAR(late.GetComponent<Collider2D>()->bounds().size().x, 4.0f, 1e-5f);
}

TEST_F(QueriesTest, RaycastFindsTheNearestOnTheMask) {
    const int walls = LayerMask::NameToLayer("walls");
    GameObject& near = Box("near", {3, 0}, {1, 1}, true);
    GameObject& far = Box("far", {6, 0}, {1, 1});
    far.SetLayer(walls);

    // The direction has length 2, yet the distance comes back as 2.5 in world units. The box hit
    // is a trigger, so rays report those too.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near.GetComponent<Collider2D>());
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);

    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, LayerMask::GetMask("walls"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, far.GetComponent<Collider2D>());
    // The fraction is the share of the ray's length: the face at 5.5 on a ray of 10 gives 0.55.
    EXPECT_NEAR(hit.fraction, 0.55f, 0.005f);

    // A ray of 5 ends before the face at 5.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5.0f, LayerMask::GetMask("walls")));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    // A zero direction counts as a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    near.SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, far.GetComponent<Collider2D>());
}

}  // namespace
}  // namespace soul::test
