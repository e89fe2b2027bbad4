// Undo and redo of the sheet on the main form.
#include "document/QuoletDoc.h"
#include "ui/QuoletView.h"

void CQuoletView::RecordStep(const std::string& label) {
    m_history.Record(m_document, label);
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void CQuoletView::RecordPendingAddress() {
    if (m_history.Record(m_document, "送信先アドレスの編集") && m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void CQuoletView::ShowHistoryState(const QuoletData& state) {
    static_cast<QuoletData&>(m_document) = state;
    // The flag says the truth: back at the saved sheet there is nothing to save.
    m_document.SetModifiedFlag(!m_history.AtSaved());
    RefreshControls();
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void CQuoletView::OnEditUndo() {
    // An address typed and not yet left is the last change, and the one to take back.
    RecordPendingAddress();
    if (m_history.CanUndo()) {
        ShowHistoryState(m_history.Undo());
    }
}

void CQuoletView::OnEditRedo() {
    RecordPendingAddress();
    if (m_history.CanRedo()) {
        ShowHistoryState(m_history.Redo());
    }
}

void CQuoletView::OnDocumentSaved() {
    RecordPendingAddress();
    m_history.MarkSaved();
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}
