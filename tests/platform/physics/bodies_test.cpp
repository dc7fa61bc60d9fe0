#include <cmath>

#include "PhysicsTestKit.h"

namespace soul::test {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, VelocityMovesTheTransformAndGravityIsOffByDefault) {
    GameObject& ball = Ball("ball", {0, 0}, {3, 0});
    GameObject& stone = Ball("stone", {0, 10}, {0, 0});
    stone.GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    fx.Frames(50);  // one second
    // 50 frames of 0.02 s at 3 units/s make 3 units.
    EXPECT_NEAR(ball.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 1e-6f);
    EXPECT_LT(stone.transform().position().y, 10.0f - 4.0f);

    // Moved by code: the body is put there and keeps its velocity.
    ball.transform().SetPosition(vec3(-5, 1, 0));
    fx.Frames(10);
    // Ten frames at 3 units/s add 0.6 to the new position, giving the -4.4 that must still hold
    // after the frames at time scale 0.
    EXPECT_NEAR(ball.transform().position().x, -5.0f + 0.6f, 1e-3f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().x, 3.0f, 1e-5f);

    // No steps at time scale 0.
    Time::timeScale = 0.0f;
    fx.Frames(10);
    EXPECT_NEAR(ball.transform().position().x, -4.4f, 1e-3f);
    Time::timeScale = 1.0f;
}

TEST_F(BodiesTest, FreezeRotationHoldsAndReleases) {
    GameObject& wheel = Make("wheel", {0, 0});
    auto& rb = wheel.AddComponent<Rigidbody2D>();
    wheel.AddComponent<BoxCollider2D>();
    // Without drag the spin stays at 90 degrees per second, so the angle reached later is exact
    // enough to predict.
    rb.SetAngularDrag(0.0f);
    rb.SetFreezeRotation(true);
    rb.SetAngularVelocity(90.0f);
    fx.Frames(25);
    EXPECT_NEAR(wheel.transform().eulerZ(), 0.0f, 1e-4f);

    rb.SetFreezeRotation(false);
    // Set again after the release, so the result does not depend on what became of the spin while
    // rotation was frozen.
    rb.SetAngularVelocity(90.0f);
    fx.Frames(25);  // half a second at 90 degrees per second
    EXPECT_NEAR(wheel.transform().eulerZ(), 45.0f, 0.1f);
    EXPECT_NEAR(rb.rotation(), 45.0f, 0.1f);
}

TEST_F(BodiesTest, MassForcesAndImpulses) {
    GameObject& crate = Make("crate", {0, 0});
    auto& rb = crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>().SetSize({2, 2});
    rb.SetMass(2.0f);
    rb.AddForce({4, 0}, ForceMode2D::Impulse);
    fx.Frames(1);
    // 4 / 2 = 2. The 2 by 2 box has an area of 4, so a mass taken from the shape would give
    // another speed.
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);  // impulse / mass, whatever the shape's area

    // Drops the impulse's speed before the test of a steady force.
    rb.SetVelocity({0, 0});
    for (int i = 0; i < 50; ++i) {
        // The force is added anew before each step. One step gives 4 / 2 * 0.02 = 0.04 units/s,
        // and fifty of them give 2.
        rb.AddForce({0, 4});  // 2 units/s^2 for one second
        fx.Frames(1);
    }
    EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-3f);
    // Drag times step is 100 * 0.02 = 2, more than the whole velocity. Taking that share straight
    // off would just flip the sign at each step, so the limit on the absolute value asks for
    // damping that really dies away.
    rb.SetDrag(100.0f);
    fx.Frames(20);
    EXPECT_LT(std::abs(rb.velocity().y), 0.01f);
}

TEST_F(BodiesTest, KinematicMovePositionArrivesAndSweepsContacts) {
    GameObject& paddle = Make("paddle", {0, 0});
    auto& rb = paddle.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    auto& shape = paddle.AddComponent<CircleCollider2D>();
    shape.SetRadius(0.1f);
    shape.SetIsTrigger(true);
    paddle.AddComponent<Recorder>();
    Box("post", {2, 0}, {0.2f, 0.2f});
    fx.Frames(1);

    // The post spans 1.9 to 2.1 and the paddle's radius is 0.1, so they overlap neither at the
    // start, 0, nor at the end, 4. Only a sweep along the path can find this contact.
    rb.MovePosition({4, 0});  // through the post in one step
    rb.MoveRotation(30.0f);
    fx.Frames(1);
    EXPECT_FLOAT_EQ(paddle.transform().position().x, 4.0f);
    EXPECT_NEAR(paddle.transform().eulerZ(), 30.0f, 1e-3f);
    EXPECT_EQ(rb.velocity(), vec2(0.0f));  // the move lends no lasting velocity
    // The paddle is in and out within a single step, so no Stay comes between Enter and Exit.
    EXPECT_EQ(Rec(paddle).Sequence("post"), "TriggerEnter TriggerExit");
    // Further frames must not carry the paddle on past its target.
    fx.Frames(3);
    EXPECT_FLOAT_EQ(paddle.transform().position().x, 4.0f);
}

TEST_F(BodiesTest, FastBodiesKeepTheirSpeedAndStillMeetThinWallsAndTheShip) {
    struct Case {
        float speed;
        float timeScale;
    };
    // At 0.02 s and 0.032 s per step these cover 2.8, 4.48 and 9.6 units a step, many times the
    // wall's thickness of 0.1.
    const Case cases[] = {{140, 1.0f}, {140, 1.6f}, {300, 1.6f}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " u/s at time scale " << c.timeScale);
        Time::timeScale = c.timeScale;
        // The step grows with the time scale, so a frame still holds one physics step: 0.02 * 1.6
        // = 0.032 s.
        Time::fixedDeltaTime = 0.02f * c.timeScale;
        const float step = Time::fixedDeltaTime;
        // Each case gets its own lane 10 units further up, clear of the walls left by earlier
        // ones.
        y += 10;
        Box("wall", {30, y}, {0.1f, 4});
        GameObject& dart = Ball("dart", {0, y}, {c.speed, 0});
        GameObject& ship = Make("ship", {-30, y});
        ship.AddComponent<Rigidbody2D>();
        ship.AddComponent<BoxCollider2D>().SetSize({1, 1});
        ship.AddComponent<Recorder>();
        GameObject& charger = Ball("charger", {-10, y}, {-c.speed, 0}, 0.5f);
        fx.Frames(1);
        // The first step ends well short of the wall, so a cap on speed would show here as a
        // shorter distance.
        EXPECT_NEAR(dart.transform().position().x, c.speed * step, 1e-3f);
        EXPECT_NEAR(dart.GetComponent<Rigidbody2D>()->velocity().x, c.speed, 1e-3f);
        // Long enough to reach the wall in every case: even the slowest dart would cover 21 * 2.8
        // = 58.8 units if nothing stopped it.
        fx.Frames(20);
        EXPECT_LT(dart.transform().position().x, 30.0f);
        EXPECT_EQ(Rec(dart).Count("CollisionEnter", "wall"), 1);
        // The ship is shoved along, but the charger stays on its side.
        EXPECT_GT(charger.transform().position().x, ship.transform().position().x + 0.5f);
        EXPECT_EQ(Rec(ship).Count("CollisionEnter", "charger"), 1);
        for (GameObject* o : {&dart, &ship, &charger}) o->SetActive(false);
    }
}

TEST_F(BodiesTest, KinematicTriggerShotsIgnoreForcesAndMeetPickupsAndEachOther) {
    GameObject& shot = Make("shot", {0, 0});
    auto& rb = shot.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetVelocity({10, 0});
    rb.SetDrag(5.0f);
    rb.SetGravityScale(1.0f);
    auto& c = shot.AddComponent<CircleCollider2D>();
    c.SetRadius(0.1f);
    c.SetIsTrigger(true);
    shot.AddComponent<Recorder>();
    // It reaches y = 0 after 0.2 s, just when the shot, at 10 units/s, reaches x = 2.
    GameObject& other = Make("other", {2, -1});  // crosses the shot's path with it
    auto& orb = other.AddComponent<Rigidbody2D>();
    orb.SetBodyType(RigidbodyType2D::Kinematic);
    orb.SetVelocity({0, 5});
    auto& oc = other.AddComponent<CircleCollider2D>();
    oc.SetRadius(0.1f);
    oc.SetIsTrigger(true);
    // The shot moves 0.2 a step and overlaps the pickup from about x = 2.7 to 3.3. That takes
    // several steps, which is why a Stay is expected between Enter and Exit.
    GameObject& pickup = Box("pickup", {3, 0}, {0.4f, 0.4f}, true);
    fx.Frames(1);
    // Drag, gravity, a force and an impulse are all in play by now; a kinematic body must keep its
    // straight path and speed regardless.
    rb.AddForce({0, 100});
    rb.AddForce({0, 5}, ForceMode2D::Impulse);
    fx.Frames(49);  // one second
    EXPECT_NEAR(shot.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(shot.transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-5f);
    EXPECT_EQ(Rec(pickup).Sequence("shot"), "TriggerEnter TriggerStay TriggerExit");
    EXPECT_EQ(Rec(shot).Count("TriggerEnter", "pickup"), 1);
    EXPECT_EQ(Rec(shot).Count("TriggerEnter", "other"), 1);

    // Given a solid shape it pushes like any kinematic body, and still goes where it is told.
    shot.transform().SetPosition(vec3(0, 5, 0));
    shot.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    GameObject& ball = Ball("ball", {2, 5}, {0, 0});
    // In 0.5 s the shot goes 5 units. The gap to the ball is only 2 - 0.25 - 0.25 = 1.5, so the
    // ball must be pushed ahead, and its resistance must not slow the shot.
    fx.Frames(25);
    EXPECT_NEAR(shot.transform().position().x, 5.0f, 1e-3f);
    EXPECT_GT(ball.transform().position().x, 5.0f);
    EXPECT_EQ(Rec(ball).Count("CollisionEnter", "shot"), 1);
}

TEST_F(BodiesTest, BodyFollowsActivationAndBodyType) {
    GameObject& ball = Ball("ball", {0, 0}, {5, 0});
    fx.Frames(10);
    const float x = ball.transform().position().x;
    ball.SetActive(false);
    fx.Frames(10);
    // Compared exactly: an inactive object's transform must not be touched at all.
    EXPECT_EQ(ball.transform().position().x, x);
    EXPECT_EQ(Physics2D::OverlapPoint({x, 0}), nullptr);
    ball.SetActive(true);
    fx.Frames(10);
    EXPECT_NEAR(ball.transform().position().x, x + 1.0f, 1e-3f);  // carried on with its velocity

    // A collider with no body is static; giving its object a body makes it move.
    GameObject& rock = Box("rock", {0, -5}, {1, 1});
    // Runs as a static collider first, so the body added next has to convert a shape that physics
    // already knows.
    fx.Frames(2);
    EXPECT_EQ(rock.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    auto& rb = rock.AddComponent<Rigidbody2D>();
    rb.SetVelocity({0, -5});
    fx.Frames(10);
    EXPECT_NEAR(rock.transform().position().y, -6.0f, 1e-3f);
    rb.SetBodyType(RigidbodyType2D::Static);
    // The downward velocity was set before the change to Static; the rock must stay at -6 all the
    // same.
    fx.Frames(10);
    EXPECT_NEAR(rock.transform().position().y, -6.0f, 1e-3f);
}

TEST_F(BodiesTest, KeptObjectsJoinThePhysicsOfTheSceneTheyMoveTo) {
    // The wall covers y from 8 to 12, away from the ship's path along y = 0.
    fx.engine().RegisterScene("next", [](Scene& s) {
        GameObject& wall = s.CreateObject("wall");
        wall.transform().SetPosition(vec3(0, 10, 0));
        wall.AddComponent<BoxCollider2D>().SetSize({1, 4});
    });
    GameObject& ship = Ball("ship", {0, 0}, {10, 0});
    fx.Frames(5);
    DontDestroyOnLoad(ship);
    SceneManager::LoadScene("next");
    fx.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "next");
    // The query has to find the ship although it is kept apart from the active scene. The last
    // check finds that scene's own wall through the same call, so both are searched.
    EXPECT_EQ(Physics2D::OverlapPoint(vec2(ship.transform().position())),
              ship.GetComponent<Collider2D>());
    fx.Frames(120);
    // It kept moving, now in the world of the scene of kept objects.
    EXPECT_NEAR(ship.transform().position().x, 10.0f * 126 * 0.02f, 1e-2f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), FindGameObject("wall")->GetComponent<Collider2D>());
}

// Kept without a load, the object leaves the scene's world at once while that scene plays
// on: the step after, it flies through the scene's wall and meets only other kept objects.
TEST_F(BodiesTest, AKeptObjectLeavesTheWorldOfTheSceneThatStillSteps) {
    GameObject& wall = Box("wall", {2, 0}, {0.5f, 4});
    GameObject& ship = Ball("ship", {0, 0}, {10, 0});
    GameObject& kept = Box("kept", {6, 0}, {0.5f, 4});
    DontDestroyOnLoad(kept);
    fx.Frames(7);  // 1.4 units along, a step short of the wall
    ASSERT_EQ(Rec(ship).Count("CollisionEnter"), 0);
    DontDestroyOnLoad(ship);
    fx.Frames(10);
    EXPECT_EQ(Rec(ship).Count("CollisionEnter", "wall"), 0);
    EXPECT_EQ(Rec(wall).Count("CollisionEnter"), 0);
    EXPECT_GT(ship.transform().position().x, 2.5f) << "through the wall of the scene it left";
    fx.Frames(20);
    EXPECT_EQ(Rec(ship).Count("CollisionEnter", "kept"), 1) << "it meets its own kind";
    EXPECT_LT(ship.transform().position().x, 6.0f);
}

}  // namespace
}  // namespace soul::test
