#pragma once

#include <QDialog>

#include "platform/qt/DialogBuilder.h"
#include "ui/CodePageField.h"
#include "ui/rules/ItemEditRules.h"

class QButtonGroup;
class QLineEdit;
class QTreeWidget;

// The modal dialog 品目編集 around the item editor's rules. The caller sets m_group,
// m_nItemIndex and m_nPrevQuantityLink, runs DoModal and on IDOK reads m_group and m_bModified.
class CItemEditDlg : public QDialog, public CItemEditRules {
    Q_OBJECT

public:
    explicit CItemEditDlg(Platform& platform, QWidget* parent = nullptr);
    QTreeWidget* List() const { return m_wndList; }

    // Runs the dialog modally; IDOK (1) or IDCANCEL (2).
    int DoModal();

    // The row the user last selected in the list, -1 for none.
    int SelectionMark() const;

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    // Opening (saving false) and the OK step (saving true) between the state and the controls.
    void DoDataExchange(bool saving);
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void OnOK();
    virtual void OnCancel();
    void OnSubItemsPasted() override;

  private:
    void OnInitDialog();
    void OnAddSubItem();
    void OnDeleteSubItem();
    void OnListClick();
    bool KeepsTheMark(QEvent* event);
    void OnColumnClick(int column);
    void OnItemNameChange();
    void ShowQuantityMode();
    void InsertRow(int index);
    void FillList();
    void ClearEntryFields();
    // Paste, copy and reordering of the choices (ItemEditDlgChoices.cpp).
    void ConnectChoiceCommands();
    bool HandleListKey(QEvent* event);
    void OnPasteSubItems();
    void OnCopySubItems();
    void OnMoveSubItem(int delta);
    void ShowListMenu(const QPoint& pos);

    BuiltDialog m_controls;
    QTreeWidget* m_wndList = nullptr;
    QLineEdit* m_wndSubName = nullptr;
    QLineEdit* m_wndSubPrice = nullptr;
    QLineEdit* m_wndItemName = nullptr;
    QButtonGroup* m_wndQuantity = nullptr;
    CodePageValidator* m_subNameLimit = nullptr;
    FieldBytes m_subNameBytes;
    FieldBytes m_itemNameBytes;
    bool m_bInitialized = false;
};
