/*
 * Refuses any input that holds white space, then applies the code page check.
 */
#include "ui/MailAddressValidator.h"

QValidator::State MailAddressValidator::validate(QString& input, int& pos) const {
    for (const QChar c : input) {
        if (c.isSpace()) {
            return Invalid;
        }
    }
    return CodePageValidator::validate(input, pos);
}
