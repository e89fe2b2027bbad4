#pragma once

#include <QScrollArea>

#include <string>
#include <vector>

#include "document/Sheet.h"
#include "platform/qt/DialogBuilder.h"
#include "ui/CodePageField.h"

class Document;
class Platform;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;

// The one view: the estimate form of template 101 in a scrolling area that fills the main
// frame's client area. It keeps no estimate data; the controls show the document, and every
// change is one step of the document's history. It shows the sheet again whenever the document
// replaces it (undo, redo, New, Open).
class SheetForm : public QScrollArea {
    Q_OBJECT
  public:
    SheetForm(Document& document, Platform& platform, QWidget* parent = nullptr);

    Document& GetDocument() const { return m_document; }

    // Fits the frame to the form; after start-up and every New and Open. The controls follow the
    // document's sheetReplaced and sheetChanged signals.
    void OnInitialUpdate();
    void RefreshControls();
    void EditLine(int index);
    // 料金ルール: the order's 基本料金, 最低料金 and まとめ割引, one step.
    void EditOrderRules();
    // 見積書の設定: the issuer settings of the printed 見積書, one step.
    void EditIssuer();

    // The handlers of the form's controls: each writes one setting into the document.
    void OnTaxCheck();
    void OnTaxRateChange(int index);  // index into the drop-down's items
    void OnPageStyleCheck();
    void OnSendMailCheck();
    void OnMailAddrChange();
    void OnShowManual();

    // Printing on the platform's printer: the print command (with the print dialog, or
    // straight to the printer) and the print preview. The page itself is not implemented yet,
    // so printing says so and sends nothing to the printer; true when something was printed
    // (never, for now).
    bool OnFilePrint(bool withDialog = true);
    void OnFilePrintPreview();
    bool OnPreparePrinting(QPrinter& printer);
    void OnPrint();

    // Size of the form in pixels.
    QSize FormSize() const;
    // The frame size at which the form fits exactly, for the frame's current bars.
    QSize FrameSizeToFit() const;

    const BuiltDialog& Controls() const { return m_controls; }

    // Whole lines: the line the commands act on is the one whose 編集 button has the focus or
    // was pressed last.
    int CurrentLine() const { return m_currentLine; }
    void SetCurrentLine(int index);
    bool MoveLine(int index, int delta);
    void ClearLine(int index);
    void CopyLine(int index);
    void CutLine(int index);
    void PasteLine(int index);
    // The 編集 menu's copy, cut and paste: on the address field they act on its text,
    // elsewhere on the current line.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // The context menu of a line, at a point of the form.
    void ShowLineMenu(int index, const QPoint& globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs a dialog that edits a copy of the sheet (a public m_sheet); OK makes it one step.
    template <class SheetDialog>
    void EditSheetSettings(const std::string& label);
    // Records next as the step named label (Shift_JIS) and shows it.
    void Apply(Sheet next, const std::string& label);
    void ConnectLineControls();
    // What depends on the sheet's price rules: the page style box and the lines' marks. Shown
    // on every change, since edits from elsewhere (the rules dialog) only say that the sheet
    // changed.
    void ShowRules();
    // Applies next, the sheet after a clear or paste of line index; when that removed conditions
    // that no longer stood, says which and why (Shift_JIS; placed: the pasted line).
    void ApplyLineEdit(Sheet next, bool removedConditions, int index, const std::string& label,
                       const char* why, const Line* placed = nullptr);
    // After an edit removed conditions that no longer stood: says which, and why (Shift_JIS).
    void TellConditionsRemoved(const std::vector<int>& lines, const std::string& why);
    int LineOfControl(const QObject* control) const;

    void ResizeParentToFit();
    QCheckBox* TaxCheck() const;
    QComboBox* TaxRate() const;
    QCheckBox* ModernCheck() const;
    QCheckBox* MailCheck() const;
    QLineEdit* MailAddr() const;

    Document& m_document;
    Platform& m_platform;
    QWidget* m_form;
    BuiltDialog m_controls;
    FieldBytes m_mailAddrBytes;  // the address's bytes behind the field's text
    int m_currentLine = 0;
};
