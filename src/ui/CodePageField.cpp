#include "ui/CodePageField.h"

#include <algorithm>

#include "platform/qt/QtText.h"
#include "platform/TextCodec.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool BreaksTheLine(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\0';
}

}  // namespace

CodePageValidator::CodePageValidator(QObject* parent, int maxBytes, bool tolerateReplacement)
    : QValidator(parent), m_maxBytes(maxBytes), m_tolerateReplacement(tolerateReplacement) {}

void CodePageValidator::AllowLoaded(const QString& text) {
    m_allowance = ByteLength(text).value_or(0);
}

std::optional<int> CodePageValidator::ByteLength(const QString& text) const {
    QString rest;
    rest.reserve(text.size());
    int replacements = 0;
    for (const QChar c : text) {
        if (BreaksTheLine(c)) {
            return std::nullopt;
        }
        if (c == QChar(kReplacement) && m_tolerateReplacement) {
            ++replacements;
        } else {
            rest += c;
        }
    }
    const auto bytes = ToSjis(rest);
    if (!bytes) {
        return std::nullopt;
    }
    return static_cast<int>(bytes->size()) + replacements;
}

QValidator::State CodePageValidator::validate(QString& input, int&) const {
    const auto length = ByteLength(input);
    if (!length) {
        return Invalid;
    }
    if (m_maxBytes < 0 || *length <= m_maxBytes) {
        m_allowance = 0;
        return Acceptable;
    }
    if (*length <= m_allowance) {
        m_allowance = *length;
        return Acceptable;
    }
    return Invalid;
}

QString FieldBytes::Load(const std::string& bytes) {
    m_bytes = bytes;
    m_text.clear();
    m_offsets.clear();
    // Decode one character at a time to know where each shown character came from.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t width = 1;
        QString piece;
        if (textcodec::IsLeadByte(static_cast<unsigned char>(bytes[pos])) &&
            pos + 1 < bytes.size()) {
            piece = FromSjis(bytes.substr(pos, 2));
            width = 2;
            if (piece.size() != 1 || piece[0] == QChar(kReplacement)) {
                width = 1;
            }
        }
        if (width == 1) {
            piece = FromSjis(bytes.substr(pos, 1));
        }
        for (qsizetype i = 0; i < piece.size(); ++i) {
            m_offsets.push_back(pos);
        }
        m_text += piece;
        pos += width;
    }
    m_offsets.push_back(bytes.size());
    if (m_text != FromSjis(bytes)) {
        m_text = FromSjis(bytes);  // not expected; then only the untouched whole is kept
        m_offsets.clear();
    }
    return m_text;
}

const std::string& FieldBytes::Update(const QString& text) {
    if (text == m_text) {
        return m_bytes;
    }
    qsizetype prefix = 0;
    qsizetype suffix = 0;
    if (!m_offsets.empty()) {
        const qsizetype shorter = std::min(text.size(), m_text.size());
        while (prefix < shorter && text[prefix] == m_text[prefix]) {
            ++prefix;
        }
        while (suffix < shorter - prefix &&
               text[text.size() - 1 - suffix] == m_text[m_text.size() - 1 - suffix]) {
            ++suffix;
        }
    } else {
        m_offsets.assign(static_cast<std::size_t>(m_text.size()) + 1, m_bytes.size());
        m_offsets.front() = 0;
    }
    const auto at = [](qsizetype i) { return static_cast<std::size_t>(i); };
    const std::size_t head = m_offsets[at(prefix)];
    const std::size_t tail = m_offsets[at(m_text.size() - suffix)];

    std::string bytes = m_bytes.substr(0, head);
    std::vector<std::size_t> offsets(m_offsets.begin(), m_offsets.begin() + prefix);
    for (qsizetype i = prefix; i < text.size() - suffix; ++i) {
        offsets.push_back(bytes.size());
        if (auto encoded = ToSjis(QString(text[i]))) {
            bytes += *encoded;  // characters without a form are left out
        }
    }
    const std::size_t newTail = bytes.size();
    bytes += m_bytes.substr(tail);
    for (qsizetype i = m_text.size() - suffix; i <= m_text.size(); ++i) {
        offsets.push_back(m_offsets[at(i)] - tail + newTail);
    }
    m_bytes = std::move(bytes);
    m_text = text;
    m_offsets = std::move(offsets);
    return m_bytes;
}
