#pragma once

#include "ui/CodePageField.h"

// The mail address field takes only what the estimate file can keep: characters of code page
// 932 and no white space (the file holds the address as one word, so whatever followed a blank
// would be lost on the next open).
class MailAddressValidator : public CodePageValidator {
  public:
    explicit MailAddressValidator(QObject* parent) : CodePageValidator(parent, -1, true) {}
    State validate(QString& input, int& pos) const override;
};
