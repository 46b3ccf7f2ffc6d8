/*
 * Exercises the event queue along its two routes: Send, which delivers before it returns, and Post
 * followed by DispatchQueued, which holds a copy until the dispatch. Receivers write "name:id"
 * into a shared journal, so one vector comparison proves both who was called and in what order. A
 * receiver's side effect runs inside its own delivery, which lets the tests change subscriptions
 * or post events while the queue is still delivering. Further tests count destructor calls to
 * settle ownership, and the last one goes through the global manager.
 */
#include "engine/core/events/event_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/app/app_events.h"

namespace {

using QZEngine::CDelegate1;
using QZEngine::CEvent;
using QZEngine::CEventQueue;
using QZEngine::CSimpleEvent;

// A subscriber that records what it receives and answers as told.
struct Receiver {
    std::string name;
    bool answer = false;
    // Not owned, and must be set before the first delivery, because OnEvent dereferences it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    // Runs after the journal entry and before the answer is returned; may be left empty.
    std::function<void(CEvent&)> sideEffect;

    bool OnEvent(CEvent& event) {
        journal->push_back(name + ":" + std::to_string(event.GetId()));
        if (sideEffect) sideEffect(event);
        return answer;
    }
    // Has the same owner type and signature as OnEvent, so a delegate to it differs from a
    // subscribed one in the member function alone.
    bool OnOther(CEvent&) { return false; }

    // Makes a new delegate on each call: Subscribe takes ownership of one, while Unsubscribe needs
    // only a temporary that compares equal. The delegate points at this receiver, which must
    // therefore not move while it is subscribed.
    std::unique_ptr<CDelegate1<Receiver, CEvent>> Delegate() {
        return std::make_unique<CDelegate1<Receiver, CEvent>>(this, &Receiver::OnEvent);
    }
};

// The event lives on this stack frame, which is long enough because Send has finished delivering
// when it returns.
void SendId(CEventQueue& queue, int id) {
    CSimpleEvent event(id, 0, 0);
    queue.Send(event);
}

struct DeliveryCase {
    const char* description;
    std::vector<int> subscribedIds;  // one receiver per entry, subscribed in this order
    // Needs at least as many entries as subscribedIds, since the test reads both with the same
    // index.
    std::vector<bool> answers;       // what each receiver answers
    int sentId;
    std::vector<std::string> expected;
};

class EventDelivery : public testing::TestWithParam<DeliveryCase> {};

TEST_P(EventDelivery, FollowsSubscriptionOrderUntilHandled) {
    const DeliveryCase& c = GetParam();
    std::vector<std::string> journal;
    // Sized once, so that no element moves after a delegate has been pointed at it.
    std::vector<Receiver> receivers(c.subscribedIds.size());
    CEventQueue queue;
    for (size_t i = 0; i < receivers.size(); ++i) {
        // Names follow the position: index 0 becomes "a", index 1 becomes "b".
        receivers[i] = {std::string(1, static_cast<char>('a' + i)), c.answers[i], &journal, {}};
        queue.Subscribe(receivers[i].Delegate(), c.subscribedIds[i]);
    }
    SendId(queue, c.sentId);
    EXPECT_EQ(journal, c.expected);
}

// A subscription to id 0 takes events of every id. In the third row 5 is sent: "a" listens to 7
// and is passed over, so its answer of true stops nothing, "b" listens to 0 and "c" to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, EventDelivery,
    testing::Values(DeliveryCase{"id then all", {5, 0}, {false, false}, 5, {"a:5", "b:5"}},
                    DeliveryCase{"first handled ends delivery", {5, 0}, {true, false}, 5, {"a:5"}},
                    DeliveryCase{"other ids skipped", {7, 0, 5}, {true, false, true}, 5, {"b:5", "c:5"}},
                    DeliveryCase{"nobody wants it", {7, 8}, {false, false}, 5, {}},
                    DeliveryCase{"all-ids subscriber first", {0, 5}, {false, false}, 5, {"a:5", "b:5"}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "id then all" turns into
        // "id_then_all". The cast to unsigned char is needed because isalnum is undefined for
        // negative values.
        std::string name = info.param.description;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(EventQueue, SubscriberUnsubscribedDuringDeliveryIsSkipped) {
    std::vector<std::string> journal;
    Receiver first{"first", false, &journal, {}};
    Receiver second{"second", false, &journal, {}};
    CEventQueue queue;
    // Removes the receiver whose turn would come next. On event 2 the same call finds nothing left
    // to remove and must be harmless.
    first.sideEffect = [&](CEvent&) { queue.Unsubscribe(*second.Delegate()); };
    queue.Subscribe(first.Delegate(), 0);
    queue.Subscribe(second.Delegate(), 0);

    SendId(queue, 1);
    SendId(queue, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "first:2"}));
}

TEST(EventQueue, SubscriberAddedDuringDeliveryReceivesOnlyTheNextEvent) {
    std::vector<std::string> journal;
    Receiver first{"first", false, &journal, {}};
    Receiver late{"late", false, &journal, {}};
    CEventQueue queue;
    // Limited to event 1; otherwise event 2 would subscribe the late receiver a second time.
    first.sideEffect = [&](CEvent& event) {
        if (event.GetId() == 1) queue.Subscribe(late.Delegate(), 0);
    };
    queue.Subscribe(first.Delegate(), 0);

    SendId(queue, 1);
    SendId(queue, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
}

TEST(EventQueue, ReplacementSubscribedInPlaceOfARemovedOneWaitsForTheNextEvent) {
    // The new record may be built at the address of the one just deleted.
    std::vector<std::string> journal;
    Receiver first{"first", false, &journal, {}};
    Receiver old{"old", false, &journal, {}};
    Receiver replacement{"new", false, &journal, {}};
    CEventQueue queue;
    // One record goes and one comes within a single callback, so the number of subscribers is
    // unchanged afterwards. Neither the count nor an address is enough to tell that the new record
    // must sit out event 1.
    first.sideEffect = [&](CEvent& event) {
        if (event.GetId() != 1) return;
        queue.Unsubscribe(*old.Delegate());
        queue.Subscribe(replacement.Delegate(), 0);
    };
    queue.Subscribe(first.Delegate(), 0);
    queue.Subscribe(old.Delegate(), 0);

    SendId(queue, 1);
    SendId(queue, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "first:2", "new:2"}));
}

TEST(EventQueue, UnsubscribeMatchesOwnerAndMemberFunction) {
    std::vector<std::string> journal;
    Receiver receiver{"r", false, &journal, {}};
    Receiver twin{"twin", false, &journal, {}};
    CEventQueue queue;
    queue.Subscribe(receiver.Delegate(), 0);

    // First the right owner with another function, then the right function with another owner.
    // Neither may match, so event 3 still arrives.
    queue.Unsubscribe(CDelegate1<Receiver, CEvent>(&receiver, &Receiver::OnOther));
    queue.Unsubscribe(*twin.Delegate());
    SendId(queue, 3);
    ASSERT_EQ(journal, std::vector<std::string>{"r:3"});

    // This delegate is a different object from the subscribed one, so the match has to be by
    // content and not by address.
    queue.Unsubscribe(*receiver.Delegate());
    SendId(queue, 4);
    EXPECT_EQ(journal, std::vector<std::string>{"r:3"});
}

TEST(EventQueue, EventsPostedDuringDispatchAreDeliveredInTheSameDispatch) {
    std::vector<std::string> journal;
    Receiver receiver{"r", false, &journal, {}};
    CEventQueue queue;
    // Event 3 is posted while 1 is being delivered and lines up behind the waiting 2, which gives
    // 1, 2, 3. The test for id 1 also keeps the dispatch finite: posting on each delivery would
    // never let the queue run empty.
    receiver.sideEffect = [&](CEvent& event) {
        if (event.GetId() == 1) queue.Post(CSimpleEvent(3, 0, 0));
    };
    queue.Subscribe(receiver.Delegate(), 0);

    queue.DispatchQueued();  // nothing posted: nothing delivered
    EXPECT_TRUE(journal.empty());

    queue.Post(CSimpleEvent(1, 0, 0));
    queue.Post(CSimpleEvent(2, 0, 0));
    EXPECT_TRUE(journal.empty());  // posting delivers nothing yet
    queue.DispatchQueued();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:1", "r:2", "r:3"}));
}

TEST(EventQueue, PostingTheSameEventTwiceQueuesIndependentCopies) {
    std::vector<int> handledSeen;
    std::vector<int> parameters;
    std::vector<std::string> journal;
    Receiver receiver{"r", false, &journal, {}};
    // Notes the handled state before setting it. If both posts shared one object, the second
    // delivery would note 1 instead of 0.
    receiver.sideEffect = [&](CEvent& event) {
        handledSeen.push_back(event.IsHandled());
        parameters.push_back(static_cast<CSimpleEvent&>(event).GetParameter());
        event.SetHandled(1);
    };
    CEventQueue queue;
    queue.Subscribe(receiver.Delegate(), 9);

    CSimpleEvent original(9, 42, 7);
    queue.Post(original);
    queue.Post(original);
    queue.DispatchQueued();
    EXPECT_EQ(handledSeen, (std::vector<int>{0, 0}));
    EXPECT_EQ(parameters, (std::vector<int>{42, 42}));
    // Handling the queued copies must not mark the caller's event.
    EXPECT_EQ(original.IsHandled(), 0);
}

TEST(EventQueue, CloneCopiesEveryValue) {
    // Parameter and argument differ, so a clone that swapped them would fail, and the handled mark
    // is set first to show that it is copied too.
    CSimpleEvent event(kEventFrame, 5, 6);
    event.SetHandled(1);
    std::unique_ptr<CEvent> copy(event.Clone());
    // The cast shows that the clone keeps the derived type and is not cut down to the base.
    auto* simple = dynamic_cast<CSimpleEvent*>(copy.get());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->GetId(), kEventFrame);
    EXPECT_EQ(simple->GetParameter(), 5);
    EXPECT_EQ(simple->GetArgument(), 6);
    EXPECT_EQ(simple->IsHandled(), 1);
}

// Counts its own destruction, to show who owns the delegates.
struct CountingDelegate : QZEngine::IDelegate1<CEvent> {
    explicit CountingDelegate(int* destroyed) : destroyed(destroyed) {}
    ~CountingDelegate() override { ++*destroyed; }
    bool Invoke(CEvent&) override { return false; }
    // Denies equality even with itself, so Unsubscribe cannot match it and the count can come only
    // from the queue's destruction.
    bool IsEqual(const IDelegate1&) const override { return false; }
    int* destroyed;
};

struct CountingEvent : CEvent {
    CountingEvent(int* destroyed) : CEvent(1, 0), destroyed(destroyed) {}
    ~CountingEvent() override { ++*destroyed; }
    // Clones share the counter, so the original and its copies are counted together.
    CEvent* Clone() const override { return new CountingEvent(destroyed); }
    int* destroyed;
};

TEST(EventQueue, DestructionDeletesSubscribersAndWaitingEvents) {
    int delegatesDestroyed = 0;
    int eventsDestroyed = 0;
    {
        CEventQueue queue;
        queue.Subscribe(std::make_unique<CountingDelegate>(&delegatesDestroyed), 0);
        queue.Subscribe(std::make_unique<CountingDelegate>(&delegatesDestroyed), 4);
        // Declared after the queue and so destroyed before it: 1 for this event, then 2 for the
        // copies still waiting in the queue.
        CountingEvent event(&eventsDestroyed);
        queue.Post(event);
        queue.Post(event);
        // Also shows that Post destroys no temporary copy along the way.
        EXPECT_EQ(eventsDestroyed, 0);
    }
    EXPECT_EQ(delegatesDestroyed, 2);
    EXPECT_EQ(eventsDestroyed, 3);  // the two waiting copies and the original
}

TEST(GlobalEventQueue, SendSimpleEventDeliversAtOnce) {
    std::vector<int> parameters;
    struct Listener {
        std::vector<int>* parameters;
        // The downcast relies on appSendSimpleEvent delivering a CSimpleEvent.
        bool OnEvent(CEvent& event) {
            parameters->push_back(static_cast<CSimpleEvent&>(event).GetParameter());
            return false;
        }
    } listener{&parameters};
    auto* manager = appGetEventManager();
    ASSERT_NE(dynamic_cast<CEventQueue*>(manager), nullptr);
    manager->Subscribe(std::make_unique<CDelegate1<Listener, CEvent>>(&listener, &Listener::OnEvent),
                       kEventActivated1);

    // 77 goes to the subscribed id, 78 to another id, and 79 is sent after the unsubscribe, so 77
    // alone is recorded.
    appSendSimpleEvent(kEventActivated1, 77);
    appSendSimpleEvent(kEventActivated2, 78);
    // The manager outlives this test while the listener is a local, so the subscription has to end
    // before the function does.
    manager->Unsubscribe(CDelegate1<Listener, CEvent>(&listener, &Listener::OnEvent));
    appSendSimpleEvent(kEventActivated1, 79);
    EXPECT_EQ(parameters, std::vector<int>{77});
}

}  // namespace
