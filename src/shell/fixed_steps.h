#pragma once
// The application object's fixed steps: a frame's time (capped at 300 ms) pays for 16 ms
// updates of the root window.

// Milliseconds not yet paid for by a step; 0 at start, in [-16, 0) after every frame.
extern float FrameTimeAccumulator;

// A frame's time as the steps count it: at most 300 ms.
float CappedFrameMilliseconds(float elapsedMilliseconds);
// Runs UIWnd::Update (16) on the root window while the accumulated time is at least 0, reading
// the root again after each step (a step may delete it).
void StepRootWindow(float elapsedMilliseconds);
