#pragma once

// Menu entries speak their command to screen readers ("上書き保存"), not the text the menu draws
// ("上書き保存(S)\tCtrl+S"): Qt's own entries say that text with only the "&" taken out. The
// keys stay available as the entry's shortcut text. Call once, before menus are shown.
void InstallSpokenMenuItems();
