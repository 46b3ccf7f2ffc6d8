#pragma once
// Ids of the engine events of the application's life: raised by the application layer, or
// forwarded by the event proxy when something raises them.

enum : int {
    kEventStarted = 0x11000,  // once, after start-up
    // Sent as pairs, in this order, when the window loses or regains its active state.
    kEventDeactivated1 = 0x11010,
    kEventDeactivated2 = 0x11011,
    kEventActivated1 = 0x11012,
    kEventActivated2 = 0x11013,
    // Nothing in this program raises these.
    kEventLocalNotification = 0x11201,
    kEventCode18 = 0x11202,
    kEventRemoteNotificationsRegistered = 0x11203,
    kEventBasicError = 0x11204,
    kEventRestoreCDSSession = 0x11301,
    kEventCheat = 0xD1001,
    kEventFrame = 0x21000,  // posted and dispatched once per frame by appPumpEvents
};
