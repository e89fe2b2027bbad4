// The item editor's paste from spreadsheets, copy, and the order of the choices.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <vector>

#include "document/LineEdits.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"
#include "ui/ContextMenu.h"
#include "ui/LineDialog.h"
#include "ui/LineDialogTemplate.h"

namespace {

// The commands of the choice list's context menu, which kListMenu pairs with their labels;
// Separator has no label.
enum class ListCommand { Paste, Copy, Up, Down, Separator };

// clang-format off
constexpr std::array<ContextMenuEntry<ListCommand>, 5> kListMenu = {{
    {ListCommand::Paste, "貼り付け(&P)\tCtrl+V"},
    {ListCommand::Copy, "ｺﾋﾟｰ(&C)\tCtrl+C"},
    {ListCommand::Separator, nullptr},
    {ListCommand::Up, "上へ移動(&U)\tAlt+↑"},
    {ListCommand::Down, "下へ移動(&D)\tAlt+↓"},
}};
// clang-format on

}  // namespace

// Wires ▲ and ▼ to move the selected choice one place, names them for screen readers because their
// text is only a symbol, and gives the list its own right-click menu.
void LineDialog::ConnectChoiceCommands() {
    connect(m_controls.Get<QPushButton>(IDC_SUB_UP), &QPushButton::clicked, this,
            [this] { OnMoveChoice(-1); });
    connect(m_controls.Get<QPushButton>(IDC_SUB_DOWN), &QPushButton::clicked, this,
            [this] { OnMoveChoice(1); });
    m_controls.Control(IDC_SUB_UP)->setAccessibleName(FromSjis("上へ移動"));
    m_controls.Control(IDC_SUB_DOWN)->setAccessibleName(FromSjis("下へ移動"));
    m_choiceList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in viewport coordinates, so it is mapped from the viewport.
    connect(m_choiceList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        ShowListMenu(m_choiceList->viewport()->mapToGlobal(pos));
    });
}

// The list's shortcuts: Ctrl+V pastes, Ctrl+C copies, and Alt+↑ and Alt+↓ move the selected
// choice. True means the key was used; false leaves it to the list.
bool LineDialog::HandleListKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        OnPasteChoices();
        return true;
    }
    if (key->matches(QKeySequence::Copy)) {
        OnCopyChoices();
        return true;
    }
    // The keypad flag is dropped so that the keypad's arrows with Alt move rows too.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        OnMoveChoice(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return false;
}

void LineDialog::OnPasteChoices() {
    // A whole line copied on the main form brings its choices, not its name as one more row.
    if (const auto data = m_platform.ClipboardData(kLineClipboardFormat)) {
        // The copied line's choices become text through a scratch LineRules and then take the same
        // path as pasted text.
        if (const auto copied = LineFromPrivateData(*data)) {
            LineRules source(m_platform);
            source.m_group = copied->line;
            PasteChoices(textcodec::ToUtf8(source.CopyChoices({})));
            return;
        }
    }
    // With no text on the clipboard, an empty string goes to PasteChoices.
    PasteChoices(m_platform.ClipboardText().value_or(""));
}

// Rebuilds the whole list from the line's choices.
void LineDialog::OnChoicesPasted() {
    FillList();
}

void LineDialog::OnCopyChoices() {
    std::vector<int> rows;
    for (const QModelIndex& index : m_choiceList->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // A line without choices copies nothing and leaves the clipboard as it was.
    if (m_group.choiceCount > 0) {
        m_platform.CopyToClipboard(CopyChoices(rows));
    }
}

void LineDialog::OnMoveChoice(int delta) {
    const int row = SelectionMark();
    // A negative result means nothing moved, and the list is left alone.
    const int to = MoveChoice(row, delta);
    if (to < 0) {
        return;
    }
    // Only the two rows named by the move are rewritten from the choices.
    for (int i : {row, to}) {
        QTreeWidgetItem* item = m_choiceList->topLevelItem(i);
        item->setText(0, FromSjis(m_group.choices[i].name));
        item->setText(1, QString::fromStdString(Choice::PriceText(m_group.choices[i].price)));
    }
    // The selection follows the row.
    m_choiceList->setCurrentItem(m_choiceList->topLevelItem(to));
    m_choiceList->scrollToItem(m_choiceList->topLevelItem(to));
}

void LineDialog::ShowListMenu(const QPoint& globalPos) {
    // The row is read once, when the menu opens, to enable the commands.
    const int row = SelectionMark();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("choiceMenu"));
    FillContextMenu(menu, kListMenu, [&](ListCommand command, QAction* action) {
        switch (command) {
            case ListCommand::Paste:
                connect(action, &QAction::triggered, this, [this] { OnPasteChoices(); });
                break;
            case ListCommand::Copy:
                action->setEnabled(m_group.choiceCount > 0);
                connect(action, &QAction::triggered, this, [this] { OnCopyChoices(); });
                break;
            case ListCommand::Up:
                action->setEnabled(row > 0);
                connect(action, &QAction::triggered, this, [this] { OnMoveChoice(-1); });
                break;
            case ListCommand::Down:
                // Down needs a selected row with one after it: with 3 choices, row 2 leaves it
                // disabled.
                action->setEnabled(row >= 0 && row + 1 < m_group.choiceCount);
                connect(action, &QAction::triggered, this, [this] { OnMoveChoice(1); });
                break;
            case ListCommand::Separator:
                break;
        }
    });
    menu.exec(globalPos);
}
