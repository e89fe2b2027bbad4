#pragma once
// TEMPORARY stand-in until the item editor's branch is merged.
#include <QDialog>
#include "document/ItemGroup.h"
#include "platform/Platform.h"
class CItemEditDlg : public QDialog {
public:
    CItemEditDlg(Platform&, QWidget* parent) : QDialog(parent) {}
    int DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }
    ItemGroup m_group;
    int m_nItemIndex = 0;
    int m_nPrevQuantityLink = -1;
    bool m_bModified = false;
};
