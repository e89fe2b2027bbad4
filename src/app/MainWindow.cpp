#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>

#include <utility>

#include "app/RecentFileList.h"
#include "app/ResourceImages.h"
#include "app/Resources.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SpokenMenuItem.h"

namespace {

QString Text(const std::string& cp932) {
    return FromSjis(cp932);
}

// objectName of a command's action: "actionFileNew", ...
QString ActionName(int command) {
    for (const CommandName& entry : kCommandNames) {
        if (entry.command == command) {
            return QStringLiteral("action") + QString::fromLatin1(entry.name);
        }
    }
    return QStringLiteral("action%1").arg(command);
}

// Shows the selected menu of a menu bar that has the keyboard (after F10) highlighted, as an open
// one is; some styles draw it plain, so the user would not see where the keys go.
class MenuBarStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) &&
            widget != nullptr && widget->hasFocus()) {
            QStyleOptionMenuItem selected = *item;
            selected.state |= State_Sunken;
            QProxyStyle::drawControl(element, &selected, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The first local file of a drag, if any.
QString DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return {};
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainFrame"));
    InstallSpokenMenuItems();
    // Reading the icon's pictures takes longer than a good part of the window; the first picture
    // goes out without it. The window and every dialog take the application's icon.
    AfterFirstPaint([] { UseApplicationIcon(); });
}

void MainWindow::UseApplicationIcon() {
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(ApplicationIcon());
    }
}

QAction* MainWindow::MakeAction(int command, const char* text) {
    auto it = m_actions.find(command);
    if (it != m_actions.end()) {
        return it->second;
    }
    auto* action = new QAction(text ? Text(text) : QString(), this);
    action->setObjectName(ActionName(command));
    action->setData(command);
    action->setStatusTip(Text(CommandPrompt(command)));
    const std::string tip = CommandToolTip(command);
    if (!tip.empty()) {
        action->setToolTip(Text(tip));
    }
    action->setIconVisibleInMenu(false);
    // Nothing handles a command until a handler is set.
    action->setEnabled(false);
    m_actions[command] = action;
    return action;
}

QAction* MainWindow::Action(int command) const {
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* MainWindow::FrameAction(int command) {
    QAction* action = Action(command);
    if (action == nullptr) {
        action = MakeAction(command, nullptr);
        addAction(action);
    }
    return action;
}

void MainWindow::SetCommandHandler(int command, std::function<void()> handler) {
    QAction* action = FrameAction(command);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    action->setEnabled(true);
}

bool MainWindow::OnCreate() {
    CreateMenu();
    CreateToolBar();
    CreateStatusBar();
    // Accelerators: shortcuts of the actions; those without a menu entry live on the frame.
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& accel : Accelerators()) {
        keys[accel.command].append(QKeySequence(accel.keys));
    }
    for (auto& [command, sequences] : keys) {
        QAction* action = FrameAction(command);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // F10 selects the menu bar, as on the desktops our users know; again, it leaves it.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("actionSelectMenuBar"));
    menuKey->setShortcut(Qt::Key_F10);
    menuKey->setShortcutContext(Qt::WindowShortcut);
    connect(menuKey, &QAction::triggered, this, &MainWindow::ToggleMenuBarSelection);
    addAction(menuKey);
    return true;
}

void MainWindow::ToggleMenuBarSelection() {
    QMenuBar* bar = menuBar();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    if (bar->activeAction() != nullptr) {
        QCoreApplication::sendEvent(bar, &escape);
        return;
    }
    const QList<QAction*> menus = bar->actions();
    if (menus.isEmpty() || menus.first()->menu() == nullptr) {
        return;
    }
    // Qt has no call that selects the bar without opening a menu; a menu it opened and left with
    // Escape leaves the bar selected on that menu, its letters ready, so do just that.
    bar->setActiveAction(menus.first());
    QMenu* first = menus.first()->menu();
    if (first->isVisible()) {
        QCoreApplication::sendEvent(first, &escape);
    }
}

void MainWindow::CreateMenu() {
    auto* style = new MenuBarStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    for (const MenuPopup& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(Text(popup.text));
        if (m_fileMenu == nullptr) {
            m_fileMenu = menu;
            menu->setObjectName(QStringLiteral("menuFile"));
        }
        for (const MenuItem& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(MakeAction(item.command, item.text));
            }
        }
    }
    // The bars' toggles belong to the frame and show whether their bar is visible.
    for (int command : {int{ID_VIEW_TOOLBAR}, int{ID_VIEW_STATUS_BAR}}) {
        QAction* action = Action(command);
        action->setCheckable(true);
        action->setChecked(true);
        action->setEnabled(true);
    }
}

void MainWindow::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setWindowTitle(Text("ﾂｰﾙ ﾊﾞｰ"));
    m_toolBar->setIconSize(kToolbarImageSize);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    int image = 0;
    for (int command : ToolbarButtons()) {
        if (command == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(command);
        action->setIcon(ToolbarIcon(image++));
        m_toolBar->addAction(action);
        // A picture button says its command, not the menu's mnemonic and keys.
        m_toolBar->widgetForAction(action)->setAccessibleName(SpokenText(action->text()));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    QAction* toggle = Action(ID_VIEW_TOOLBAR);
    connect(toggle, &QAction::triggered, m_toolBar, &QToolBar::setVisible);
    connect(m_toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
}

void MainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // The message pane: the idle text; command prompts replace it while a menu item or toolbar
    // button is under the mouse (the actions' status tips).
    m_messagePane = new QLabel(Text(LoadString(57345)), bar);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    bar->addWidget(m_messagePane, 1);
    // Indicators: a lit lock key shows its pane's name, an unlit one (or one the desktop does not
    // tell) shows it dimmed. They stay while a prompt shows: a key's state is no less true then.
    // The panes are as wide as the widest name; measured once, on the bar's font they share.
    const int paneWidth = bar->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8;
    int index = 0;
    for (int id : {59142, 59137, 59138, 59139}) {
        auto* pane = new QLabel(Text(LoadString(id)), bar);
        pane->setObjectName(QStringLiteral("indicator%1").arg(id));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(paneWidth);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
        m_lockPanes[index++] = pane;
    }
    // The lights change with the keys the user presses here, and elsewhere while the window was
    // in the background. The filter also sees the window's first paint.
    QCoreApplication::instance()->installEventFilter(this);
    // Reading the lights asks the X server, once per light; the first picture can do without.
    AfterFirstPaint([this] { emit lockKeysMayHaveChanged(); });

    QAction* toggle = Action(ID_VIEW_STATUS_BAR);
    connect(toggle, &QAction::triggered, bar, &QStatusBar::setVisible);
}

void MainWindow::ShowLockKeys(const std::optional<LockKeys>& keys) {
    const bool lit[] = {keys && keys->kana, keys && keys->caps, keys && keys->num,
                        keys && keys->scroll};
    for (std::size_t i = 0; i < m_lockPanes.size(); ++i) {
        if (m_lockPanes[i] != nullptr) {
            m_lockPanes[i]->setEnabled(lit[i]);
        }
    }
}

void MainWindow::AfterFirstPaint(std::function<void()> job) {
    if (m_painted) {
        QTimer::singleShot(0, this, std::move(job));
    } else {
        m_afterFirstPaint.push_back(std::move(job));
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            if (!m_painted && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == this) {
                m_painted = true;
                // Queued twice: the paint pass ends and sends the picture to the screen, and what
                // was queued during it goes first.
                QTimer::singleShot(0, this, [this] {
                    QTimer::singleShot(0, this, [this] {
                        for (auto& job : std::exchange(m_afterFirstPaint, {})) {
                            job();
                        }
                    });
                });
            }
            break;
        case QEvent::Show:
            // A window shown before the first paint (a message about the file) has its icon.
            if (!m_painted && watched != this && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->isWindow()) {
                UseApplicationIcon();
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            emit lockKeysMayHaveChanged();
            break;
        case QEvent::WindowActivate:
            if (watched == this) {
                emit lockKeysMayHaveChanged();
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::UpdateFrameTitle(const std::string& documentTitle, bool modified) {
    const QString title = documentTitle.empty() ? Text(kUntitled) : FromPath(documentTitle);
    setWindowTitle(title + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") +
                   Text(DocumentStringField(0)));
}

void MainWindow::SetRecentFiles(const std::vector<std::string>& paths) {
    QAction* placeholder = Action(ID_FILE_MRU_FILE1);
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions.clear();
    placeholder->setVisible(paths.empty());
    placeholder->setEnabled(false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A short name keeps the menu narrow; the prompt gives the whole path.
        const QString path = FromPath(paths[i]);
        QString shown = RecentFileDisplayName(path, QDir::currentPath());
        shown.replace(u'&', QStringLiteral("&&"));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this);
        action->setObjectName(QStringLiteral("actionFileMruEntry%1").arg(i + 1));
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this,
                [this, i] { emit recentFileChosen(static_cast<int>(i)); });
        m_fileMenu->insertAction(placeholder, action);
        m_recentActions.push_back(action);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closeGuard != nullptr && !m_closeGuard->MayClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so the question to save does not run inside the drag.
    const std::string path = ToPath(file);
    QMetaObject::invokeMethod(
        this, [this, path] { emit fileDropped(path); }, Qt::QueuedConnection);
}
