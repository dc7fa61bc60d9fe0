/*
 * Steps small 2D scenes through a set number of frames and checks which trigger and collision
 * calls the objects heard. A test places objects with Ball, Box, Make or fx.Create, runs
 * fx.Frames, and reads the calls back through Rec, which gives an object's Recorder. A step is
 * 0.02 s, so a speed of 5 covers 0.1 units per step. Tests that loop over cases reuse object
 * names, so they destroy their objects and run one more frame before the next case. Wrecker and
 * EnterCounter are listeners for callbacks that change the scene and for stays unheard at first.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsTestKit.h"

namespace soul::test {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, BallThroughTriggerEntersOnceStaysEachStepAndExitsOnce) {
    GameObject& ball = Ball("ball", {0, 0}, {5, 0});
    GameObject& zone = Box("zone", {3, 0}, {1, 1}, true);
    // The zone spans x 2.5 to 3.5 and the ball's radius is 0.25, so they touch while the ball's
    // centre is between 2.25 and 3.75.
    fx.Frames(60);  // 6 units: in and out again

    for (GameObject* side : {&ball, &zone}) {
        const Recorder& r = Rec(*side);
        SCOPED_TRACE(side->name);
        // Sequence folds a run of equal calls into one word, so about 14 stays read as a single
        // TriggerStay. The counts below catch what that hides.
        EXPECT_EQ(r.Sequence(), "TriggerEnter TriggerStay TriggerExit");
        EXPECT_EQ(r.Count("TriggerEnter"), 1);
        EXPECT_EQ(r.Count("TriggerExit"), 1);
        EXPECT_EQ(r.Count("CollisionEnter"), 0);
        // A stay on every step between enter and exit, none missed or doubled.
        const int enter = r.First("TriggerEnter")->step;
        const int exit = r.First("TriggerExit")->step;
        // The enter step and the exit step carry no stay of their own: an enter at step 23 and an
        // exit at step 38 leave 14 stays.
        EXPECT_EQ(r.Count("TriggerStay"), exit - enter - 1);
        // Touching spans 2 x (0.5 + 0.25) = 1.5 units at 0.1 units per step.
        EXPECT_NEAR(exit - enter, 15, 2);
    }
    EXPECT_EQ(Rec(zone).First("TriggerEnter")->other, "ball");
    EXPECT_EQ(Rec(ball).First("TriggerEnter")->other, "zone");
}

// A collision is told from the listener's side: gameObject and rigidbody are the partner's,
// otherCollider and otherRigidbody the listener's own. The wall must get the same contact in the
// same step with the signs turned round.
TEST_F(ContactsTest, BallAgainstWallReportsContactOnTheWall) {
    GameObject& ball = Ball("ball", {0, 0}, {10, 0});
    GameObject& wall = Box("wall", {3, 0}, {0.5f, 4});
    wall.tag = "Wall";
    fx.Frames(30);

    const Recorder::Call* hit = Rec(ball).First("CollisionEnter");
    // First gives null when no such call was recorded, so the test has to stop here before reading
    // through the pointer.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(Rec(ball).Count("CollisionEnter"), 1);
    const Collision2D& c = hit->collision;
    ASSERT_GE(c.contactCount, 1);
    // The wall is 0.5 wide and centred on 3, which puts its near face at 2.75.
    EXPECT_NEAR(c.GetContact(0).point.x, 2.75f, 0.05f);  // the wall's face
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.normal.x, -1.0f, 1e-3f);  // from the wall towards the ball
    // This is the listener's velocity minus the partner's, from before the wall stopped the ball:
    // 10 - 0 here, 0 - 10 in the wall's record.
    EXPECT_NEAR(c.relativeVelocity.x, 10.0f, 0.5f);
    EXPECT_TRUE(c.gameObject->CompareTag("Wall"));
    EXPECT_EQ(c.otherCollider->gameObject().name, "ball");
    // Box adds a collider but no body, so the wall has no rigidbody to report.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, ball.GetComponent<Rigidbody2D>());

    const Recorder::Call* seen = Rec(wall).First("CollisionEnter");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->other, "ball");
    EXPECT_NEAR(seen->collision.normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(seen->collision.relativeVelocity.x, -10.0f, 0.5f);
    EXPECT_EQ(seen->step, hit->step);
    // The wall stopped it.
    EXPECT_LT(ball.transform().position().x, 2.76f);
}

// A collider without a body of its own belongs to the body of its parent. The contact is then
// reported to the object with the collider and to the object with the body.
TEST_F(ContactsTest, ChildColliderJoinsParentBodyAndBothObjectsHearOfIt) {
    GameObject& ship = Ball("ship", {0, 0}, {4, 0});
    GameObject& nose = fx.Create("nose");
    nose.transform().SetParent(&ship.transform(), false);
    nose.transform().SetLocalPosition({1, 0, 0});
    nose.transform().SetLocalScale({2, 2, 1});
    auto& noseShape = nose.AddComponent<CircleCollider2D>();
    noseShape.SetRadius(0.25f);  // 0.5 after the child's scale
    nose.AddComponent<Recorder>();
    Box("wall", {3, 0}, {0.5f, 4});
    fx.Frames(1);

    EXPECT_EQ(noseShape.attachedRigidbody(), ship.GetComponent<Rigidbody2D>());
    EXPECT_NEAR(noseShape.bounds().extents.x, 0.5f, 1e-5f);
    // At 0.08 units per step the nose covers the 1.25 units to the wall in about 16 steps, so the
    // ship is at rest again well before the end.
    fx.Frames(40);

    // The nose (front at 1.5) meets the wall face (2.75) first; the ship's own circle never does.
    const Recorder::Call* atNose = Rec(nose).First("CollisionEnter");
    ASSERT_NE(atNose, nullptr);
    EXPECT_NEAR(atNose->collision.GetContact(0).point.x, 2.75f, 0.05f);
    const Recorder::Call* atShip = Rec(ship).First("CollisionEnter");
    ASSERT_NE(atShip, nullptr);
    // The ship's record names the child's shape, which lets a script on the body tell which of its
    // colliders was hit.
    EXPECT_EQ(atShip->collision.otherCollider, &noseShape);
    EXPECT_EQ(Rec(ship).Count("CollisionEnter"), 1);
    // The ship stops where the nose's front meets the wall: 2.75 - 0.5 - 1 = 1.25.
    EXPECT_NEAR(ship.transform().position().x, 1.25f, 0.05f);
    // The child rides along with the body it belongs to.
    EXPECT_NEAR(nose.transform().position().x, ship.transform().position().x + 1, 1e-4f);
}

TEST_F(ContactsTest, LayerMatrixStopsAPairAndRefilteringLetsItThrough) {
    const int player = LayerMask::NameToLayer("player");
    const int enemies = LayerMask::NameToLayer("enemies");
    // An unknown layer name gives -1, so these checks also keep a bad index out of the matrix
    // calls.
    ASSERT_GE(player, 8);
    ASSERT_GE(enemies, 8);

    struct Case {
        const char* name;
        bool viaLayerChange;  // else via the matrix
    };
    for (const Case& tc : {Case{"layer change", true}, Case{"matrix change", false}}) {
        SCOPED_TRACE(tc.name);
        // The layer matrix is static state. Without the reset, the second case would start from
        // what the first one left behind.
        Physics2D::ResetSettings();
        Physics2D::IgnoreLayerCollision(player, enemies);
        // The arguments are swapped on purpose: ignoring a pair must hold in both orders.
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(enemies, player));
        // The ball rests at the zone's centre, so only the layer filter can keep the two silent.
        GameObject& ball = Ball("ball", {0, 0}, {0, 0});
        ball.SetLayer(player);
        GameObject& zone = Box("zone", {0, 0}, {2, 2}, true);
        zone.SetLayer(enemies);
        // Starts at x = 2 and covers 3 units in 30 steps, ending near -1. Had the ball been solid
        // to it, it would have been stopped or turned aside on the way.
        GameObject& other = Ball("other", {2, 0}, {-5, 0});
        other.SetLayer(enemies);
        fx.Frames(30);
        EXPECT_TRUE(Rec(ball).calls.empty());
        // Only calls about the ball are asked for, because the other ball shares the zone's layer
        // and may touch it while passing.
        EXPECT_EQ(Rec(zone).Sequence("ball"), "");
        // The ignored pair passed through each other.
        EXPECT_LT(other.transform().position().x, -0.5f);

        if (tc.viaLayerChange) {
            // Layer 0 is not part of the ignored pair.
            ball.SetLayer(0);
        } else {
            Physics2D::IgnoreLayerCollision(player, enemies, false);
        }
        fx.Frames(3);
        // Nothing has moved since the filter changed, so the enter must come from filtering the
        // resting pair again.
        EXPECT_EQ(Rec(zone).Count("TriggerEnter", "ball"), 1);
        EXPECT_GE(Rec(zone).Count("TriggerStay", "ball"), 1);

        // Ignoring a pair that touches ends it with an exit.
        if (tc.viaLayerChange) {
            ball.SetLayer(player);
        } else {
            Physics2D::IgnoreLayerCollision(player, enemies, true);
        }
        fx.Frames(3);
        EXPECT_EQ(Rec(zone).Sequence("ball"), "TriggerEnter TriggerStay TriggerExit");
        const int stays = Rec(zone).Count("TriggerStay", "ball");
        // Three more steps with an unchanged stay count show that the pair is really over, not
        // just that an exit was sent.
        fx.Frames(3);
        EXPECT_EQ(Rec(zone).Count("TriggerStay", "ball"), stays);
        for (GameObject* o : {&ball, &zone, &other}) Destroy(*o);
        fx.Frames(1);
    }
}

// The ball flies up inside the zone and stops at y = 0.75 against the wall's lower face at y = 1,
// so it is in a trigger pair and a collision at once. Each way of removing it must end both pairs
// for the partners while the ball's own Recorder stays silent.
TEST_F(ContactsTest, SwitchingOffSendsExitsAndTheSwitchedOffSideHearsNothing) {
    enum class How { ObjectOff, ColliderOff, BodyOff, Destroyed };
    for (How how : {How::ObjectOff, How::ColliderOff, How::BodyOff, How::Destroyed}) {
        // The trace prints the enum's number: 0 is ObjectOff, 3 is Destroyed.
        SCOPED_TRACE(static_cast<int>(how));
        GameObject& zone = Box("zone", {0, 0}, {2, 2}, true);
        GameObject& wall = Box("wall", {0, 1.25f}, {4, 0.5f});
        GameObject& ball = Ball("ball", {0, 0}, {0, 5});
        fx.Frames(20);
        ASSERT_EQ(Rec(zone).Count("TriggerEnter"), 1);
        ASSERT_EQ(Rec(wall).Count("CollisionEnter"), 1);
        // Taken before the switch-off, so that a late exit or stay sent to the ball shows up as a
        // larger count.
        const size_t ballCalls = Rec(ball).calls.size();

        switch (how) {
            case How::ObjectOff:
                ball.SetActive(false);
                break;
            case How::ColliderOff:
                ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
                break;
            case How::BodyOff:
                ball.GetComponent<Rigidbody2D>()->SetEnabled(false);
                break;
            case How::Destroyed:
                Destroy(ball);
                break;
        }
        fx.Frames(5);
        EXPECT_EQ(Rec(zone).Count("TriggerExit"), 1);
        EXPECT_EQ(Rec(wall).Count("CollisionExit"), 1);
        // The exit must also be the last call, with no stay trailing behind it.
        EXPECT_EQ(Rec(zone).calls.back().what, "TriggerExit");
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Bit(0)),
                  zone.GetComponent<Collider2D>());
        // A destroyed ball can't be read or switched on again, so that case ends here.
        if (how != How::Destroyed) {
            EXPECT_EQ(Rec(ball).calls.size(), ballCalls);

            // Back on: it is found again and enters again.
            ball.SetActive(true);
            // Setting all three switches serves every remaining case, whichever one was turned
            // off.
            ball.GetComponent<CircleCollider2D>()->SetEnabled(true);
            ball.GetComponent<Rigidbody2D>()->SetEnabled(true);
            ball.transform().SetPosition(vec3(0.5f, 0, 0));
            // Asked before another frame runs, so the query itself must notice the re-enabled
            // collider and its new place. It takes all hits because the zone covers the same point
            // and could be the one returned by a single-hit query.
            const auto found = Physics2D::OverlapCircleAll({0.5f, 0}, 0.01f, LayerMask::Bit(0));
            EXPECT_NE(std::find(found.begin(), found.end(), ball.GetComponent<Collider2D>()),
                      found.end());
            fx.Frames(3);
            // One enter from the first visit and one from the return.
            EXPECT_EQ(Rec(zone).Count("TriggerEnter"), 2);
            Destroy(ball);
        }
        Destroy(zone);
        Destroy(wall);
        fx.Frames(1);
    }
}

// Box2D makes no contact between two bodies unless at least one is dynamic. These pairs have only
// kinematic bodies or none, so their calls must come from a separate overlap check. They arrive as
// trigger calls if either side is a trigger.
TEST_F(ContactsTest, PairsBox2DCannotSeeAreReportedByTheOverlapPass) {
    struct Case {
        const char* name;
        bool moverTrigger;
        RigidbodyType2D standType;  // Static: no body at all
        bool standTrigger;
    };
    const Case cases[] = {
        {"kinematic trigger over static collider", true, RigidbodyType2D::Static, false},
        {"kinematic trigger over kinematic collider", true, RigidbodyType2D::Kinematic, false},
        {"kinematic collider through bodiless trigger", false, RigidbodyType2D::Static, true},
        {"kinematic trigger over bodiless trigger", true, RigidbodyType2D::Static, true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject& stand = Box("stand", {3, 0}, {1, 1}, tc.standTrigger);
        // Box leaves the stand without a body, which is just what the Static cases need.
        if (tc.standType != RigidbodyType2D::Static) {
            stand.AddComponent<Rigidbody2D>().SetBodyType(tc.standType);
        }
        GameObject& mover = Make("mover", {0, 0});
        auto& rb = mover.AddComponent<Rigidbody2D>();
        rb.SetBodyType(RigidbodyType2D::Kinematic);
        rb.SetVelocity({5, 0});
        auto& shape = mover.AddComponent<BoxCollider2D>();
        shape.SetSize({0.5f, 0.5f});
        shape.SetIsTrigger(tc.moverTrigger);
        mover.AddComponent<Recorder>();
        // The mover covers 6 units and touches the stand while its centre is between x 2.25 and
        // 3.75, so it goes fully in and out.
        fx.Frames(60);

        EXPECT_EQ(Rec(stand).Sequence("mover"), "TriggerEnter TriggerStay TriggerExit");
        EXPECT_EQ(Rec(mover).Sequence("stand"), "TriggerEnter TriggerStay TriggerExit");
        EXPECT_EQ(Rec(mover).Count("TriggerEnter"), 1);
        Destroy(stand);
        Destroy(mover);
        fx.Frames(1);
    }
}

// At speed 100 a shot moves 2 units per step and lands at 4 and 6, then 12 and 14. Its radius is
// 0.05, so it overlaps neither the enemy (4.85 to 5.35) nor the wall (12.85 to 13.35) at the end
// of a step. The hits can only come from checking the path between.
TEST_F(ContactsTest, FastTriggerShotHitsThinEnemyAndWall) {
    struct Case {
        const char* name;
        RigidbodyType2D bullet;
        float speed;
    };
    const Case cases[] = {
        {"dynamic shot", RigidbodyType2D::Dynamic, 100},
        {"kinematic shot", RigidbodyType2D::Kinematic, 100},
        {"kinematic shot past Box2D's speed cap", RigidbodyType2D::Kinematic, 250},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject& enemy = Make("enemy", {5.1f, 0});
        enemy.AddComponent<Rigidbody2D>();
        enemy.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        enemy.AddComponent<Recorder>();
        GameObject& wall = Box("wall", {13.1f, 0}, {0.5f, 10});
        GameObject& shot = Make("shot", {0, 0});
        auto& rb = shot.AddComponent<Rigidbody2D>();
        rb.SetBodyType(tc.bullet);
        rb.SetVelocity({tc.speed, 0});
        auto& shape = shot.AddComponent<CircleCollider2D>();
        shape.SetRadius(0.05f);
        shape.SetIsTrigger(true);
        shot.AddComponent<Recorder>();

        fx.Frames(1);
        // At speed 250 one step must cover the full 5 units, so a move cut short by a speed limit
        // would fail here.
        EXPECT_NEAR(shot.transform().position().x, tc.speed * 0.02f, 1e-3f);
        fx.Frames(9);
        EXPECT_EQ(Rec(shot).Count("TriggerEnter", "enemy"), 1);
        EXPECT_EQ(Rec(shot).Count("TriggerEnter", "wall"), 1);
        EXPECT_EQ(Rec(enemy).Count("TriggerEnter", "shot"), 1);
        EXPECT_EQ(Rec(wall).Count("TriggerEnter", "shot"), 1);
        EXPECT_EQ(Rec(enemy).Count("TriggerExit", "shot"), 1);
        for (GameObject* o : {&enemy, &wall, &shot}) Destroy(*o);
        fx.Frames(1);
    }
}

// The ball reaches from 0.55 to 1.05 and so lies across the zone's edge at 1. Nothing moves before
// the flag changes, and the old pair has to exit before the new kind enters.
TEST_F(ContactsTest, TurningATriggerSolidEndsTheTriggerPairAndStartsACollision) {
    GameObject& zone = Box("zone", {0, 0}, {2, 2}, true);
    GameObject& ball = Ball("ball", {0.8f, 0}, {0, 0});
    fx.Frames(3);
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(false);
    fx.Frames(3);
    EXPECT_EQ(Rec(zone).Sequence("ball"),
              "TriggerEnter TriggerStay TriggerExit CollisionEnter CollisionStay");
    EXPECT_EQ(Rec(ball).Count("TriggerExit"), 1);
    EXPECT_EQ(Rec(ball).Count("CollisionEnter"), 1);
}

// Here the shot is solid and the gate is the trigger. Steps end at x = 4 and 6, on either side of
// the gate (4.95 to 5.25), so enter and exit fall in the same step with no stay between them.
TEST_F(ContactsTest, FastSolidShotIsSweptThroughThinTriggers) {
    GameObject& gate = Box("gate", {5.1f, 0}, {0.3f, 3}, true);
    Ball("shot", {0, 0}, {100, 0}, 0.05f);
    fx.Frames(10);
    EXPECT_EQ(Rec(gate).Sequence("shot"), "TriggerEnter TriggerExit");
    EXPECT_EQ(Rec(gate).First("TriggerEnter")->step, Rec(gate).First("TriggerExit")->step);
}

/// Destroys whatever it touches, then switches itself off.
class Wrecker : public Component {
  public:
    void OnTriggerEnter2D(Collider2D& other) override {
        // Destroy leaves the object usable for the rest of this call, which is why it can still be
        // switched off and asked for its position below.
        Destroy(other.gameObject());
        other.gameObject().SetActive(false);
        // And leaves a new body behind, made in the middle of the calls.
        GameObject& debris = CreateGameObject("debris");
        // Far from the zone and the balls, so the debris adds no calls to the counts in the test.
        debris.transform().SetPosition(vec3(20, 0, 0));
        debris.AddComponent<Rigidbody2D>();
        debris.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        // A query in the calls sees the switched-off ball gone.
        EXPECT_NE(Physics2D::OverlapPoint(vec2(other.transform().position()), ~0u), &other);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Both sides go off in the first call, before the partner has been told of the collision.
        c.gameObject->SetActive(false);
        gameObject().SetActive(false);
    }
};

// Changes the scene from inside the calls: bodies are switched off, destroyed and created while
// other pairs may still be waiting for their turn.
TEST_F(ContactsTest, CallbacksThatDestroyOrSwitchOffDuringDispatchAreSafe) {
    GameObject& zone = Box("zone", {0, 0}, {3, 3}, true);
    zone.AddComponent<Wrecker>();
    // Centres run from -0.7 to 0.7 in steps of 0.28 with radius 0.1, so the balls start inside the
    // zone without touching each other.
    for (int i = 0; i < 6; ++i)
        Ball("ball" + std::to_string(i), {-0.7f + 0.28f * i, 0}, {0, 0}, 0.1f);
    // The two close a gap of 1.5 units at 6 units per second and meet after about 13 steps.
    GameObject& a = Ball("a", {10, 0}, {3, 0});
    a.AddComponent<Wrecker>();
    GameObject& b = Ball("b", {12, 0}, {-3, 0});
    fx.Frames(30);

    // Every ball inside the zone was destroyed; the zone saw each enter once and no stays.
    EXPECT_EQ(Rec(zone).Count("TriggerEnter"), 6);
    EXPECT_EQ(Rec(zone).Count("TriggerStay"), 0);
    EXPECT_EQ(FindGameObject("ball0"), nullptr);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(Rec(a).Count("CollisionEnter"), 1);
    // By the time it would be b's turn, a's Wrecker has switched b off.
    EXPECT_EQ(Rec(b).Count("CollisionEnter"), 0);
    EXPECT_EQ(Rec(a).Count("CollisionExit") + Rec(b).Count("CollisionExit"), 0);
    // The circle spans x 8 to 14 and would find a or b if either were still active.
    EXPECT_EQ(Physics2D::OverlapCircle({11, 0}, 3, ~0u), nullptr);
    // One piece of debris for each of the six enters.
    EXPECT_EQ(Physics2D::OverlapCircleAll({20, 0}, 0.5f, ~0u).size(), 6u);
}

/// Hears enters only: a class whose stays are the base's.
class EnterCounter : public Component {
  public:
    // Trigger and collision enters share this count. The objects whose count is checked meet a
    // single partner, so 1 means one enter and no repeat.
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

// The Recorders join after the enters are over, so stays must reach a listener that was not there
// when the contact began.
TEST_F(ContactsTest, StaysReachListenersThatJoinWhileTheContactGoesOn) {
    // A ball sitting in a zone and one resting on a floor, where no one hears stays at first.
    GameObject& zone = Make("zone", {0, 0});
    zone.AddComponent<BoxCollider2D>().SetSize({2, 2});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& floor = Make("floor", {10, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({4, 0.5f});
    GameObject& inZone = Make("inZone", {0, 0});
    GameObject& onFloor = Make("onFloor", {10, 0.5f});
    for (GameObject* ball : {&inZone, &onFloor}) {
        // Gravity holds the one ball on the floor; the other must stay where it is inside the
        // zone.
        ball->AddComponent<Rigidbody2D>().SetGravityScale(ball == &onFloor ? 1.0f : 0.0f);
        ball->AddComponent<CircleCollider2D>().SetRadius(0.25f);
    }
    for (GameObject* o : {&zone, &floor, &inZone, &onFloor}) o->AddComponent<EnterCounter>();
    fx.Frames(20);
    for (GameObject* o : {&zone, &floor, &inZone, &onFloor}) {
        EXPECT_EQ(o->GetComponent<EnterCounter>()->enters, 1) << o->name;
        o->AddComponent<Recorder>();
    }
    fx.Frames(10);
    // Exactly one stay per frame, starting with the first frame after the Recorder was added.
    EXPECT_EQ(Rec(zone).Count("TriggerStay", "inZone"), 10);
    EXPECT_EQ(Rec(inZone).Count("TriggerStay", "zone"), 10);
    EXPECT_EQ(Rec(floor).Count("CollisionStay", "onFloor"), 10);
    EXPECT_EQ(Rec(onFloor).Count("CollisionStay", "floor"), 10);
}

// The probe has a collider but no body, so its calls also go to the body above it. Moving it from
// the carrier to the listener while it stays in the zone must move the stays along with it.
TEST_F(ContactsTest, ACollidersStaysReachTheBodyItMovesUnder) {
    GameObject& zone = Make("zone", {0, 0});
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetSize({3, 3});
    box.SetIsTrigger(true);
    GameObject& carrier = Make("carrier", {0, 0});
    carrier.AddComponent<Rigidbody2D>();
    GameObject& listener = Make("listener", {0, 0});
    listener.AddComponent<Rigidbody2D>();
    listener.AddComponent<Recorder>();
    GameObject& probe = fx.Create("probe");
    probe.transform().SetParent(&carrier.transform(), false);
    probe.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    for (GameObject* o : {&zone, &carrier, &probe}) o->AddComponent<EnterCounter>();
    fx.Frames(10);
    EXPECT_EQ(carrier.GetComponent<EnterCounter>()->enters, 1);
    // The listener has no collider of its own, so it hears nothing until the probe belongs to it.
    EXPECT_EQ(Rec(listener).calls.size(), 0u);

    // Still inside the zone, now part of the listener's body.
    probe.transform().SetParent(&listener.transform());
    fx.Frames(10);
    // Nine of ten leaves one frame for the change of body.
    EXPECT_GE(Rec(listener).Count("TriggerStay", "zone"), 9);
}

}  // namespace
}  // namespace soul::test
