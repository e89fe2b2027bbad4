#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/TextCodec.h"

// Shift_JIS bytes to and from the widgets' text. Only the edges of the program call these.
inline QString FromSjis(const std::string& cp932) {
    return QString::fromStdString(textcodec::ToUtf8(cp932));
}

// Nothing when the text holds a character that code page 932 cannot hold.
inline std::optional<std::string> ToSjis(const QString& text) {
    return textcodec::FromUtf8(text.toStdString());
}
