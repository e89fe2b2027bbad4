#pragma once

#include <QObject>

class QAbstractButton;
class QEvent;
class QPoint;
class QTreeWidget;
class LineRules;
class Platform;

// The list of 品名 and 価格 in the line dialog with the commands of its own: paste from a
// spreadsheet or a copied line, copy, and moving a row (keys, the two buttons, its context
// menu). It shows the rules' line and changes it only through the rules.
class ChoiceList : public QObject {
  public:
    ChoiceList(QTreeWidget& list, QAbstractButton& up, QAbstractButton& down, LineRules& rules,
               Platform& platform, QObject* parent);

    // The rows anew from the line.
    void Fill();
    // The row of the choice at index, inserted there.
    void InsertRow(int index);
    // The price shown in the row of the choice at index.
    void ShowPrice(int index);
    // The row the user last selected, -1 for none.
    int SelectionMark() const;
    // Ctrl+V, Ctrl+C and Alt+arrows pressed in the list; true when the key was one of them.
    bool HandleKey(QEvent* event);

  private:
    void Paste();
    void Copy();
    void Move(int delta);
    void ShowMenu(const QPoint& globalPos);

    QTreeWidget& m_list;
    LineRules& m_rules;
    Platform& m_platform;
};
