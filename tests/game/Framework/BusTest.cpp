/*
 * Checks the message bus and the payload it carries. Listeners write their names into a shared
 * trace, so one comparison shows which handlers ran and in which order, including when a handler
 * changes the list during a dispatch. Most bus tests use a Send instance of their own; those that
 * go through the static functions share one bus and must unregister before their receivers go out
 * of scope. The payload tests read values back by position and type and watch the log for
 * misreads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/Framework/Send.h"
#include "support/EngineFixture.h"

namespace hexgame {
namespace {

// Kept outside the listeners because the free handler has no receiver to write into. SetUp clears
// it, since it outlives each test.
std::vector<std::string> trace;

// A receiver whose handlers note their calls; some of them change the bus while running.
struct Listener {
    std::string name;
    Send* bus = nullptr;
    // Needed only by RegisterAnother, and must be set before a dispatch reaches that handler.
    Listener* toRegister = nullptr;

    void OnMsg(const MsgPayload&) { trace.push_back(name); }
    void OnOther(const MsgPayload&) { trace.push_back(name + ".other"); }
    void RemoveSelf(const MsgPayload&) {
        trace.push_back(name);
        // Builds a new handler equal to the registered one; removal works because handlers compare
        // by receiver and function, not by identity.
        bus->BaseUnregisterMsg(SendType::BeAttack, {this, &Listener::RemoveSelf});
    }
    void RegisterAnother(const MsgPayload&) {
        trace.push_back(name);
        bus->BaseRegisterMsg(SendType::BeAttack, {toRegister, &Listener::OnMsg});
    }
    // Leaves no trace entry, so an empty trace after a failed dispatch means that no other handler
    // ran.
    void Throw(const MsgPayload&) { throw std::runtime_error("handler failed"); }
};

void FreeHandler(const MsgPayload&) {
    trace.push_back("free");
}

class BusTest : public ::testing::Test {
  protected:
    void SetUp() override { trace.clear(); }
    void SendAttack() { bus.BaseSendMsg(SendType::BeAttack, MsgPayload()); }

    Send bus;
    Listener a{"a", &bus};
    Listener b{"b", &bus};
    Listener c{"c", &bus};
};

TEST_F(BusTest, HandlersRunInRegistrationOrderAndAnEqualHandlerIsKeptOnce) {
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::OnMsg});
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::OnMsg});
    // The repeat is dropped and the first registration keeps its place, so b still runs ahead of
    // a.
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::OnMsg});    // same receiver and function
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::OnOther});  // same receiver, other function
    SendAttack();
    EXPECT_EQ(trace, (std::vector<std::string>{"b", "a", "a.other"}));
    EXPECT_EQ(bus.HandlerCount(SendType::BeAttack), 3u);
}

TEST_F(BusTest, AFreshlyBuiltHandlerRemovesTheRegisteredOne) {
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::OnMsg});
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::OnMsg});
    bus.BaseUnregisterMsg(SendType::BeAttack, BroadcastCallBack(&a, &Listener::OnMsg));
    // Removing a handler that is not in the list, or from a type that has no list, must leave the
    // others alone and raise nothing.
    bus.BaseUnregisterMsg(SendType::BeAttack, {&c, &Listener::OnMsg});  // never registered
    bus.BaseUnregisterMsg(SendType::GetCard, {&b, &Listener::OnMsg});   // type without a list
    SendAttack();
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));
}

TEST_F(BusTest, AFreeHandlerComparesByFunctionAlone) {
    bus.BaseRegisterMsg(SendType::BeAttack, BroadcastCallBack(&FreeHandler));
    bus.BaseRegisterMsg(SendType::BeAttack, BroadcastCallBack(&FreeHandler));
    SendAttack();
    bus.BaseUnregisterMsg(SendType::BeAttack, BroadcastCallBack(&FreeHandler));
    SendAttack();
    // One entry for two sends proves both halves: the second registration added nothing, and a
    // single removal was enough to empty the list.
    EXPECT_EQ(trace, (std::vector<std::string>{"free"}));
}

TEST_F(BusTest, AHandlerRegisteredDuringADispatchRunsInThatDispatchAfterTheOthers) {
    Listener late{"late", &bus};
    a.toRegister = &late;
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::RegisterAnother});
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::OnMsg});
    SendAttack();
    // The dispatch looks at the list as it grows: late is appended behind b while a is running,
    // and the same pass still reaches it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(BusTest, AHandlerRemovingItselfSkipsTheNextOneForThisDispatchOnly) {
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::RemoveSelf});
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::OnMsg});
    bus.BaseRegisterMsg(SendType::BeAttack, {&c, &Listener::OnMsg});
    SendAttack();
    // Removing a at index 0 moves b into its place while the dispatch goes on to index 1, which is
    // now c. The next send starts over with b and c and reaches both.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c"}));
    trace.clear();
    SendAttack();
    EXPECT_EQ(trace, (std::vector<std::string>{"b", "c"}));
}

TEST_F(BusTest, TheLastHandlerRemovingItselfEndsTheDispatchNormally) {
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::OnMsg});
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::RemoveSelf});
    SendAttack();
    SendAttack();
    // The first send gives a and b. After b has removed itself the list is shorter than the
    // position reached, so the pass just ends, and the second send gives a alone.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(bus.HandlerCount(SendType::BeAttack), 1u);
}

TEST_F(BusTest, AFailingHandlerEndsTheDispatchAndReachesTheSender) {
    bus.BaseRegisterMsg(SendType::BeAttack, {&a, &Listener::Throw});
    bus.BaseRegisterMsg(SendType::BeAttack, {&b, &Listener::OnMsg});
    // The exception leaves the dispatch loop and passes through the sending call, so b, registered
    // behind the failing handler, is not called.
    EXPECT_THROW(SendAttack(), std::runtime_error);
    EXPECT_TRUE(trace.empty());
}

TEST_F(BusTest, TypesNobodyListensToReachNoHandler) {
    hex::LogCapture log;
    // One listener for another type makes sure that the bus is not simply empty when the three
    // unheard types are sent.
    Send::RegisterMsg(SendType::BeAttack, {&a, &Listener::OnMsg});
    for (SendType type : {SendType::SignChane, SendType::RoleChange, SendType::TimeUpdate})
        Send::SendMsg(type);
    // The static functions use a bus that outlives this test, so a must be removed before it is
    // destroyed.
    Send::UnregisterMsg(SendType::BeAttack, {&a, &Listener::OnMsg});
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BusTest, TheFacadeBuildsThePayloadForEveryHandler) {
    // Two receivers of one type share the same member function, so they are kept apart by receiver
    // alone.
    struct Reader {
        std::vector<int> damages;
        void OnAttack(const MsgPayload& args) { damages.push_back(args.Get<int>(1)); }
    } first, second;
    Send::RegisterMsg(SendType::SnakeCureHP, {&first, &Reader::OnAttack});
    Send::RegisterMsg(SendType::SnakeCureHP, {&second, &Reader::OnAttack});
    // The cast gives the null pointer a type the payload can store. It takes position 0, which
    // puts the damage at position 1, where OnAttack reads it.
    Send::SendMsg(SendType::SnakeCureHP, static_cast<hex::Transform*>(nullptr), 12);
    Send::UnregisterMsg(SendType::SnakeCureHP, {&first, &Reader::OnAttack});
    Send::UnregisterMsg(SendType::SnakeCureHP, {&second, &Reader::OnAttack});
    EXPECT_EQ(first.damages, std::vector<int>{12});
    EXPECT_EQ(second.damages, std::vector<int>{12});
}

// --- payload ------------------------------------------------------------------------------------

struct Record {
    int id = 0;
};
struct OtherRecord {};
// The values have gaps, so reading 7 back as an int shows that the enumerator's value was stored
// and not its position.
enum class Shade { Dark = 3, Light = 7 };

class PayloadTest : public hextest::EngineFixture {};

TEST_F(PayloadTest, ElementsReadBackByPositionAndType) {
    hex::GameObject* head = hex::GameObject::Create("Head");
    Record card{5};
    std::vector<Record*> offered{&card};
    const MsgPayload ints(-4, 250);
    const MsgPayload mixed(&head->transform(), 2.5f, true, Shade::Light);
    const MsgPayload pointers(&card, &offered, head);

    EXPECT_EQ(ints.Count(), 2u);
    EXPECT_EQ(ints.Get<int>(0), -4);
    EXPECT_EQ(ints.Get<int>(1), 250);
    EXPECT_EQ(mixed.Get<hex::Transform*>(0), &head->transform());
    EXPECT_FLOAT_EQ(mixed.Get<float>(1), 2.5f);
    EXPECT_TRUE(mixed.Get<bool>(2));
    EXPECT_EQ(mixed.Get<Shade>(3), Shade::Light);
    EXPECT_EQ(mixed.Get<int>(3), 7);  // an enumeration travels as its int
    EXPECT_EQ(pointers.Get<Record*>(0)->id, 5);
    // Adding const on reading is allowed; the reverse, a mutable pointer from a const one, is
    // refused in the misread test.
    EXPECT_EQ(pointers.Get<const Record*>(0), &card);
    // The payload holds the vector's address and not a copy, so the vector has to live as long as
    // the payload is read.
    EXPECT_EQ(pointers.Get<std::vector<Record*>*>(1), &offered);
    EXPECT_EQ(pointers.Get<hex::GameObject*>(2), head);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PayloadTest, ATransformDestroyedAfterSendingReadsAsAbsent) {
    hex::GameObject* segment = hex::GameObject::Create("Torso");
    const MsgPayload args(&segment->transform(), 3);
    // Destroyed at once and not at the end of a frame, so the reads below already meet a dead
    // transform.
    scene.DestroyImmediate(segment);
    EXPECT_EQ(args.Get<hex::Transform*>(0), nullptr);
    EXPECT_FALSE(args.Get<hex::Ref<hex::Transform>>(0));
    // A destroyed transform is an expected case and reads as null without an error, unlike a wrong
    // type or position.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PayloadTest, MisreadsAreLoggedAndGiveZeroValues) {
    Record record;
    const Record constRecord;
    // The payload holds positions 0 to 2, so reading position 3 in the last case goes past the
    // end.
    const MsgPayload args(7, &record, &constRecord);
    struct Case {
        bool zero;
        const char* what;
    };
    const Case cases[] = {
        {args.Get<float>(0) == 0.0f, "float from an int"},
        {args.Get<hex::Transform*>(0) == nullptr, "transform from an int"},
        {args.Get<OtherRecord*>(1) == nullptr, "pointer of another type"},
        {args.Get<Record*>(2) == nullptr, "mutable pointer from a const one"},
        {args.Get<int>(3) == 0, "past the end"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.zero) << c.what;
    // All five reads happen while the table is being built, and each logs one error of its own, so
    // none passes silently as a zero.
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Message payload has no value 3 (it holds 3)"));
}

TEST_F(PayloadTest, AFullPayloadRefusesMoreValues) {
    MsgPayload args(1, 2, 3, 4);
    args.Add(5);
    // Four values fill the payload; the fifth is dropped with an error, and the value at position
    // 3 is not overwritten.
    EXPECT_EQ(args.Count(), MsgPayload::kCapacity);
    EXPECT_EQ(args.Get<int>(3), 4);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Message payload is full"));
}

}  // namespace
}  // namespace hexgame
