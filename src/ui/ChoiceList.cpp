/*
 * Shows the choices of the rules' group in a two-column tree (name, price), row i showing choice
 * i. Every edit (paste, copy, moving a row) goes to LineRules, and afterwards the rows it touched
 * are drawn again from m_rules.m_group. Commands come from the up and down buttons, from key
 * events the owner hands to HandleKey, and from a context menu built anew for each request. The
 * menu's entries are enabled or not by the selection and the choice count as they are at that
 * moment. Platform supplies the clipboard and runs the menu.
 */
#include "ui/ChoiceList.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>

#include <array>
#include <vector>

#include "document/LineEdits.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"
#include "ui/ContextMenu.h"
#include "ui/rules/LineRules.h"

namespace {

// Separator stands for the entry with no text in kListMenu; it runs no command.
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

QString PriceText(double price) {
    // Prices show as Choice::PriceText formats them, both when a row is made and when only its
    // price changes.
    return QString::fromStdString(Choice::PriceText(price));
}

// A name cut with … at its column's edge gets the whole name as its tip.
void ShowName(QTreeWidget& list, QTreeWidgetItem& row, const QString& name) {
    row.setText(0, name);
    // The usable width is the first column's width less the focus frame's margin plus one pixel on
    // each side; with a 200-pixel column and a 2-pixel margin, a name wider than 194 pixels gets
    // the tip.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const bool cut =
        list.fontMetrics().horizontalAdvance(name) > list.header()->sectionSize(0) - 2 * margin;
    // An empty tip clears one left from an earlier, longer name of the same row, as when Move
    // draws a row again.
    row.setToolTip(0, cut ? name : QString());
}

}  // namespace

ChoiceList::ChoiceList(QTreeWidget& list, QAbstractButton& up, QAbstractButton& down,
                       LineRules& rules, Platform& platform, QObject* parent)
    : QObject(parent), m_list(list), m_rules(rules), m_platform(platform) {
    connect(&up, &QAbstractButton::clicked, this, [this] { Move(-1); });
    connect(&down, &QAbstractButton::clicked, this, [this] { Move(1); });
    up.setAccessibleName(FromSjis("上へ移動"));
    down.setAccessibleName(FromSjis("下へ移動"));
    // With a custom policy the list emits customContextMenuRequested with a position in its
    // viewport's coordinates, hence the mapping to global ones.
    m_list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowMenu(m_list.viewport()->mapToGlobal(pos)); });
}

void ChoiceList::Fill() {
    m_list.clear();
    for (int i = 0; i < m_rules.m_group.choiceCount; ++i) {
        InsertRow(i);
    }
}

void ChoiceList::InsertRow(int index) {
    // index must be a valid choice; the row goes to the same index, which keeps row i showing
    // choice i.
    const Choice& choice = m_rules.m_group.choices[index];
    auto* row = new QTreeWidgetItem({QString(), PriceText(choice.price)});
    m_list.insertTopLevelItem(index, row);
    ShowName(m_list, *row, FromSjis(choice.name));
}

void ChoiceList::ShowPrice(int index) {
    m_list.topLevelItem(index)->setText(1, PriceText(m_rules.m_group.choices[index].price));
}

int ChoiceList::SelectionMark() const {
    const QModelIndexList rows = m_list.selectionModel()->selectedRows();
    // -1 when no row is selected; with several selected, the first that the selection model lists.
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The owner stops the event when this returns true, so the list itself never sees these keys.
bool ChoiceList::HandleKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    if (key->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    // The keypad flag is masked out, so the arrows of the numeric keypad count too; Alt together
    // with any other modifier does not match.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        Move(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return false;
}

// Line data on the clipboard wins; without it, or when it cannot be read, the plain text is
// pasted, an empty string when the clipboard holds no text.
void ChoiceList::Paste() {
    // A whole line copied on the main form brings its choices, not its name as one more row.
    if (const auto data = m_platform.ClipboardData(kLineClipboardFormat)) {
        if (const auto copied = LineFromPrivateData(*data)) {
            // ChoicesAsText yields code page bytes; ToUtf8 turns them into text before they go to
            // PasteChoices, like the clipboard text below.
            m_rules.PasteChoices(textcodec::ToUtf8(ChoicesAsText(copied->line)));
            return;
        }
    }
    m_rules.PasteChoices(m_platform.ClipboardText().value_or(""));
}

void ChoiceList::Copy() {
    std::vector<int> rows;
    for (const QModelIndex& index : m_list.selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // With no choices nothing is copied and the clipboard keeps what it held; the selected rows
    // are listed in the selection model's order and may be none.
    if (m_rules.m_group.choiceCount > 0) {
        m_platform.CopyToClipboard(m_rules.CopyChoices(rows));
    }
}

void ChoiceList::Move(int delta) {
    const int row = SelectionMark();
    // MoveChoice gives the choice's new index, or a negative number when nothing moved (no
    // selection, or the row already at that end).
    const int to = m_rules.MoveChoice(row, delta);
    if (to < 0) {
        return;
    }
    // Only the rows at the old and the new place change, so only those two are drawn again, each
    // from the group after the move.
    for (int i : {row, to}) {
        ShowName(m_list, *m_list.topLevelItem(i), FromSjis(m_rules.m_group.choices[i].name));
        ShowPrice(i);
    }
    // The selection follows the row.
    m_list.setCurrentItem(m_list.topLevelItem(to));
    m_list.scrollToItem(m_list.topLevelItem(to));
}

void ChoiceList::ShowMenu(const QPoint& globalPos) {
    // The selection and count are read once; the enabled states show the list as it was when the
    // menu opened.
    const int row = SelectionMark();
    const int count = m_rules.m_group.choiceCount;
    // The menu lives on the stack, so it exists only for the RunMenu call below.
    QMenu menu(m_list.window());
    menu.setObjectName(QStringLiteral("choiceMenu"));
    FillContextMenu(menu, kListMenu, [&](ListCommand command, QAction* action) {
        switch (command) {
            case ListCommand::Paste:
                connect(action, &QAction::triggered, this, [this] { Paste(); });
                break;
            case ListCommand::Copy:
                // Paste is always enabled. Copy needs at least one choice. Up needs a selected row
                // below the first, Down a selected row above the last: with 3 choices and row 2
                // selected, 2 + 1 < 3 fails and Down is disabled.
                action->setEnabled(count > 0);
                connect(action, &QAction::triggered, this, [this] { Copy(); });
                break;
            case ListCommand::Up:
                action->setEnabled(row > 0);
                connect(action, &QAction::triggered, this, [this] { Move(-1); });
                break;
            case ListCommand::Down:
                action->setEnabled(row >= 0 && row + 1 < count);
                connect(action, &QAction::triggered, this, [this] { Move(1); });
                break;
            case ListCommand::Separator:
                break;
        }
    });
    m_platform.RunMenu(menu, globalPos);
}
