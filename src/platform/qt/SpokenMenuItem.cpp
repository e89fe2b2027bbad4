/*
 * Registers a Qt accessibility factory that gives each QAction sitting in a QMenu or QMenuBar a
 * SpokenMenuItem as its accessible interface. SpokenMenuItem answers name, role, state, geometry
 * and actions from the QAction and from the menu or bar it sits in. It looks that owner up anew on
 * every call through OwnerOf, so it never keeps a widget pointer. An entry with a submenu has that
 * submenu as its one child, and its actions either open the submenu or trigger the entry.
 */
#include "platform/qt/SpokenMenuItem.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/QtText.h"

namespace {

// The menu or menu bar an entry is shown in.
QWidget* OwnerOf(const QAction* action) {
    // associatedObjects lists every widget and object the action was added to; the first menu or
    // menu bar in that list is taken, and anything else (a toolbar button) is passed over.
    for (QObject* object : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(object) != nullptr || qobject_cast<QMenuBar*>(object) != nullptr) {
            return static_cast<QWidget*>(object);
        }
    }
    return nullptr;
}

class SpokenMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit SpokenMenuItem(QAction* action) : m_action(action) {}

    // Once the action is destroyed (the QPointer turns null) or taken out of every menu, the entry
    // reports itself invalid.
    bool isValid() const override { return m_action != nullptr && Owner() != nullptr; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override {
        QWidget* owner = Owner();
        // A screen reader needs the QWindow of the top-level widget that holds the menu; a widget
        // not yet shown may have no window handle, and then this is null too.
        return owner != nullptr && owner->window() != nullptr ? owner->window()->windowHandle()
                                                              : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Owner());
    }
    // Only an entry with a submenu has a child: the submenu itself, always at index 0.
    int childCount() const override { return m_action->menu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && m_action->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(m_action->menu())
                   : nullptr;
    }
    // The match is by the wrapped object, so any interface for the submenu gives 0; anything else
    // gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && m_action->menu() != nullptr &&
                       child->object() == m_action->menu()
                   ? 0
                   : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // For "貼り付け(&P)\tCtrl+V" the name is "貼り付け" and the accelerator is "Ctrl+V".
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return SpokenText(m_action->text());
            case QAccessible::Accelerator: {
                // section with only a start takes everything after the first tab; with no tab it
                // is empty, and then the action's own shortcut is spoken in the platform's native
                // form.
                const QString keys = m_action->text().section(u'\t', 1);
                return keys.isEmpty() ? m_action->shortcut().toString(QKeySequence::NativeText)
                                      : keys;
            }
            case QAccessible::Description:
                return m_action->statusTip();
            default:
                return {};
        }
    }
    // Names come only from the action, so a screen reader cannot set them.
    void setText(QAccessible::Text, const QString&) override {}

    // actionGeometry is in the owner's coordinates and is moved to screen coordinates; an entry
    // not laid out yet, or with no owner, has an empty rectangle.
    QRect rect() const override {
        QWidget* owner = Owner();
        QRect area;
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            area = menu->actionGeometry(m_action);
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            area = bar->actionGeometry(m_action);
        }
        return owner != nullptr && area.isValid()
                   ? QRect(owner->mapToGlobal(area.topLeft()), area.size())
                   : QRect();
    }
    QAccessible::Role role() const override {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* owner = Owner();
        state.disabled = !m_action->isEnabled();
        // An entry of a closed menu is reported invisible, because its owner is hidden.
        state.invisible = !m_action->isVisible() || owner == nullptr || !owner->isVisible();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        state.hasPopup = m_action->menu() != nullptr;
        // The entry counts as focused and hot-tracked exactly when it is its owner's active,
        // highlighted action.
        state.focusable = true;
        QAction* active = nullptr;
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            active = menu->activeAction();
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            active = bar->activeAction();
        }
        state.focused = active == m_action;
        state.hotTracked = state.focused;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // Separators and disabled entries offer no action; every other entry offers exactly one: show
    // the menu when it has a submenu, press otherwise.
    QStringList actionNames() const override {
        if (m_action->isSeparator() || !m_action->isEnabled()) {
            return {};
        }
        return {m_action->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!m_action->isEnabled()) {
            return;
        }
        QWidget* owner = Owner();
        // Making the entry its owner's active action is how the submenu is reached, in a menu bar
        // or in a menu alike.
        if (name == showMenuAction() && m_action->menu() != nullptr) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
                bar->setActiveAction(m_action);
            } else if (auto* menu = qobject_cast<QMenu*>(owner)) {
                menu->setActiveAction(m_action);
            }
        } else if (name == pressAction()) {
            if (auto* menu = qobject_cast<QMenu*>(owner)) {
                // As a click: the menu closes and the entry runs.
                menu->setActiveAction(m_action);
                menu->hide();
            }
            // An entry of a menu bar is triggered directly, with no menu to close first.
            m_action->trigger();
        }
    }
    // The one key binding is the accelerator text; an entry without one has none.
    QStringList keyBindingsForAction(const QString&) const override {
        const QString keys = text(QAccessible::Accelerator);
        return keys.isEmpty() ? QStringList() : QStringList{keys};
    }

  private:
    QWidget* Owner() const { return m_action != nullptr ? OwnerOf(m_action) : nullptr; }

    // QPointer turns null when the action is destroyed, which isValid and Owner check.
    QPointer<QAction> m_action;
};

// Qt passes the name of the object's own class, so a subclass of QAction gets another name and is
// not handled here; neither is an action outside any menu or bar. For those this returns nullptr,
// leaving them to other factories.
QAccessibleInterface* MenuItemFactory(const QString& className, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || action == nullptr || OwnerOf(action) == nullptr) {
        return nullptr;
    }
    return new SpokenMenuItem(action);
}

}  // namespace

void InstallSpokenMenuItems() {
    // The flag makes further calls do nothing, so the factory is installed once.
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(MenuItemFactory);
    }
}
