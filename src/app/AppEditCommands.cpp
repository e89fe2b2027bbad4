// The 編集 menu's commands on the sheet: undo and redo, and cut, copy and paste.
#include <QAction>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Resources.h"
#include "document/SheetDocument.h"
#include "platform/qt/QtText.h"
#include "ui/SheetForm.h"

namespace {

// Searches every popup of the main menu for the command; a command not in the menu gives an empty
// text.
const char* MenuText(int command) {
    for (const MenuPopup& popup : MainMenu()) {
        for (const MenuItem& item : popup.items) {
            if (item.command == command) {
                return item.text;
            }
        }
    }
    return "";
}

}  // namespace

void Application::RouteEditCommands() {
    MainWindow& frame = *m_mainWindow;
    SheetForm& view = *m_view;
    // The view is captured by reference, so each handler needs the view alive for as long as the
    // frame can call it.
    frame.SetCommandHandler(ID_EDIT_UNDO, [&view] { view.OnEditUndo(); });
    frame.SetCommandHandler(ID_EDIT_REDO, [&view] { view.OnEditRedo(); });
    frame.SetCommandHandler(ID_EDIT_CUT, [&view] { view.OnEditCut(); });
    frame.SetCommandHandler(ID_EDIT_COPY, [&view] { view.OnEditCopy(); });
    frame.SetCommandHandler(ID_EDIT_PASTE, [&view] { view.OnEditPaste(); });
    // Each change of the sheet refreshes the caption and the undo and redo items; the call below
    // shows that state once before any change.
    view.m_onSheetChanged = [this] { ShowSheetState(); };
    ShowSheetState();
}

void Application::ShowSheetState() {
    m_mainWindow->UpdateFrameTitle(m_document->GetTitle(), m_document->IsModified());
    const SheetForm& view = *m_view;
    for (const auto& [command, label, can] :
         {std::tuple{int{ID_EDIT_UNDO}, view.UndoLabel(), view.CanUndo()},
          std::tuple{int{ID_EDIT_REDO}, view.RedoLabel(), view.CanRedo()}}) {
        if (QAction* action = m_mainWindow->Action(command)) {
            // The item's menu text is merged with the view's label for that step, and the item is
            // enabled only when the step can be done.
            action->setText(FromSjis(MenuTextNamingAction(MenuText(command), label)));
            action->setEnabled(can);
        }
    }
}
