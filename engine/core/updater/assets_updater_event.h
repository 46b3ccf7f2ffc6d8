#pragma once
// The asset updater's progress notification, sent (never posted) to the application.
#include "engine/core/events/event.h"

constexpr int kEventAssetsUpdaterNotification = 0x21100;

// Notification codes.
enum : int {
    kAssetsUpdaterInstalling = 0,
    kAssetsUpdaterUpdated = 1,
    kAssetsUpdaterError = 2,  // the update stops
    kAssetsUpdaterNoUpdates = 3,
};

class CAssetsUpdaterNotificationEvent : public QZEngine::CSimpleEvent {
public:
    explicit CAssetsUpdaterNotificationEvent(int code)
        : CSimpleEvent(kEventAssetsUpdaterNotification, code, 0) {}
    int GetCode() const { return GetParameter(); }
};
