#pragma once

#include <QIcon>
#include <QImage>

// The pictures of the application, drawn in code: the six toolbar buttons (16 x 15 each, in
// button order: new, open, save, HTML export, browser preview, help), the application icon
// and the document icon (32 x 32 and 16 x 16).

inline constexpr int kToolbarImageCount = 6;

QImage ToolbarImage(int index);
QImage ApplicationIconImage(int size);
QImage DocumentIconImage(int size);
QIcon ApplicationIcon();
