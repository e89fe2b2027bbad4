#include "ui/ItemEditDlg.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "ui/ItemEditTemplate.h"

namespace {

constexpr int kSubNameMaxBytes = 48;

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

QString PriceText(double price) {
    return QString::fromStdString(FormatPrice(price));
}

}  // namespace

CItemEditDlg::CItemEditDlg(Platform& platform, QWidget* parent)
    : QDialog(parent), CItemEditRules(platform) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SizeDialog(kItemEditTemplate, this);
    m_controls = BuildDialog(kItemEditTemplate, this);
    m_wndList = m_controls.Get<QTreeWidget>(IDC_SUB_LIST);
    m_wndSubName = m_controls.Get<QLineEdit>(IDC_SUB_NAME);
    m_wndSubPrice = m_controls.Get<QLineEdit>(IDC_SUB_PRICE);
    m_wndItemName = m_controls.Get<QLineEdit>(IDC_ITEM_NAME);
    m_wndQuantity = m_controls.RadioGroupOf(IDC_QUANTITY_OWN);

    connect(m_controls.Get<QPushButton>(IDOK), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    connect(m_controls.Get<QPushButton>(IDC_ADD_SUB), &QPushButton::clicked, this,
            [this] { OnAddSubItem(); });
    connect(m_controls.Get<QPushButton>(IDC_DELETE_SUB), &QPushButton::clicked, this,
            [this] { OnDeleteSubItem(); });
    connect(m_wndList, &QTreeWidget::clicked, this, [this] { OnListClick(); });
    connect(m_wndList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column); });
    connect(m_wndQuantity, &QButtonGroup::idClicked, this, [this](int id) {
        SetQuantityMode(id == IDC_QUANTITY_OWN    ? QuantityMode::Own
                        : id == IDC_QUANTITY_NONE ? QuantityMode::None
                                                  : QuantityMode::SameAsPrevious);
    });
    connect(m_wndItemName, &QLineEdit::textChanged, this, [this] { OnItemNameChange(); });
    connect(m_wndSubName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_subNameBytes.Update(text); });

    // An input method's commit and a paste go in as far as they fit, as typed keys do.
    for (QLineEdit* field : {m_wndSubName, m_wndSubPrice, m_wndItemName}) {
        new TypedInsertion(field, [&platform] { platform.Beep(); });
    }
    ConnectChoiceCommands();

    // Enter must reach no button and no field, whichever has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

int CItemEditDlg::DoModal() {
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CItemEditDlg::setVisible(bool visible) {
    // The opening runs once, when the window first appears, after the caller has prepared the
    // state; exec(), open() and show() all come through here.
    if (visible && !m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CItemEditDlg::OnInitDialog() {
    DoDataExchange(false);
    m_controls.Control(IDOK)->setFocus();
}

void CItemEditDlg::DoDataExchange(bool saving) {
    if (!saving) {
        m_subNameLimit = new CodePageValidator(m_wndSubName, kSubNameMaxBytes, true);
        m_wndSubName->setValidator(m_subNameLimit);
        m_wndSubPrice->setValidator(new CodePageValidator(m_wndSubPrice, -1, false));
        m_wndItemName->setValidator(new CodePageValidator(m_wndItemName, -1, true));
        ClearEntryFields();
    }

    // Writing the name counts as a change of the field even when the text stays the same.
    {
        const QSignalBlocker quiet(m_wndItemName);
        m_wndItemName->setText(m_itemNameBytes.Load(m_group.m_strName));
        // A long name shows from its start, not scrolled to its end where setText leaves the
        // cursor.
        m_wndItemName->setCursorPosition(0);
    }
    OnItemNameChange();

    if (saving) {
        if (m_controls.Get<QRadioButton>(IDC_QUANTITY_OWN)->isChecked()) {
            m_group.m_nQuantityLink = m_nItemIndex;
        } else if (m_controls.Get<QRadioButton>(IDC_QUANTITY_NONE)->isChecked()) {
            m_group.m_nQuantityLink = -1;
        }
        return;
    }

    m_controls.Control(IDC_QUANTITY_SAME)->setEnabled(m_nItemIndex != 0);
    ShowQuantityMode();

    const int width = m_wndList->maximumViewportSize().width();
    m_wndList->setHeaderLabels({FromSjis("品名"), FromSjis("価格")});
    m_wndList->header()->resizeSection(0, width * 60 / 100);
    m_wndList->header()->resizeSection(1, width * 40 / 100);
    FillList();
}

void CItemEditDlg::ShowQuantityMode() {
    const auto mode = ShownQuantityMode();
    if (!mode) {
        // An exclusive group cannot show none checked.
        m_wndQuantity->setExclusive(false);
        for (QAbstractButton* button : m_wndQuantity->buttons()) {
            button->setChecked(false);
        }
        m_wndQuantity->setExclusive(true);
        return;
    }
    const int id = *mode == QuantityMode::Own    ? IDC_QUANTITY_OWN
                   : *mode == QuantityMode::None ? IDC_QUANTITY_NONE
                                                 : IDC_QUANTITY_SAME;
    m_wndQuantity->button(id)->setChecked(true);
}

int CItemEditDlg::SelectionMark() const {
    const QModelIndexList rows = m_wndList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CItemEditDlg::InsertRow(int index) {
    auto* row = new QTreeWidgetItem(
        {FromSjis(m_group.m_strSubName[index]), PriceText(m_group.m_dSubPrice[index])});
    m_wndList->insertTopLevelItem(index, row);
}

void CItemEditDlg::FillList() {
    m_wndList->clear();
    for (int i = 0; i < m_group.m_nSubCount; ++i) {
        InsertRow(i);
    }
}

void CItemEditDlg::ClearEntryFields() {
    m_subNameBytes.Load({});
    m_wndSubName->clear();
    m_wndSubPrice->clear();
}

void CItemEditDlg::OnAddSubItem() {
    const std::string name = m_subNameBytes.Update(m_wndSubName->text());
    const QString priceText = m_wndSubPrice->text();
    // The field takes only code page 932; should anything else get in, its bytes are refused
    // by the price's character check.
    const std::string price = ToSjis(priceText).value_or(priceText.toStdString());
    const SubItemOutcome outcome = AddSubItem(name, price);
    if (outcome.kind == SubItemOutcome::Replaced) {
        m_wndList->topLevelItem(outcome.index)
            ->setText(1, PriceText(m_group.m_dSubPrice[outcome.index]));
    } else if (outcome.kind == SubItemOutcome::Appended) {
        InsertRow(outcome.index);
    }
    if (outcome.Changed()) {
        ClearEntryFields();
    }
}

void CItemEditDlg::OnDeleteSubItem() {
    const SubItemOutcome outcome = DeleteSubItem(SelectionMark());
    if (outcome.kind == SubItemOutcome::Removed) {
        delete m_wndList->takeTopLevelItem(outcome.index);
        m_wndList->clearSelection();
        ClearEntryFields();
    }
}

void CItemEditDlg::OnListClick() {
    if (const auto picked = PickSubItem(SelectionMark())) {
        const QString name = m_subNameBytes.Load(picked->name);
        m_subNameLimit->AllowLoaded(name);
        const QSignalBlocker quiet(m_wndSubName);
        m_wndSubName->setText(name);
        m_wndSubPrice->setText(QString::fromStdString(picked->price));
        // Long texts show from their start, as the row does.
        m_wndSubName->setCursorPosition(0);
        m_wndSubPrice->setCursorPosition(0);
    }
}

void CItemEditDlg::OnColumnClick(int column) {
    SortByColumn(column);
    FillList();
}

void CItemEditDlg::OnItemNameChange() {
    SetItemName(m_itemNameBytes.Update(m_wndItemName->text()));
}

void CItemEditDlg::OnOK() {
    if (!CheckBeforeOk()) {
        return;
    }
    DoDataExchange(true);
    done(IDOK);
}

void CItemEditDlg::OnCancel() {
    done(IDCANCEL);
}

// The default button, Escape and the close box come here through QDialog.
void CItemEditDlg::accept() {
    OnOK();
}
void CItemEditDlg::reject() {
    OnCancel();
}

bool CItemEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterKey(event)) {
        return true;
    }
    if (watched == m_wndList && HandleListKey(event)) {
        return true;
    }
    if (watched == m_wndList->viewport() && KeepsTheMark(event)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The selection mark is the row the user last selected; a click beside the rows, or a Ctrl-click
// on the selected row, would take the selection away and with it the mark, so that 削除 would
// delete the last sub item instead. Such a click keeps the selection and, as any click in the
// list, picks the marked row.
bool CItemEditDlg::KeepsTheMark(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QModelIndex row = m_wndList->indexAt(mouse->position().toPoint());
    const bool deselects = !row.isValid() || ((mouse->modifiers() & Qt::ControlModifier) &&
                                              m_wndList->selectionModel()->isSelected(row));
    if (!deselects) {
        return false;
    }
    m_wndList->setFocus(Qt::MouseFocusReason);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        OnListClick();
    }
    return true;
}
