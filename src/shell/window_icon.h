#pragma once
// The main window's icon, res/images/interface/icon.png; a picture that cannot be read leaves
// the window without one (the error log says why).
void SetGameWindowIcon();
