/*
 * Quotes are computed in integer sen. ShownLines settles visibility first, and ComputeQuote then
 * prices each shown line with its quantity and tier discount. It adds the base fee, subtracts the
 * order discount reached by that sum, lifts the result to the minimum charge and adds tax,
 * rounding discounts and tax down to whole yen.
 */
#include "document/Quote.h"

#include <cmath>

namespace {

// Y% of an amount, rounded down to the whole yen (amounts are never negative here).
std::int64_t Discount(std::int64_t amount, int percent) {
    // Dividing by 10000 and multiplying by 100 drops the sen part. For example, 12345 sen at 10%
    // gives 123450 / 10000 = 12, which becomes 1200 sen.
    return amount * percent / 10000 * 100;
}

// The line whose field and condition line g follows: itself, or the owner of the field it
// shares.
int GroupHead(const Sheet& data, int g) {
    const int link = data.lines[g].quantityLink;
    // A link that is none, itself or forward makes the line its own head.
    return link >= 0 && link < g ? link : g;
}

// A row of the whole order, after the lines.
QuoteRow Total(QuoteRow::Kind kind, int percent, std::int64_t amount) {
    QuoteRow row;
    row.kind = kind;
    row.percent = percent;
    row.amount = amount;
    return row;
}

}  // namespace

std::int64_t Sen(double price) {
    return std::llround(price * 100.0);
}

std::array<bool, kMaxLines> ShownLines(const Sheet& data,
                                       const std::array<int, kMaxLines>& chosen) {
    std::array<bool, kMaxLines> shown{};
    for (int g = 0; g < data.lineCount && g < kMaxLines; ++g) {
        const Line& head = data.lines[GroupHead(data, g)];
        const int m = head.showIfLine;
        if (m < 0) {
            shown[g] = true;
            continue;
        }
        // A hidden line's choice counts for nothing, so conditions chain.
        if (m < g && shown[m]) {
            // Because m < g, conditions only point backward, and shown[m] is already final when
            // line g is visited.
            for (const int j : head.showIfChoices) {
                shown[g] = shown[g] || j == chosen[m];
            }
        }
    }
    return shown;
}

Quote ComputeQuote(const Sheet& data, const std::array<int, kMaxLines>& chosen,
                   const std::array<int, kMaxLines>& quantities) {
    Quote quote;
    const std::array<bool, kMaxLines> shown = ShownLines(data, chosen);
    std::int64_t sum = 0;
    for (int g = 0; g < kMaxLines; ++g) {
        const Line& line = data.lines[g];
        if (!shown[g]) {
            continue;
        }
        const int owner = line.quantityLink;
        // A forward link counts as having no quantity field, so the line is priced once.
        const bool counted = owner >= 0 && owner <= g;
        const int quantity = counted ? quantities[owner] : -1;
        if (counted) {
            const Line& field = data.lines[owner];
            // Any shown line out of range discards the whole quote, including rows already built.
            if (quantity < field.lowestQuantity || quantity > field.highestQuantity) {
                Quote outOfRange;
                outOfRange.inRange = false;
                return outOfRange;
            }
        }
        const int choice = chosen[g];
        if (choice < 0 || choice >= line.choiceCount) {
            continue;
        }
        QuoteRow row;
        row.line = g;
        row.choice = choice;
        row.quantity = quantity;
        row.amount = Sen(line.choices[choice].price) * (counted ? quantity : 1);
        if (counted) {
            int reached = -1;  // the highest tier reached
            // The tiers need not be sorted; the highest from not above the quantity wins. For
            // example, tiers 5→10% and 10→20% at quantity 12 give 20%, and on equal froms the
            // first listed tier wins.
            for (const QuantityDiscount& tier : data.lines[owner].quantityDiscounts) {
                if (quantity >= tier.from && tier.from > reached) {
                    reached = tier.from;
                    row.percent = tier.percent;
                }
            }
            row.amount -= Discount(row.amount, row.percent);
        }
        sum += row.amount;
        quote.rows.push_back(row);
    }
    if (!data.baseFeeName.empty()) {
        const std::int64_t fee = Sen(data.baseFee);
        quote.rows.push_back(Total(QuoteRow::Kind::baseFee, 0, fee));
        sum += fee;
    }
    int percent = 0;
    std::int64_t reached = -1;
    for (const OrderDiscount& tier : data.orderDiscounts) {
        // This is chosen like the line tiers, but compared in sen against a sum that already
        // includes the base fee.
        if (Sen(tier.from) <= sum && Sen(tier.from) > reached) {
            reached = Sen(tier.from);
            percent = tier.percent;
        }
    }
    if (percent > 0) {
        const std::int64_t discount = Discount(sum, percent);
        quote.rows.push_back(Total(QuoteRow::Kind::orderDiscount, percent, -discount));
        sum -= discount;
    }
    const std::int64_t minimum = Sen(data.minimumCharge);
    // Because of sum > 0, an empty quote stays at 0 rather than being raised.
    if (sum > 0 && sum < minimum) {
        quote.rows.push_back(Total(QuoteRow::Kind::minimumAdjustment, 0, minimum - sum));
        sum = minimum;
    }
    quote.subtotal = sum;
    if (data.withTax) {
        // Rounded down to the whole yen, as the page does.
        const std::int64_t t = sum * data.taxRate;
        // Dividing by 10000 gives whole yen, and the correction floors instead of truncating when
        // t is negative. For example, 12345 sen at 10% gives 12 yen, which is 1200 sen.
        quote.tax = (t / 10000 - (t % 10000 < 0 ? 1 : 0)) * 100;
    }
    quote.total = sum + quote.tax;
    return quote;
}
