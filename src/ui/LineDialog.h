#pragma once

#include "ui/CodePageField.h"
#include "ui/TemplateDialog.h"
#include "ui/rules/LineRules.h"

class ChoiceList;
class DiscountTable;
class Platform;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTreeWidget;

// The modal dialog 品目編集 around the item editor's rules. The caller sets m_group,
// m_lineIndex, m_previousQuantityLink and m_earlierLines, runs it through the platform's RunModal
// and on QDialog::Accepted reads m_group.
class LineDialog : public TemplateDialog, public LineRules {
    Q_OBJECT

  public:
    explicit LineDialog(Platform& platform, QWidget* parent = nullptr);
    QTreeWidget* List() const { return m_choiceList; }

    // The row the user last selected in the list, -1 for none.
    int SelectionMark() const;

  protected:
    // Opening (saving false) and the OK step (saving true) between the state and the controls.
    void DoDataExchange(bool saving);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnOK() override;
    void OnChoicesPasted() override;

  private:
    void OnInitDialog() override;
    void OnAddChoice();
    void OnDeleteChoice();
    void OnListClick();
    bool KeepsTheMark(QEvent* event);
    void OnColumnClick(int column);
    void OnLineNameChange();
    void ShowQuantityMode();
    void ClearEntryFields();
    // The unit, range, quantity discounts and 表示条件 of the line into their controls.
    void ShowRules();
    // Enables the rules' controls where they apply and says why where they do not.
    void ShowWhereRulesApply();
    void ShowConditionChoices(int line, const std::vector<int>& checked);
    // OK: the rules from their controls into the line; false after a refusal.
    bool TakeRules();

    QTreeWidget* m_choiceList = nullptr;
    ChoiceList* m_choices = nullptr;
    QLineEdit* m_choiceName = nullptr;
    QLineEdit* m_choicePrice = nullptr;
    QLineEdit* m_lineName = nullptr;
    QButtonGroup* m_quantity = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_lowest = nullptr;
    QLineEdit* m_highest = nullptr;
    DiscountTable* m_quantityTiers = nullptr;
    QComboBox* m_conditionLine = nullptr;
    QTreeWidget* m_conditionChoices = nullptr;
    ByteField* m_unitBytes = nullptr;
    ByteField* m_choiceNameBytes = nullptr;
    FieldBytes m_itemNameBytes;
};
