#include "ui/MailAddressValidator.h"

#include "platform/QtText.h"

QValidator::State MailAddressValidator::validate(QString& input, int&) const {
    for (const QChar c : input) {
        if (c.isSpace()) {
            return Invalid;
        }
    }
    return ToSjis(input) ? Acceptable : Invalid;
}
