#pragma once

#include <QIcon>
#include <QImage>

#include <array>
#include <string>

// The pictures of the application, drawn in code: the six toolbar buttons (16 x 15 each, in
// button order: new, open, save, HTML export, browser preview, help), the application icon
// and the document icon, drawn for each pixel size and as scalable SVG.

inline constexpr int kToolbarImageCount = 6;
// The pixel sizes the icons are drawn at for the desktop's icon theme.
inline constexpr std::array kIconSizes = {16, 24, 32, 48, 64, 128, 256};
// The sizes the windows carry: a title bar and a task switcher use these, and every window hands
// all of them to the display server as it opens, so the large ones would slow each window down.
inline constexpr std::array kWindowIconSizes = {16, 24, 32, 48, 64};

QImage ToolbarImage(int index);
QImage ApplicationIconImage(int size);
QImage DocumentIconImage(int size);
std::string ApplicationIconSvg();
std::string DocumentIconSvg();
QIcon ApplicationIcon();
