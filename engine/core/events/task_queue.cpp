/*
 * Each operation reaches the deque between the virtual Lock and Unlock, so the same code serves a
 * queue with a bare depth counter and one guarded by a mutex.
 */
#include "engine/core/events/task_queue.h"

#include <utility>

namespace QZEngine {

CTaskQueue::~CTaskQueue() {
    DeleteTasks();
}

void CTaskQueue::DeleteTasks() {
    Lock();
    tasks_.clear();
    Unlock();
}

void CTaskQueue::Push(std::unique_ptr<CTask> task) {
    Lock();
    tasks_.push_back(std::move(task));
    Unlock();
}

CTask* CTaskQueue::Front() {
    Lock();
    CTask* front = tasks_.empty() ? nullptr : tasks_.front().get();
    Unlock();
    return front;
}

std::unique_ptr<CTask> CTaskQueue::Pop() {
    Lock();
    std::unique_ptr<CTask> front;
    if (!tasks_.empty()) {
        front = std::move(tasks_.front());
        tasks_.pop_front();
    }
    Unlock();
    return front;
}

CSynchTaskQueue::~CSynchTaskQueue() {
    DeleteTasks();
}

void CSynchTaskQueue::Lock() {
    mutex_.Lock(-1);
    CTaskQueue::Lock();
}

// Undoes Lock in reverse order, so the depth counter changes only while the mutex is held.
void CSynchTaskQueue::Unlock() {
    CTaskQueue::Unlock();
    mutex_.Unlock();
}

}  // namespace QZEngine
