#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <QValidator>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Keeps an edit field's text holdable in code page 932: refuses characters that code page 932
// has no form for (nothing is silently turned into "?" on its way into the document), line
// breaks and NUL (a name is one line of the file), and, with a limit, more bytes than the limit (a
// double-byte character counts two). With tolerateReplacement, U+FFFD is let through as one
// byte: it stands for an undecodable byte of a name loaded from a file (see FieldBytes).
class CodePageValidator : public QValidator {
  public:
    CodePageValidator(QObject* parent, int maxBytes, bool tolerateReplacement);

    State validate(QString& input, int& pos) const override;

    // The text's length in code page 932 bytes; nothing when it holds a refused character.
    std::optional<int> ByteLength(const QString& text) const;

    // Call before the program puts a text from a file into the field: a text longer than the
    // limit is then let through, and may afterwards only get shorter.
    void AllowLoaded(const QString& text);

  private:
    int m_maxBytes;  // -1: no limit
    bool m_tolerateReplacement;
    mutable int m_allowance = 0;  // bytes let through beyond the limit, shrinking with the text
};

// The Shift_JIS bytes behind a field's text. A field shows the bytes it was loaded with as well as
// it can; what the user leaves untouched stays the very same bytes, even the parts that could not
// be shown exactly. Fed with every change of the text, each change being one stretch of it, only
// the changed stretch is encoded anew.
class FieldBytes {
  public:
    // Remembers the bytes and returns the text to show for them.
    QString Load(const std::string& bytes);
    // Takes the field's changed text and returns the bytes for it.
    const std::string& Update(const QString& text);
    const std::string& Bytes() const { return m_bytes; }

  private:
    std::string m_bytes;
    QString m_text;
    std::vector<std::size_t> m_offsets;  // byte offset of each character of m_text, then the end
};

class QLineEdit;

// A field whose text is never Japanese (a price, a mail address) takes no composition: it tells
// the input method it takes none (the one thing ibus heeds), so typing gives the characters on the
// keys instead of full-width ones; the hints tell other input methods and on-screen keyboards what
// to offer.
void TakeNoComposition(QLineEdit* field, Qt::InputMethodHints hints);

// Makes a field take an input method's commit and a paste as it takes typed keys: of the text
// given, the whole characters that its validator lets in, one after the other, go in and the
// rest are dropped with a beep. Left to itself the field refuses such a text whole, silently.
class TypedInsertion : public QObject {
  public:
    TypedInsertion(QLineEdit* field, std::function<void()> beep);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What of text fits at the cursor (in place of the selection); dropped tells whether
    // anything was left out.
    QString Fitting(const QString& text, bool& dropped) const;
    void Paste(QClipboard::Mode mode);

    QLineEdit* m_field;
    std::function<void()> m_beep;
};

// A field of one line of Shift_JIS text up to maxBytes (a unit, a name, an issuer setting): its
// validator, its bytes as the user leaves them (FieldBytes) and its insertion as typed keys, set
// up once for every dialog that has such a field. It belongs to the field.
class ByteField : public QObject {
  public:
    ByteField(QLineEdit* field, int maxBytes, std::function<void()> beep);

    // Shows the bytes loaded from the sheet, however long, with the cursor at the start.
    void Show(const std::string& bytes);
    const std::string& Bytes() const { return m_bytes.Bytes(); }

  private:
    QLineEdit* m_field;
    CodePageValidator* m_limit;
    FieldBytes m_bytes;
};
