#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

#include <array>

// The pictures of the application, embedded from data/: the seven toolbar buttons (in button
// order: new, open, save, HTML export, browser preview, price rules, help) as PNGs rendered from
// their SVGs at build time for one, two and three device pixels to a pixel, and the application
// and document icons as SVG and as PNGs rendered at build time.

inline constexpr int kToolbarImageCount = 7;
// A toolbar picture's size at one device pixel to a pixel (data/CMakeLists.txt renders the same).
inline constexpr QSize kToolbarImageSize(16, 15);
// The pixel sizes the icons are rendered at for the desktop's icon theme (data/CMakeLists.txt
// renders the same list).
inline constexpr std::array kIconSizes = {16, 24, 32, 48, 64, 128, 256};
// The sizes the windows carry: a title bar and a task switcher use these, and every window hands
// all of them to the display server as it opens, so the large ones would slow each window down.
inline constexpr std::array kWindowIconSizes = {16, 24, 32, 48, 64};

// The embedded files below this folder are laid out as an XDG data folder (applications/,
// mime/packages/, icons/hicolor/); the desktop entry's Exec key is still a placeholder there.
inline constexpr char kDesktopDataRoot[] = ":/qmaker/share";

QIcon ToolbarIcon(int index);
// The rendered PNG of the application (apps/qmaker) or document
// (mimetypes/application-x-quolet.kun) icon at one of kIconSizes.
QString ApplicationIconFile(int size);
QString DocumentIconFile(int size);
// The window icon, at kWindowIconSizes.
QIcon ApplicationIcon();
