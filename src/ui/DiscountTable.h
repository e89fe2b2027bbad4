#pragma once

#include <QObject>

#include <string_view>
#include <vector>

#include "document/Sheet.h"

class Dialogs;
class QLineEdit;
class QPushButton;
class QString;
class QTreeWidget;
class QWidget;

// A two-column list's titles, its width shared 60/40 (call it once the dialog has its size): the
// choice list of 品目編集 and the tier tables.
void SetTwoColumns(QTreeWidget& list, const QString& first, const QString& second);

// A discount's tier table in a dialog: the rows 「X以上で Y%引き」 in ascending X, two fields that
// add a row (or give the row of the same X its new percent), 追加 and 削除. まとめ割引 and 数量割引
// share it; they differ in what X is.
class DiscountTable : public QObject {
    Q_OBJECT

  public:
    // X and Y of a tier: an order discount's own shape, which a quantity's tiers convert to.
    using Tier = OrderDiscount;
    // What X is: its column title, how it reads (a refusal, or nullptr with `from` set) and
    // shows, and the refusals of the table.
    struct Kind {
        const char* name;  // the discount's name, which the controls' spoken names start with
        const char* fromTitle;
        const char* (*read)(std::string_view text, double& from);
        QString (*show)(double from);
        const char* missing;         // one of the fields is empty
        const char* full;            // a ninth tier
        Qt::InputMethodHints hints;  // of the two fields, which take half-width digits
    };

    DiscountTable(const Kind& kind, QTreeWidget& list, QLineEdit& from, QLineEdit& percent,
                  QPushButton& add, QPushButton& remove, Dialogs& dialogs);

    void SetTiers(std::vector<Tier> tiers);
    const std::vector<Tier>& Tiers() const { return m_tiers; }
    // A tier typed but not yet added counts, as if 追加 had been pressed; false when refused.
    bool TakePending();
    // The list, its fields and buttons, which a dialog enables and explains together.
    std::vector<QWidget*> Controls() const;

  private:
    bool OnAdd();
    void OnDelete();
    void OnPicked();
    void Fill();
    void ClearFields();
    void Refuse(const char* message);

    const Kind& m_kind;
    QTreeWidget& m_list;
    QLineEdit& m_from;
    QLineEdit& m_percent;
    QPushButton& m_add;
    QPushButton& m_remove;
    Dialogs& m_dialogs;
    std::vector<Tier> m_tiers;
};
