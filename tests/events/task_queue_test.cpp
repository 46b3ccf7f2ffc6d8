/*
 * Checks the order, ownership and locking of the task queues, along with a recursive mutex and the
 * singleton screenshot queue. Tasks count their own destruction, which shows whether the queue or
 * the caller holds them at a given moment. Exclusion is tested from a second thread, because a
 * thread that already owns a recursive lock is never kept out by it. Front and Pop must leave the
 * lock depth at 0, even on an empty queue.
 */
#include "engine/core/events/task_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/events/screenshot_task_queue.h"

namespace {

using QZEngine::CSynchTaskQueue;
using QZEngine::CTask;
using QZEngine::CTaskQueue;

struct CountingTask : CTask {
    explicit CountingTask(int* destroyed) : destroyed(destroyed) {}
    ~CountingTask() override { ++*destroyed; }
    int* destroyed;
};

// Queues two counting tasks and answers the first.
CTask* PushTwo(CTaskQueue& queue, int* destroyed) {
    // The address is taken before the move, which leaves the unique_ptr null. It stays valid for
    // as long as the task lives, in the queue or with whoever pops it.
    auto first = std::make_unique<CountingTask>(destroyed);
    CTask* firstTask = first.get();
    queue.Push(std::move(first));
    queue.Push(std::make_unique<CountingTask>(destroyed));
    return firstTask;
}

TEST(TaskQueue, FrontOfAnEmptyQueueIsNull) {
    CTaskQueue plain;
    CSynchTaskQueue synch;
    EXPECT_EQ(plain.Front(), nullptr);
    EXPECT_EQ(synch.Front(), nullptr);
    EXPECT_EQ(synch.GetLockDepth(), 0);
}

TEST(TaskQueue, FrontLeavesTheTaskQueuedAndTheQueueDeletesItsTasks) {
    int destroyed = 0;
    {
        CSynchTaskQueue queue;
        CTask* firstTask = PushTwo(queue, &destroyed);
        EXPECT_EQ(queue.Front(), firstTask);
        EXPECT_EQ(queue.Front(), firstTask);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(TaskQueue, PopHandsOverTheTasksInOrderAndNullWhenEmpty) {
    int destroyed = 0;
    CSynchTaskQueue queue;
    CTask* firstTask = PushTwo(queue, &destroyed);
    std::unique_ptr<CTask> popped = queue.Pop();
    EXPECT_EQ(popped.get(), firstTask);
    EXPECT_NE(queue.Front(), firstTask);
    // The returned pointer is a temporary that dies with this statement, which brings the count to
    // 1 while popped keeps the first task alive.
    EXPECT_NE(queue.Pop(), nullptr);
    EXPECT_EQ(destroyed, 1);  // the second, dropped by the caller
    EXPECT_EQ(queue.Pop(), nullptr);
    EXPECT_EQ(queue.GetLockDepth(), 0);
}

TEST(SynchTaskQueue, NestedLocksHoldOffAnotherThreadUntilTheLastUnlock) {
    CSynchTaskQueue queue;
    queue.Lock();
    queue.Lock();
    EXPECT_EQ(queue.GetLockDepth(), 2);

    std::atomic<bool> entered{false};
    // No real depth is -1, so reading 1 later proves that the thread stored it.
    std::atomic<int> depthInside{-1};
    std::thread other([&] {
        queue.Lock();
        entered = true;
        depthInside = queue.GetLockDepth();
        queue.Lock();  // nested on the second thread as well
        queue.Unlock();
        queue.Unlock();
    });

    // Gives the other thread time to enter wrongly. If it is slow to start, the check still
    // passes, so a busy machine cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
    queue.Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered) << "one unlock of two must keep the mutex";
    queue.Unlock();
    other.join();

    EXPECT_TRUE(entered);
    // The new owner counts from 1, not on top of the two locks held before.
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(queue.GetLockDepth(), 0);
    // The mutex is free again: a third thread takes it at once.
    std::thread third([&] {
        queue.Lock();
        queue.Unlock();
    });
    third.join();
    EXPECT_EQ(queue.GetLockDepth(), 0);
}

TEST(SynchMutex, RecursiveWithTimeOutAndOwnerOnlyUnlock) {
    gSynchMutex mutex;
    EXPECT_EQ(mutex.GetName(), "");
    ASSERT_EQ(mutex.Lock(-1), gWaitSignaled);
    ASSERT_EQ(mutex.Lock(0), gWaitSignaled);  // the owner may lock again

    gWaitResult otherResult = gWaitSignaled;
    int otherUnlock = -1;
    // The main thread holds two levels, so the wait of 20 runs out. Unlock from a thread that is
    // not the owner returns 0 and releases nothing, as the two successful unlocks below confirm.
    // Joining at once makes plain variables sufficient for the results.
    std::thread([&] {
        otherResult = mutex.Lock(20);
        otherUnlock = mutex.Unlock();
    }).join();
    EXPECT_EQ(otherResult, gWaitTimeout);
    EXPECT_EQ(otherUnlock, 0);

    EXPECT_NE(mutex.Unlock(), 0);
    EXPECT_NE(mutex.Unlock(), 0);
    EXPECT_EQ(mutex.Unlock(), 0);  // nothing left to release

    // Another thread now gets the mutex without waiting, which shows that both levels were
    // released.
    std::thread([&] {
        otherResult = mutex.Lock(0);
        otherUnlock = mutex.Unlock();
    }).join();
    EXPECT_EQ(otherResult, gWaitSignaled);
    EXPECT_NE(otherUnlock, 0);
}

TEST(SynchMutex, KeepsItsName) {
    gSynchMutex named("sound table");
    EXPECT_EQ(named.GetName(), "sound table");
}

}  // namespace

namespace {

TEST(ScreenshotTaskQueue, IsOneRegisteredSingletonAndStartsEmpty) {
    using QZEngine::AppX::CScreenshotTaskQueue;
    CScreenshotTaskQueue* queue = CScreenshotTaskQueue::GetInstance();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(CScreenshotTaskQueue::GetInstance(), queue);
    EXPECT_EQ(queue->Front(), nullptr);

    singletonDestroyAll();  // the teardown owns it; the next use builds a new one
    // The old pointer dangles after the teardown and is not compared with the new one, which could
    // be built at the same address.
    CScreenshotTaskQueue* again = CScreenshotTaskQueue::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Front(), nullptr);
    // Leaves no instance behind for tests that run later in this process.
    singletonDestroyAll();
}

}  // namespace
