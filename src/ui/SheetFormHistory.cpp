// Undo and redo of the sheet on the main form.
#include "document/SheetDocument.h"
#include "ui/SheetForm.h"

namespace {

constexpr char kAddressStep[] = "送信先アドレスの編集";

}  // namespace

bool SheetForm::AddressPending() const {
    return m_history.Current().mailAddress != m_document.mailAddress;
}

bool SheetForm::CanUndo() const {
    return m_history.CanUndo() || AddressPending();
}

bool SheetForm::CanRedo() const {
    return m_history.CanRedo() && !AddressPending();
}

std::string SheetForm::UndoLabel() const {
    return AddressPending() ? kAddressStep : m_history.UndoLabel();
}

std::string SheetForm::RedoLabel() const {
    return CanRedo() ? m_history.RedoLabel() : std::string();
}

void SheetForm::RecordStep(const std::string& label) {
    m_history.Record(m_document, label);
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void SheetForm::RecordPendingAddress() {
    if (AddressPending() && m_history.Record(m_document, kAddressStep) && m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void SheetForm::ShowHistoryState(const Sheet& state) {
    static_cast<Sheet&>(m_document) = state;
    // The flag says the truth: back at the saved sheet there is nothing to save.
    m_document.SetModifiedFlag(!m_history.AtSaved());
    RefreshControls();
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void SheetForm::OnEditUndo() {
    // An address typed and not yet left is the last change, and the one to take back.
    RecordPendingAddress();
    if (m_history.CanUndo()) {
        ShowHistoryState(m_history.Undo());
    }
}

void SheetForm::OnEditRedo() {
    RecordPendingAddress();
    if (m_history.CanRedo()) {
        ShowHistoryState(m_history.Redo());
    }
}

void SheetForm::OnDocumentSaved() {
    RecordPendingAddress();
    m_history.MarkSaved();
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}
