#include "ui/DiscountTable.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <string>

#include "document/LineScanner.h"
#include "document/PriceRules.h"
#include "document/Sheet.h"
#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtText.h"
#include "ui/CodePageField.h"

DiscountTable::DiscountTable(const Kind& kind, QTreeWidget& list, QLineEdit& from,
                             QLineEdit& percent, QPushButton& add, QPushButton& remove,
                             Dialogs& dialogs)
    : QObject(&list),
      m_kind(kind),
      m_list(list),
      m_from(from),
      m_percent(percent),
      m_add(add),
      m_remove(remove),
      m_dialogs(dialogs) {
    // Half-width digits: no composition into full-width ones. An input method's commit and a
    // paste go in as far as they fit, as typed keys do.
    for (QLineEdit* field : {&m_from, &m_percent}) {
        field->setValidator(new CodePageValidator(field, -1, false));
        TakeNoComposition(field, m_kind.hints);
        new TypedInsertion(field, [this] { m_dialogs.Beep(); });
    }
    // The labels name the fields by what they hold within their box and the buttons say only
    // what they do; the spoken names say which discount, for a screen reader that reads a
    // control alone.
    const QString name = FromSjis(m_kind.name);
    m_list.setAccessibleName(name + FromSjis("の一覧"));
    m_from.setAccessibleName(name + FromSjis("の") + FromSjis(m_kind.fromTitle));
    m_percent.setAccessibleName(name + FromSjis("の割引率(%)"));
    m_add.setAccessibleName(name + FromSjis("を追加"));
    m_remove.setAccessibleName(name + FromSjis("を削除"));
    connect(&m_add, &QPushButton::clicked, this, [this] { (void)OnAdd(); });
    connect(&m_remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    // A row picked by click or by the arrow keys fills the fields, to change or delete it. Only a
    // selected row: Tab into the list makes its first row current without picking it, and the
    // fields would show a row that 削除 then refuses.
    connect(&m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnPicked(); });
}

void SetTwoColumns(QTreeWidget& list, const QString& first, const QString& second) {
    const int width = list.maximumViewportSize().width();
    list.setHeaderLabels({first, second});
    list.header()->resizeSection(0, width * 60 / 100);
    list.header()->resizeSection(1, width * 40 / 100);
}

void DiscountTable::SetTiers(std::vector<Tier> tiers) {
    SetTwoColumns(m_list, FromSjis(m_kind.fromTitle), FromSjis("割引率"));
    m_tiers = std::move(tiers);
    Fill();
}

std::vector<QWidget*> DiscountTable::Controls() const {
    return {&m_list, &m_from, &m_percent, &m_add, &m_remove};
}

void DiscountTable::Fill() {
    const QSignalBlocker quiet(&m_list);
    m_list.clear();
    for (const Tier& tier : m_tiers) {
        m_list.addTopLevelItem(
            new QTreeWidgetItem({m_kind.show(tier.from), QString::number(tier.percent) + u'%'}));
    }
}

void DiscountTable::ClearFields() {
    m_from.clear();
    m_percent.clear();
}

void DiscountTable::Refuse(const char* message) {
    Ask(m_dialogs, message, QMessageBox::Ok, QMessageBox::Warning);
}

bool DiscountTable::TakePending() {
    return (m_from.text().isEmpty() && m_percent.text().isEmpty()) || OnAdd();
}

bool DiscountTable::OnAdd() {
    if (m_from.text().isEmpty() || m_percent.text().isEmpty()) {
        Refuse(m_kind.missing);
        return false;
    }
    // The fields take only code page 932; should anything else get in, its bytes are refused
    // by the character checks.
    const QString fromText = m_from.text();
    double from = 0;
    if (const char* refusal =
            m_kind.read(ToSjis(fromText).value_or(fromText.toStdString()), from)) {
        Refuse(refusal);
        return false;
    }
    const auto percent =
        Whole(m_percent.text().toStdString(), pricerules::kMinPercent, pricerules::kMaxPercent);
    if (!percent) {
        Refuse("割引率は1から99までの整数で入力してください。");
        return false;
    }
    const auto same = std::ranges::find(m_tiers, from, &Tier::from);
    if (same != m_tiers.end()) {
        same->percent = *percent;
    } else if (std::ssize(m_tiers) >= kMaxDiscountTiers) {
        Refuse(m_kind.full);
        return false;
    } else {
        const auto place = std::ranges::upper_bound(m_tiers, from, {}, &Tier::from);
        m_tiers.insert(place, Tier{from, *percent});
    }
    Fill();
    ClearFields();
    return true;
}

void DiscountTable::OnDelete() {
    QTreeWidgetItem* current = m_list.currentItem();
    const int row = m_list.indexOfTopLevelItem(current);
    if (row < 0 || row >= std::ssize(m_tiers) || !current->isSelected()) {
        Refuse("削除できません");
        return;
    }
    m_tiers.erase(m_tiers.begin() + row);
    Fill();
    ClearFields();
}

void DiscountTable::OnPicked() {
    const QList<QTreeWidgetItem*> picked = m_list.selectedItems();
    const int row = picked.isEmpty() ? -1 : m_list.indexOfTopLevelItem(picked.front());
    if (row < 0 || row >= std::ssize(m_tiers)) {
        return;
    }
    const Tier& tier = m_tiers[static_cast<std::size_t>(row)];
    m_from.setText(m_kind.show(tier.from));
    m_percent.setText(QString::number(tier.percent));
}
