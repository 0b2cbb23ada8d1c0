/*
 * Pins down how the global events deliver: handlers run synchronously, in the order they
 * subscribed, and a raise reaches just those subscribed when it began. Changes made to the list
 * from inside a handler show up once that raise is over. Handlers here capture test locals by
 * reference, so none may be raised after its test has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/GameEventManager.h"

using namespace zendra;

class EventBusTest : public test::ZendraTest {};

TEST_F(EventBusTest, HandlersRunInSubscriptionOrderOncePerSubscription) {
    std::vector<std::string> log;
    // Kept in a variable so the same handler can be subscribed twice; duplicates are not merged,
    // and it runs once for each.
    TimelineEvent a = [&](int v) { log.push_back("a" + std::to_string(v)); };
    GameEventManager::PlusFrame += a;
    GameEventManager::PlusFrame += [&](int v) { log.push_back("b" + std::to_string(v)); };
    GameEventManager::PlusFrame += a;
    GameEventManager::TriggerPlusFrame(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST_F(EventBusTest, AnEventRaisedBeforeAnySubscriberIsNotKeptForLaterOnes) {
    GameEventManager::TriggerUnDo(1);
    GameEventManager::TriggerTransformationEnded(0, nullptr);
    std::vector<int> heard;
    GameEventManager::UnDo += [&](int v) { heard.push_back(v); };
    GameEventManager::TriggerUnDo(2);
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(EventBusTest, SubscriptionsDuringARaiseCountFromTheNextRaise) {
    int late = 0;
    int calls = 0;
    EventList<TimelineEvent>::Token self = 0;
    GameEventManager::ChangeFrame += [&](int) {
        ++calls;
        // The guard adds the late handler on the first raise only; otherwise the second raise
        // would add another.
        if (calls == 1) GameEventManager::ChangeFrame += [&](int) { ++late; };
    };
    // The token is captured by reference because it is assigned only after the subscription
    // returns; by the raise it is set.
    self = GameEventManager::ChangeFrame += [&](int) { GameEventManager::ChangeFrame.Unsubscribe(self); };
    GameEventManager::TriggerChangeFrame(1);
    EXPECT_EQ(late, 0);
    // Three subscribed, counting the late one, less the one that removed itself.
    EXPECT_EQ(GameEventManager::ChangeFrame.Count(), 2u);  // the self-removal took effect after the raise
    GameEventManager::TriggerChangeFrame(1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(EventBusTest, NestedRaisesFinishBeforeTheOuterRaiseGoesOn) {
    std::vector<std::string> log;
    GameEventManager::GoToFrame += [&](int n) {
        log.push_back("go" + std::to_string(n));
        GameEventManager::TriggerFrameChanged(n);
    };
    GameEventManager::GoToFrame += [&](int) { log.push_back("second"); };
    GameEventManager::FrameChanged += [&](int n) { log.push_back("changed" + std::to_string(n)); };
    GameEventManager::TriggerGoToFrame(5);
    // The nested event's handler logs "changed5" before the outer event reaches its second
    // handler.
    EXPECT_EQ(log, (std::vector<std::string>{"go5", "changed5", "second"}));
}

TEST_F(EventBusTest, TransformEventsCarryIndexAndSender) {
    int seen = -1;
    // A made-up non-null address, compared but never dereferenced here.
    engine::GameObject* sender = reinterpret_cast<engine::GameObject*>(0x10);
    engine::GameObject* got = nullptr;
    GameEventManager::TransformationStarted += [&](int i, engine::GameObject* s) {
        seen = i;
        got = s;
    };
    GameEventManager::TriggerTransformationStarted(3, sender);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(got, sender);
}
