/*
 * Runs the line dialog on one line of the sheet, writes an accepted line back into the document
 * and records the change as one named undo step.
 */
#include <string>

#include "document/SheetDocument.h"
#include "platform/Platform.h"
#include "ui/LineDialog.h"
#include "ui/SheetForm.h"

void SheetForm::EditLine(int index) {
    SetCurrentLine(index);
    LineDialog editor(m_platform, window());
    // Normalized first, so the dialog gets the settled link of the line before.
    m_document.NormalizeQuantityLinks();
    editor.m_group = m_document.lines[index];
    editor.m_lineIndex = index;
    editor.m_previousQuantityLink = index == 0 ? -1 : m_document.lines[index - 1].quantityLink;
    if (m_platform.RunModal(editor) != IDOK) {
        return;
    }
    m_document.lines[index] = editor.m_group;
    if (editor.m_modified) {
        m_document.SetModifiedFlag(true);
    }
    // Editing index 4 of a three-line sheet raises lineCount to 5.
    if (m_document.lineCount < index + 1) {
        m_document.lineCount = index + 1;
    }
    m_document.NormalizeQuantityLinks();
    RefreshControls();
    RecordStep("項目" + std::to_string(index + 1) + "の編集");
}
