#include "ui/LineDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <vector>

#include "document/LineScanner.h"
#include "document/PriceRules.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "ui/ChoiceList.h"
#include "ui/DiscountTable.h"
#include "ui/LineDialogTemplate.h"

namespace {

// Keys that select a row of the list; on their release the row is picked, as by a click.
bool IsRowPickingRelease(const QEvent* event) {
    if (event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
            return true;
        default:
            return false;
    }
}

// 価格 is wide enough for the largest price with its decimals at the dialog's font, frame and
// margins included; the room it needs beyond its template width comes from 品名 beside it, and
// its label moves with it.
void FitPriceField(QLineEdit& price, QLineEdit& name, QLabel* label) {
    const QFontMetrics metrics(price.font());
    QStyleOptionFrame frame;
    frame.initFrom(&price);
    frame.lineWidth = price.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &price);
    const QMargins margins = price.textMargins();
    // The line edit's own margin of 2 on each side and a pixel for the cursor.
    const int text = metrics.horizontalAdvance(QStringLiteral("99999999.99")) + 2 * 2 + 1 +
                     margins.left() + margins.right();
    const int needed =
        price.style()
            ->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(text, metrics.height()), &price)
            .width();
    const int extra = needed - price.width();
    if (extra <= 0) {
        return;
    }
    price.setGeometry(price.geometry().adjusted(-extra, 0, 0, 0));
    name.resize(name.width() - extra, name.height());
    if (label != nullptr) {
        label->move(label->x() - extra, label->y());
    }
}

QLabel* LabelOf(const QWidget& dialog, const QWidget* field) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == field) {
            return label;
        }
    }
    return nullptr;
}

bool IsEnterKey(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        default:
            return false;
    }
}

const char* ReadTierQuantity(std::string_view text, double& from) {
    const auto quantity = Whole(text, 0, kHighestQuantity);
    if (!quantity) {
        return "数量割引の数量は0から99999までの整数で入力してください。";
    }
    from = *quantity;
    return nullptr;
}

QString TierQuantityText(double from) {
    return QString::number(static_cast<int>(from));
}

const DiscountTable::Kind kQuantityTiers{
    "数量割引",
    "数量(以上)",
    ReadTierQuantity,
    TierQuantityText,
    "数量割引の数量と割引率を入力してください。",
    "数量割引は8段までです。",
    Qt::ImhDigitsOnly,
};

}  // namespace

LineDialog::LineDialog(Platform& platform, QWidget* parent)
    : TemplateDialog(kLineDialogTemplate, parent), LineRules(platform) {
    m_choiceList = m_controls.Get<QTreeWidget>(IDC_SUB_LIST);
    m_choiceName = m_controls.Get<QLineEdit>(IDC_SUB_NAME);
    m_choicePrice = m_controls.Get<QLineEdit>(IDC_SUB_PRICE);
    m_lineName = m_controls.Get<QLineEdit>(IDC_ITEM_NAME);
    m_quantity = m_controls.RadioGroupOf(IDC_QUANTITY_OWN);
    m_choiceList->setAccessibleName(FromSjis("品名と価格の一覧"));
    FitPriceField(*m_choicePrice, *m_choiceName, LabelOf(*this, m_choicePrice));
    // A price is half-width digits: no composition into full-width ones.
    TakeNoComposition(m_choicePrice, Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers);

    connect(m_controls.Get<QPushButton>(IDC_ADD_SUB), &QPushButton::clicked, this,
            [this] { OnAddChoice(); });
    connect(m_controls.Get<QPushButton>(IDC_DELETE_SUB), &QPushButton::clicked, this,
            [this] { OnDeleteChoice(); });
    connect(m_choiceList, &QTreeWidget::clicked, this, [this] { OnListClick(); });
    connect(m_choiceList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column); });
    connect(m_quantity, &QButtonGroup::idClicked, this, [this](int id) {
        SetQuantityMode(id == IDC_QUANTITY_OWN    ? QuantityMode::Own
                        : id == IDC_QUANTITY_NONE ? QuantityMode::None
                                                  : QuantityMode::SameAsPrevious);
        ShowWhereRulesApply();
    });
    connect(m_lineName, &QLineEdit::textChanged, this, [this] { OnLineNameChange(); });
    m_choiceNameBytes = new ByteField(m_choiceName, static_cast<int>(Choice::kMaxNameBytes),
                                      [&platform] { platform.Beep(); });

    m_unit = m_controls.Get<QLineEdit>(IDC_UNIT);
    m_lowest = m_controls.Get<QLineEdit>(IDC_LOWEST_QUANTITY);
    m_highest = m_controls.Get<QLineEdit>(IDC_HIGHEST_QUANTITY);
    m_quantityTiers =
        new DiscountTable(kQuantityTiers, *m_controls.Get<QTreeWidget>(IDC_QUANTITY_TIERS),
                          *m_controls.Get<QLineEdit>(IDC_QUANTITY_TIER_FROM),
                          *m_controls.Get<QLineEdit>(IDC_QUANTITY_TIER_PERCENT),
                          *m_controls.Get<QPushButton>(IDC_ADD_QUANTITY_TIER),
                          *m_controls.Get<QPushButton>(IDC_DELETE_QUANTITY_TIER), platform);
    m_conditionLine = m_controls.Get<QComboBox>(IDC_CONDITION_LINE);
    m_conditionChoices = m_controls.Get<QTreeWidget>(IDC_CONDITION_CHOICES);
    // One column of check boxes, as wide as the list.
    m_conditionChoices->setHeaderHidden(true);
    m_conditionChoices->setColumnCount(1);
    m_conditionChoices->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The labels are short beside their neighbours; the full names say which rule a field is of,
    // for a screen reader that reads a field alone.
    m_unit->setAccessibleName(FromSjis("数量の単位"));
    m_lowest->setAccessibleName(FromSjis("数量の範囲の下限"));
    m_highest->setAccessibleName(FromSjis("数量の範囲の上限"));
    m_conditionLine->setAccessibleName(FromSjis("表示条件の項目"));
    m_conditionChoices->setAccessibleName(FromSjis("表示条件の品名"));
    m_unitBytes = new ByteField(m_unit, static_cast<int>(pricerules::kMaxUnitBytes),
                                [&platform] { platform.Beep(); });
    // Quantities are half-width digits: no composition into full-width ones.
    for (QLineEdit* field : {m_lowest, m_highest}) {
        field->setValidator(new CodePageValidator(field, -1, false));
        TakeNoComposition(field, Qt::ImhDigitsOnly);
    }
    connect(m_conditionLine, &QComboBox::activated, this, [this] {
        ShowConditionChoices(m_conditionLine->currentData().toInt(), {});
        ShowWhereRulesApply();
    });

    // An input method's commit and a paste go in as far as they fit, as typed keys do.
    for (QLineEdit* field : {m_choicePrice, m_lineName, m_lowest, m_highest}) {
        new TypedInsertion(field, [&platform] { platform.Beep(); });
    }
    m_choices = new ChoiceList(*m_choiceList, *m_controls.Get<QPushButton>(IDC_SUB_UP),
                               *m_controls.Get<QPushButton>(IDC_SUB_DOWN), *this, platform, this);

    // Enter presses the focused push button, as Space does, and reaches nothing else.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void LineDialog::OnInitDialog() {
    DoDataExchange(false);
    m_controls.Control(IDC_OK)->setFocus();
}

void LineDialog::DoDataExchange(bool saving) {
    if (!saving) {
        m_choicePrice->setValidator(new CodePageValidator(m_choicePrice, -1, false));
        m_lineName->setValidator(new CodePageValidator(m_lineName, -1, true));
        ClearEntryFields();
    }

    // Writing the name counts as a change of the field even when the text stays the same.
    {
        const QSignalBlocker quiet(m_lineName);
        m_lineName->setText(m_itemNameBytes.Load(m_group.name));
        // A long name shows from its start, not scrolled to its end where setText leaves the
        // cursor.
        m_lineName->setCursorPosition(0);
    }
    OnLineNameChange();

    if (saving) {
        if (m_controls.Get<QRadioButton>(IDC_QUANTITY_OWN)->isChecked()) {
            m_group.quantityLink = m_lineIndex;
        } else if (m_controls.Get<QRadioButton>(IDC_QUANTITY_NONE)->isChecked()) {
            m_group.quantityLink = -1;
        }
        return;
    }

    m_controls.Control(IDC_QUANTITY_SAME)->setEnabled(m_lineIndex != 0);
    ShowQuantityMode();
    ShowRules();

    SetTwoColumns(*m_choiceList, FromSjis("品名"), FromSjis("価格"));
    m_choices->Fill();
}

void LineDialog::ShowQuantityMode() {
    const auto mode = ShownQuantityMode();
    if (!mode) {
        // An exclusive group cannot show none checked.
        m_quantity->setExclusive(false);
        for (QAbstractButton* button : m_quantity->buttons()) {
            button->setChecked(false);
        }
        m_quantity->setExclusive(true);
        return;
    }
    const int id = *mode == QuantityMode::Own    ? IDC_QUANTITY_OWN
                   : *mode == QuantityMode::None ? IDC_QUANTITY_NONE
                                                 : IDC_QUANTITY_SAME;
    m_quantity->button(id)->setChecked(true);
}

void LineDialog::ShowRules() {
    m_unitBytes->Show(m_group.unit);
    m_lowest->setText(QString::number(m_group.lowestQuantity));
    m_highest->setText(QString::number(m_group.highestQuantity));
    std::vector<DiscountTable::Tier> tiers;
    for (const QuantityDiscount& tier : m_group.quantityDiscounts) {
        tiers.push_back({static_cast<double>(tier.from), tier.percent});
    }
    m_quantityTiers->SetTiers(std::move(tiers));

    m_conditionLine->clear();
    m_conditionLine->addItem(FromSjis("常に表示"), -1);
    for (const int m : ConditionLines()) {
        m_conditionLine->addItem(FromSjis("項目") + QString::number(m + 1) + u' ' +
                                     FromSjis(m_earlierLines[static_cast<std::size_t>(m)].name),
                                 m);
    }
    const int shown = std::max(0, m_conditionLine->findData(m_group.showIfLine));
    m_conditionLine->setCurrentIndex(shown);
    ShowConditionChoices(m_conditionLine->itemData(shown).toInt(), m_group.showIfChoices);
    ShowWhereRulesApply();
}

void LineDialog::ShowConditionChoices(int line, const std::vector<int>& checked) {
    m_conditionChoices->clear();
    if (line >= 0 && line < std::ssize(m_earlierLines)) {
        const Line& shown = m_earlierLines[static_cast<std::size_t>(line)];
        for (int j = 0; j < shown.choiceCount; ++j) {
            auto* row = new QTreeWidgetItem(m_conditionChoices, {FromSjis(shown.choices[j].name)});
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(
                0, std::ranges::find(checked, j) != checked.end() ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void LineDialog::ShowWhereRulesApply() {
    // A control that cannot apply says why, beside it and to a screen reader.
    const auto show = [this](int noteId, const char* blocked, const char* hint,
                             const std::vector<QWidget*>& controls) {
        const QString reason = blocked != nullptr ? FromSjis(blocked) : QString();
        m_controls.Get<QLabel>(noteId)->setText(FromSjis(blocked != nullptr ? blocked : hint));
        for (QWidget* control : controls) {
            control->setEnabled(blocked == nullptr);
            control->setToolTip(reason);
            control->setAccessibleDescription(reason);
        }
    };
    const char* quantityBlocked = QuantityRulesBlocked();
    std::vector<QWidget*> quantityRules{m_unit, m_lowest, m_highest};
    std::ranges::copy(m_quantityTiers->Controls(), std::back_inserter(quantityRules));
    show(IDC_QUANTITY_NOTE, quantityBlocked, "範囲の空欄は0〜99999です。", quantityRules);
    const char* conditionBlocked = ConditionBlocked();
    show(IDC_CONDITION_NOTE, conditionBlocked, "前の項目の品名で表示を切り替えます。",
         {m_conditionLine, m_conditionChoices});
    m_conditionChoices->setEnabled(conditionBlocked == nullptr &&
                                   m_conditionLine->currentData().toInt() >= 0);
}

bool LineDialog::TakeRules() {
    if (QuantityRulesBlocked() == nullptr && !m_quantityTiers->TakePending()) {
        return false;
    }
    std::vector<QuantityDiscount> tiers;
    for (const DiscountTable::Tier& tier : m_quantityTiers->Tiers()) {
        tiers.push_back({static_cast<int>(tier.from), tier.percent});
    }
    std::vector<int> checked;
    for (int j = 0; j < m_conditionChoices->topLevelItemCount(); ++j) {
        if (m_conditionChoices->topLevelItem(j)->checkState(0) == Qt::Checked) {
            checked.push_back(j);
        }
    }
    return SetRules(m_unitBytes->Bytes(), m_lowest->text().toStdString(),
                    m_highest->text().toStdString(), std::move(tiers),
                    m_conditionLine->currentData().toInt(), std::move(checked));
}

int LineDialog::SelectionMark() const {
    return m_choices->SelectionMark();
}

void LineDialog::OnChoicesPasted() {
    m_choices->Fill();
}

void LineDialog::ClearEntryFields() {
    m_choiceNameBytes->Show({});
    m_choicePrice->clear();
}

void LineDialog::OnAddChoice() {
    const std::string name = m_choiceNameBytes->Bytes();
    const QString priceText = m_choicePrice->text();
    // The field takes only code page 932; should anything else get in, its bytes are refused
    // by the price's character check.
    const std::string price = ToSjis(priceText).value_or(priceText.toStdString());
    const ChoiceOutcome outcome = AddChoice(name, price);
    if (outcome.kind == ChoiceOutcome::Replaced) {
        m_choices->ShowPrice(outcome.index);
    } else if (outcome.kind == ChoiceOutcome::Appended) {
        m_choices->InsertRow(outcome.index);
    }
    if (outcome.Changed()) {
        ClearEntryFields();
    }
}

void LineDialog::OnDeleteChoice() {
    const ChoiceOutcome outcome = DeleteChoice(SelectionMark());
    if (outcome.kind == ChoiceOutcome::Removed) {
        delete m_choiceList->takeTopLevelItem(outcome.index);
        m_choiceList->clearSelection();
        ClearEntryFields();
    }
}

void LineDialog::OnListClick() {
    if (const auto picked = PickChoice(SelectionMark())) {
        // Long texts show from their start, as the row does.
        m_choiceNameBytes->Show(picked->name);
        m_choicePrice->setText(QString::fromStdString(picked->price));
        m_choicePrice->setCursorPosition(0);
    }
}

void LineDialog::OnColumnClick(int column) {
    SortByColumn(column);
    m_choices->Fill();
}

void LineDialog::OnLineNameChange() {
    SetLineName(m_itemNameBytes.Update(m_lineName->text()));
}

void LineDialog::OnOK() {
    if (!CheckBeforeOk() || !TakeRules()) {
        return;
    }
    DoDataExchange(true);
    done(QDialog::Accepted);
}

bool LineDialog::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterKey(event)) {
        auto* button = qobject_cast<QPushButton*>(watched);
        return button == nullptr || !button->hasFocus();
    }
    // A row chosen by keyboard fills 品名 and 価格 as a click on it does.
    if (watched == m_choiceList && IsRowPickingRelease(event)) {
        OnListClick();
        return false;
    }
    if (watched == m_choiceList && m_choices->HandleKey(event)) {
        return true;
    }
    if (watched == m_choiceList->viewport() && KeepsTheMark(event)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The selection mark is the row the user last selected; a click beside the rows, or a Ctrl-click
// on the selected row, would take the selection away and with it the mark, so that 削除 would
// delete the last sub item instead. Such a click keeps the selection and, as any click in the
// list, picks the marked row.
bool LineDialog::KeepsTheMark(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QModelIndex row = m_choiceList->indexAt(mouse->position().toPoint());
    const bool deselects = !row.isValid() || ((mouse->modifiers() & Qt::ControlModifier) &&
                                              m_choiceList->selectionModel()->isSelected(row));
    if (!deselects) {
        return false;
    }
    m_choiceList->setFocus(Qt::MouseFocusReason);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        OnListClick();
    }
    return true;
}
