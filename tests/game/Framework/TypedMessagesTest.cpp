// The typed form of the bus: a handler takes its message's struct, so a handler and a sender that
// disagree about a payload do not compile; the checks below are made by the compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Framework/Send.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

// Records what its handlers read. OnAttack fills both vectors, while OnKill writes only to
// damages, so that one vector shows the order in which two message types arrived.
struct Hits {
    std::vector<const hex::Transform*> parts;
    std::vector<std::int32_t> damages;
    hex::Scene* destroyIn = nullptr;

    void OnAttack(const msg::BeAttack& attack) {
        // Get gives null once the transform is destroyed, so a part is recorded as null rather
        // than as a dangling pointer.
        parts.push_back(attack.hit.Get());
        damages.push_back(attack.damage);
    }
    void DestroyHit(const msg::BeAttack& attack) {
        // Does nothing until a test sets destroyIn, and checks the hit first because a destroyed
        // one cannot be dereferenced.
        if (destroyIn && attack.hit) destroyIn->DestroyImmediate(&attack.hit->gameObject());
    }
    void OnKill(const msg::DestoryEnemy& kill) { damages.push_back(kill.enemyId); }
};

struct Untyped {
    void On(const MsgPayload& /*payload*/) {}
};

// Asks whether the call would compile. A mismatch makes the concept false instead of breaking the
// build, which lets the refusals below be asserted.
template <class E, class Receiver, class Handler>
concept Subscribes = requires(Receiver& receiver, Handler handler) {
    Send::On<E>(receiver, handler);
};
template <class E>
concept Posts = requires(const E& message) {
    Send::Post(message);
};

static_assert(Subscribes<msg::BeAttack, Hits, decltype(&Hits::OnAttack)>);
static_assert(!Subscribes<msg::BeAttack, Hits, decltype(&Hits::OnKill)>,
              "a handler of another message does not subscribe to BeAttack");
static_assert(!Subscribes<msg::BeAttack, Untyped, decltype(&Untyped::On)>,
              "a handler reading the payload by position does not subscribe to a typed message");
static_assert(Posts<msg::DestoryEnemy> && Posts<msg::LangChange>);
static_assert(!Posts<int> && !Posts<MsgPayload>, "only a message struct is posted");

class TypedMessagesTest : public hextest::EngineFixture {
  protected:
    // The bus outlives the fixture while first and second do not, so their handlers have to go
    // here. Off is called for every pair, including those a test never subscribed.
    void TearDown() override {
        for (Hits* hits : {&first, &second}) {
            Send::Off(*hits, &Hits::OnAttack);
            Send::Off(*hits, &Hits::DestroyHit);
            Send::Off(*hits, &Hits::OnKill);
        }
    }
    Hits first;
    Hits second;
};

TEST_F(TypedMessagesTest, APostReachesItsTypesHandlersInSubscriptionOrderAndEachOnce) {
    hex::GameObject* head = hex::GameObject::Create("Head");
    // second subscribes before first, and its message type is deduced from the handler; the next
    // line names the type explicitly.
    Send::On(second, &Hits::OnAttack);
    Send::On<msg::BeAttack>(first, &Hits::OnAttack);
    Send::On(second, &Hits::OnAttack);  // already subscribed
    Send::On(first, &Hits::OnKill);

    Send::Post(msg::BeAttack{&head->transform(), 12});
    EXPECT_EQ(second.parts, std::vector<const hex::Transform*>{&head->transform()});
    EXPECT_EQ(second.damages, std::vector<std::int32_t>{12});
    EXPECT_EQ(first.damages, std::vector<std::int32_t>{12}) << "the kill handler heard nothing";

    Send::Off(second, &Hits::OnAttack);
    Send::Post(msg::DestoryEnemy{4711});
    Send::Post(msg::BeAttack{&head->transform(), 3});
    // The kill sits between the two attacks, in posting order. second was taken off after the
    // first attack and still holds only 12.
    EXPECT_EQ(first.damages, (std::vector<std::int32_t>{12, 4711, 3}));
    EXPECT_EQ(second.damages, std::vector<std::int32_t>{12});
}

TEST_F(TypedMessagesTest, ATransformDestroyedByAnEarlierHandlerReadsNullInTheLaterOnes) {
    hex::GameObject* segment = hex::GameObject::Create("Segment");
    first.destroyIn = &scene;
    // The order matters: first destroys the segment before second reads it. Subscribed the other
    // way round, second would record a live transform.
    Send::On(first, &Hits::DestroyHit);
    Send::On(second, &Hits::OnAttack);
    Send::Post(msg::BeAttack{&segment->transform(), 5});
    EXPECT_EQ(second.parts, std::vector<const hex::Transform*>{nullptr});
    EXPECT_EQ(second.damages, std::vector<std::int32_t>{5});
}

TEST_F(TypedMessagesTest, AnUntypedSendOfATypedMessageIsLoggedAndNotHandled) {
    Send::On(first, &Hits::OnKill);
    // Sends the bare number instead of the message struct. OnKill never runs, so damages stays
    // empty and the mismatch shows only as an error in the log.
    Send::SendMsg(SendType::DestoryEnemy, 4711);
    EXPECT_TRUE(first.damages.empty());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "read as pointer"));
}

}  // namespace
}  // namespace hexgame
