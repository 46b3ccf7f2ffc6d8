// The global event queue outlives every singleton, even one created after the queue was first
// used and destroyed only by the singleton list's own teardown at process exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/events/event_queue.h"
#include "engine/core/singleton/singleton.h"

namespace {

class EarlierService : public cSingleton<EarlierService> {};

class SubscribedService : public cSingleton<SubscribedService> {
public:
    SubscribedService() { appGetEventManager()->Subscribe(Delegate(), 0); }
    ~SubscribedService() override { appGetEventManager()->Unsubscribe(*Delegate()); }

private:
    bool OnEvent(QZEngine::CEvent&) { return false; }
    std::unique_ptr<QZEngine::CDelegate1<SubscribedService, QZEngine::CEvent>> Delegate() {
        return std::make_unique<QZEngine::CDelegate1<SubscribedService, QZEngine::CEvent>>(
            this, &SubscribedService::OnEvent);
    }
};

TEST(EventQueueDeathTest, ASingletonUnsubscribesAtProcessExit) {
    EXPECT_EXIT(
        {
            // The list first, then the queue: static destruction ends the queue before the
            // list's teardown destroys the service.
            EarlierService::GetInstance();
            appGetEventManager();
            SubscribedService::GetInstance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
