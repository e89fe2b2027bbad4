/*
 * Opens the item editor on one line of the estimate and, on OK, writes the edited line back, makes
 * the item count cover it, refreshes the form and records an undo step.
 */
#include <string>

#include "document/QuoletDoc.h"
#include "platform/Platform.h"
#include "ui/ItemEditDlg.h"
#include "ui/QuoletView.h"

void CQuoletView::EditItem(int index) {
    SetCurrentLine(index);
    CItemEditDlg editor(m_platform, window());
    // Links are normalized before the line is copied into the editor, and again after it is
    // written back.
    m_document.NormalizeQuantityLinks();
    editor.m_group = m_document.m_items[index];
    editor.m_nItemIndex = index;
    // The first line has no line before it, so it gets -1.
    editor.m_nPrevQuantityLink = index == 0 ? -1 : m_document.m_items[index - 1].m_nQuantityLink;
    if (m_platform.RunModal(editor) != IDOK) {
        return;
    }
    m_document.m_items[index] = editor.m_group;
    if (editor.m_bModified) {
        m_document.SetModifiedFlag(true);
    }
    // Editing a line past the last used one makes the count reach it: editing index 4 with 2 items
    // gives 5.
    if (m_document.m_nItemCount < index + 1) {
        m_document.m_nItemCount = index + 1;
    }
    m_document.NormalizeQuantityLinks();
    RefreshControls();
    RecordStep("項目" + std::to_string(index + 1) + "の編集");
}
