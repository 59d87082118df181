#pragma once
// What the program sets on the application before its first window: its name
// (the caption a window would fall back to), the hint timings of the whole
// program, and Swedish for the texts Qt's own dialogs show. No display name:
// Qt would append it to every window title the window manager shows
// ("ID3Info — MORVANTA Quindle").
void SetUpApplication();

// Qt's own texts in Swedish (the file dialogs' labels, tool tips and menus,
// the standard buttons), whatever the user's locale, since the whole
// interface is Swedish: Qt's Swedish catalogue, and the few texts of Qt 6
// that the catalogue shipped with Debian 12 still lacks. Once per application.
void LoadSwedishForQt();
