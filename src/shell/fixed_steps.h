#pragma once
// The application object's fixed steps: a frame's time (capped at 300 ms) pays for 16 ms
// updates of the root window.

// Runs UIWnd::Update (16) on the root window while the accumulated time is at least 0, reading
// the root again after each step (a step may delete it); the remainder stays in [-16, 0).
void StepRootWindow(float elapsedMilliseconds);
