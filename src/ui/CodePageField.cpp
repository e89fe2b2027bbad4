/*
 * Keeps one-line fields holdable in code page 932 and keeps their Shift_JIS bytes.
 * CodePageValidator measures a text in bytes and refuses what cannot be encoded or is over the
 * limit. FieldBytes keeps the loaded bytes with a byte offset for each character, so unchanged
 * stretches keep their bytes exactly. TypedInsertion passes commits and pastes to the validator
 * character by character. ByteField joins these for one QLineEdit: Show loads the bytes and sets
 * the allowance before the text is put in quietly, and every later textChanged feeds
 * FieldBytes::Update.
 */
#include "ui/CodePageField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// A line break or a NUL would end the name's line in the file, so any text holding one is refused
// outright.
bool BreaksTheLine(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\0';
}

}  // namespace

CodePageValidator::CodePageValidator(QObject* parent, int maxBytes, bool tolerateReplacement)
    : QValidator(parent), m_maxBytes(maxBytes), m_tolerateReplacement(tolerateReplacement) {}

void CodePageValidator::AllowLoaded(const QString& text) {
    // A text that cannot be measured leaves no allowance. Example: limit 20 and a loaded name of
    // 26 bytes give an allowance of 26; an edit down to 24 bytes is accepted and lowers it to 24,
    // and a later edit to 25 bytes is refused.
    m_allowance = ByteLength(text).value_or(0);
}

// Each tolerated U+FFFD counts one byte, and the rest is encoded as a whole: half-width "ｱ",
// U+FFFD and one kanji give 1 + 2 bytes plus 1, so 4.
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

// The input is never changed and the answer is never Intermediate, so each edit is either taken
// whole or refused.
QValidator::State CodePageValidator::validate(QString& input, int&) const {
    const auto length = ByteLength(input);
    if (!length) {
        return Invalid;
    }
    if (m_maxBytes < 0 || *length <= m_maxBytes) {
        // Once the text fits the limit the allowance is dropped, so a loaded text cut down to size
        // can never grow past the limit again.
        m_allowance = 0;
        return Acceptable;
    }
    // Over the limit but within the allowance: accepted, and the allowance shrinks to this length,
    // so the text can only get shorter.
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
    // Each UTF-16 unit a piece decodes to gets the offset of the byte it started at, so a
    // character of two units has that offset twice. "A" and one double-byte character give offsets
    // 0, 1 and 3.
    while (pos < bytes.size()) {
        std::size_t width = 1;
        QString piece;
        if (textcodec::IsLeadByte(static_cast<unsigned char>(bytes[pos])) &&
            pos + 1 < bytes.size()) {
            piece = FromSjis(bytes.substr(pos, 2));
            width = 2;
            // A pair that does not decode to exactly one proper character is not taken as a pair:
            // the lead byte is decoded alone, and its second byte starts the next step.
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
    // The closing entry, the byte count, lets a stretch running to the end find its end byte.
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
    // The old and new texts are compared in UTF-16 units. The unchanged head and tail keep their
    // bytes as they are; only the stretch between them is encoded anew.
    qsizetype prefix = 0;
    qsizetype suffix = 0;
    if (!m_offsets.empty()) {
        const qsizetype shorter = std::min(text.size(), m_text.size());
        while (prefix < shorter && text[prefix] == m_text[prefix]) {
            ++prefix;
        }
        // The suffix is kept within what the prefix leaves, so the two never overlap: from "aa" to
        // "aaa" the prefix is 2 and the suffix 0.
        while (suffix < shorter - prefix &&
               text[text.size() - 1 - suffix] == m_text[m_text.size() - 1 - suffix]) {
            ++suffix;
        }
    } else {
        // With no offsets, every character maps to the end, except the first to 0, so head is 0
        // and tail is the whole length: the full text is encoded anew.
        m_offsets.assign(static_cast<std::size_t>(m_text.size()) + 1, m_bytes.size());
        m_offsets.front() = 0;
    }
    const auto at = [](qsizetype i) { return static_cast<std::size_t>(i); };
    // Example: old "Aあ" with offsets 0, 1, 3 and new "Aいあ" give prefix 1 and suffix 1, so head and
    // tail are both byte 1. "い" is encoded after "A" (new tail 3), then the old bytes of "あ"
    // follow, and the offsets become 0, 1, 3, 5.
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
        // The tail's offsets move by the change in the middle's length, new tail minus old tail,
        // which puts the closing entry at the new byte count.
        offsets.push_back(m_offsets[at(i)] - tail + newTail);
    }
    m_bytes = std::move(bytes);
    m_text = text;
    m_offsets = std::move(offsets);
    return m_bytes;
}

// The filter is a child of the field, so it is deleted with it.
TypedInsertion::TypedInsertion(QLineEdit* field, std::function<void()> beep)
    : QObject(field), m_field(field), m_beep(std::move(beep)) {
    field->installEventFilter(this);
}

// Each character, with a surrogate pair kept whole, is tried at the cursor after the characters
// kept so far, with the rest of the field after it. A later character may still fit after one is
// dropped: with a 5-byte limit and an empty field, "ab漢字c" keeps "ab漢c". Without a validator, all
// of the text fits.
QString TypedInsertion::Fitting(const QString& text, bool& dropped) const {
    dropped = false;
    const QValidator* validator = m_field->validator();
    if (validator == nullptr) {
        return text;
    }
    const QString current = m_field->text();
    const qsizetype at =
        m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
    const qsizetype removed = m_field->hasSelectedText() ? m_field->selectedText().size() : 0;
    const QString head = current.left(at);
    const QString tail = current.mid(at + removed);
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, n);
        QString candidate = head + kept + character + tail;
        int pos = static_cast<int>(head.size() + kept.size() + n);
        if (validator->validate(candidate, pos) != QValidator::Invalid) {
            kept += character;
        } else {
            dropped = true;
        }
        i += n;
    }
    return kept;
}

void TypedInsertion::Paste(QClipboard::Mode mode) {
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard still clears a selection, as a paste does; with no selection there is
    // nothing to do.
    if (clip.isEmpty() && !m_field->hasSelectedText()) {
        return;
    }
    bool dropped = false;
    // insert replaces the selection, the same stretch Fitting measured from.
    m_field->insert(Fitting(clip, dropped));
    if (dropped && m_beep) {
        m_beep();
    }
}

bool TypedInsertion::eventFilter(QObject* watched, QEvent* event) {
    // Only the events below are the field's own; others also arrive while the field is being
    // destroyed, when it is no longer a QLineEdit to ask.
    static constexpr QEvent::Type kTaken[] = {QEvent::InputMethod, QEvent::KeyPress,
                                              QEvent::MouseButtonRelease, QEvent::ContextMenu};
    const bool taken = std::ranges::find(kTaken, event->type()) != std::end(kTaken);
    if (watched != m_field || !taken || m_field->isReadOnly()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::InputMethod: {
            auto* input = static_cast<QInputMethodEvent*>(event);
            // A commit that replaces text around the cursor (a reconversion) is left to the field.
            if (input->commitString().isEmpty() || input->replacementLength() != 0) {
                return false;
            }
            bool dropped = false;
            const QString fitting = Fitting(input->commitString(), dropped);
            // When all of the commit fits, the field takes the event unchanged.
            if (!dropped) {
                return false;
            }
            // The new event carries the same preedit and attributes, but only the part of the
            // commit that fits.
            QInputMethodEvent trimmed(input->preeditString(), input->attributes());
            trimmed.setCommitString(fitting, input->replacementStart(), 0);
            QCoreApplication::sendEvent(m_field, &trimmed);
            if (m_beep) {
                m_beep();
            }
            return true;
        }
        case QEvent::KeyPress:
            // Only the paste key is taken; every other key goes on to the field.
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                Paste(QClipboard::Clipboard);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            // The X11 way: the middle button pastes the selection.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                // Clearing the selection first makes the pasted text go in at the cursor, leaving
                // the selected text where it is.
                m_field->deselect();
                Paste(QClipboard::Selection);
                return true;
            }
            return false;
        case QEvent::ContextMenu: {
            // The field's own menu, its Paste (known by the text Qt gives it) pasting as above.
            QMenu* menu = m_field->createStandardContextMenu();
            // Qt names the standard menu's Paste with this same translation, so the match holds in
            // any language; any shortcut after a tab is ignored.
            const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
            for (QAction* action : menu->actions()) {
                if (action->text().section(u'\t', 0, 0) == paste) {
                    // The field's own paste handler is disconnected, so choosing the entry runs
                    // only the paste through Fitting.
                    QObject::disconnect(action, nullptr, m_field, nullptr);
                    connect(action, &QAction::triggered, this,
                            [this] { Paste(QClipboard::Clipboard); });
                }
            }
            // The menu opens without blocking and deletes itself once it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default:
            return false;
    }
}

namespace {

// Answers the input method's question whether the field takes it with no. An input method asks
// that (Qt::ImEnabled) before it composes; a line edit says yes whenever it is editable, whatever
// the widget's attribute says.
class NoComposition : public QObject {
  public:
    explicit NoComposition(QLineEdit* field) : QObject(field), m_field(field) {}

    // Only queries that include ImEnabled are answered here; all others reach the field as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_field || event->type() != QEvent::InputMethodQuery) {
            return false;
        }
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (!(query->queries() & Qt::ImEnabled)) {
            return false;
        }
        // A query can ask several properties at once, and taking the event means answering all of
        // them: ImEnabled gets false, every other bit asked the field's own answer.
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            const auto asked = static_cast<Qt::InputMethodQuery>(query->queries().toInt() & bit);
            if (asked == Qt::ImEnabled) {
                query->setValue(asked, false);
            } else if (asked != 0) {
                query->setValue(asked, m_field->inputMethodQuery(asked));
            }
        }
        query->accept();
        return true;
    }

  private:
    QLineEdit* m_field;
};

}  // namespace

void TakeNoComposition(QLineEdit* field, Qt::InputMethodHints hints) {
    // The caller's hints are kept, with predictive text turned off as well.
    field->setInputMethodHints(hints | Qt::ImhNoPredictiveText);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(new NoComposition(field));
}

ByteField::ByteField(QLineEdit* field, int maxBytes, std::function<void()> beep)
    : QObject(field), m_field(field), m_limit(new CodePageValidator(field, maxBytes, true)) {
    field->setValidator(m_limit);
    // Every change of the text reaches FieldBytes, one stretch at a time, keeping the bytes in
    // step with the field.
    connect(field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_bytes.Update(text); });
    // TypedInsertion is a child of the field and is not kept here; the field owns it.
    new TypedInsertion(field, std::move(beep));
}

void ByteField::Show(const std::string& bytes) {
    const QString text = m_bytes.Load(bytes);
    // The allowance is sized to the loaded text before the user can edit it, so a text over the
    // limit can then only get shorter.
    m_limit->AllowLoaded(text);
    const QSignalBlocker quiet(m_field);
    // With signals blocked no textChanged goes out for the loaded text; FieldBytes already holds
    // it from Load.
    m_field->setText(text);
    // The cursor at the start shows the beginning of a text longer than the field.
    m_field->setCursorPosition(0);
}
