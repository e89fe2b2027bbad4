// Undo and redo of the sheet on the main form.
#include "document/QuoletDoc.h"
#include "ui/QuoletView.h"

namespace {

constexpr char kAddressStep[] = "送信先アドレスの編集";

}  // namespace

bool CQuoletView::AddressPending() const {
    return m_history.Current().m_strMailAddr != m_document.m_strMailAddr;
}

bool CQuoletView::CanUndo() const {
    return m_history.CanUndo() || AddressPending();
}

bool CQuoletView::CanRedo() const {
    return m_history.CanRedo() && !AddressPending();
}

std::string CQuoletView::UndoLabel() const {
    return AddressPending() ? kAddressStep : m_history.UndoLabel();
}

std::string CQuoletView::RedoLabel() const {
    return CanRedo() ? m_history.RedoLabel() : std::string();
}

void CQuoletView::RecordStep(const std::string& label) {
    m_history.Record(m_document, label);
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void CQuoletView::RecordPendingAddress() {
    if (AddressPending() && m_history.Record(m_document, kAddressStep) && m_onSheetChanged) {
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
