#pragma once

#include <initializer_list>
#include <string>

#include "document/Sheet.h"

// Estimates for tests, fixtures and benchmarks.

struct Sub {
    std::string name;
    double price;
};

// Sets up item line i: its name, quantity link and (name, price) sub items.
inline void SetLine(Sheet& d, int i, std::string name, int link, std::initializer_list<Sub> subs) {
    Line& line = d.lines[i];
    line.name = std::move(name);
    line.quantityLink = link;
    line.choiceCount = 0;
    for (const Sub& sub : subs) {
        line.choices[line.choiceCount].name = sub.name;
        line.choices[line.choiceCount].price = sub.price;
        ++line.choiceCount;
    }
}

// The largest estimate there is: 8 lines of 48 sub items with 48-byte names (24 double-byte
// characters), tax and mail on, every other line sharing the quantity of the line before.
inline Sheet LargestEstimate() {
    Sheet d;
    d.lineCount = kMaxLines;
    d.withTax = true;
    d.sendMail = true;
    d.mailAddress = "estimate@example.com";
    const std::string name = "見積り項目の名前はちょうど四十八バイトになります";
    for (int i = 0; i < kMaxLines; ++i) {
        Line& line = d.lines[i];
        line.name = "項目" + std::to_string(i + 1);
        line.quantityLink = i % 2 == 0 ? i : i - 1;
        line.choiceCount = kMaxChoices;
        for (int j = 0; j < kMaxChoices; ++j) {
            line.choices[j].name = name;
            line.choices[j].price = 1234567.89 + j * 1000.25;
        }
    }
    return d;
}
