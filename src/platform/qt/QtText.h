#pragma once

#include <QFile>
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

// Paths are the file system's own bytes, not Shift_JIS text.
inline QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A menu or button text as a screen reader should say it: without its mnemonic ("(&S)" or "&"),
// the keys after the tab and a closing "...".
inline QString SpokenText(const QString& text) {
    QString spoken = text.section(u'\t', 0, 0);
    const qsizetype mark = spoken.indexOf(QStringLiteral("(&"));
    if (mark >= 0 && mark + 3 < spoken.size() && spoken[mark + 3] == u')') {
        spoken.remove(mark, 4);
    }
    QString plain;
    for (qsizetype i = 0; i < spoken.size(); ++i) {
        if (spoken[i] == u'&' && i + 1 < spoken.size()) {
            ++i;
        }
        plain += spoken[i];
    }
    if (plain.endsWith(QStringLiteral("..."))) {
        plain.chop(3);
    }
    return plain.trimmed();
}
