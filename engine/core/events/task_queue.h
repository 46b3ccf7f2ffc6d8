#pragma once
// Task queues: FIFOs of owned tasks that one side fills and another serves, such as the
// renderer's screenshot service at the end of each frame.
#include <deque>
#include <memory>

#include "engine/core/events/synch_mutex.h"

namespace QZEngine {

// The base of every queued task; the queue deletes its tasks through this destructor.
class CTask {
public:
    virtual ~CTask() = default;
};

class CTaskQueue {
public:
    CTaskQueue() = default;
    virtual ~CTaskQueue();
    CTaskQueue(const CTaskQueue&) = delete;
    CTaskQueue& operator=(const CTaskQueue&) = delete;

    // Nestable; every Lock needs its Unlock.
    virtual void Lock() { ++lockDepth_; }
    virtual void Unlock() { --lockDepth_; }

    // Appends a task, which the queue then owns.
    void Push(std::unique_ptr<CTask> task);
    // The first task (still queued), or null when the queue is empty.
    CTask* Front();
    // Takes the first task off the queue and hands it to the caller; null when empty.
    std::unique_ptr<CTask> Pop();

    int GetLockDepth() const { return lockDepth_; }

protected:
    // Deletes every queued task under the queue's lock.
    void DeleteTasks();

private:
    std::deque<std::unique_ptr<CTask>> tasks_;
    int lockDepth_ = 0;
};

// A task queue whose lock is a mutex, so that two threads can share it.
class CSynchTaskQueue : public CTaskQueue {
public:
    CSynchTaskQueue() = default;
    // Empties the queue while the mutex still exists.
    ~CSynchTaskQueue() override;

    void Lock() override;
    void Unlock() override;

private:
    gSynchMutex mutex_;
};

}  // namespace QZEngine
