#pragma once
// What the program sets on the application before its first window: its name
// (the caption a window would fall back to) and the hint timings of the whole
// program. No display name: Qt would append it to every window title the
// window manager shows ("ID3Info — MORVANTA Quindle").
void SetUpApplication();
