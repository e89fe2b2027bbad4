#pragma once

#include <QScrollArea>

#include <functional>
#include <memory>

#include "document/UndoHistory.h"
#include "platform/Document.h"
#include "platform/qt/DialogBuilder.h"
#include "ui/CodePageField.h"

class SheetDocument;
class Platform;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QPrinter;

// The one view: the estimate form of template 101 in a scrolling area that fills the main
// frame's client area. It keeps no estimate data; the controls show the document and write every
// change straight back into it.
class SheetForm : public QScrollArea, public DocumentView {
    Q_OBJECT
  public:
    SheetForm(SheetDocument& document, Platform& platform, QWidget* parent = nullptr);
    ~SheetForm() override;

    SheetDocument& GetDocument() const { return m_document; }

    // Shows the document's content; after start-up and every New and Open.
    void OnInitialUpdate();
    void RefreshControls();
    void EditLine(int index);

    // The handlers of the form's controls: each writes one setting into the document.
    void OnTaxCheck();
    void OnTaxRateChange(int index);  // index into the drop-down's items
    void OnPageStyleCheck();
    void OnSendMailCheck();
    void OnMailAddrChange();
    void OnShowManual();

    // Printing on the platform's printer: the print command (with the print dialog, or
    // straight to the printer) and the print preview. The page itself is not implemented yet,
    // so each page says so.
    void OnFilePrint(bool withDialog = true);
    void OnFilePrintPreview();
    bool OnPreparePrinting(QPrinter& printer);
    void OnBeginPrinting(QPainter&) {}
    void OnPrint(QPainter& painter);
    void OnEndPrinting(QPainter&) {}

    // Size of the form in pixels.
    QSize FormSize() const;
    // The frame size at which the form fits exactly, for the frame's current bars.
    QSize FrameSizeToFit() const;

    void RepaintNow() override;

    const BuiltDialog& Controls() const { return m_controls; }

    // Undo and redo of the whole sheet (SheetFormHistory.cpp). Every user action on the form
    // records one step; the address field one step per visit.
    void OnEditUndo();
    void OnEditRedo();
    // Whether undo or redo has something to act on, and the name of that action. An address
    // typed and not yet recorded counts as the last step.
    bool CanUndo() const;
    bool CanRedo() const;
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    // After a save: the sheet as it is now is the one in the file.
    void OnDocumentSaved();
    // Told after every change of the sheet, its history or its modified flag, so that the frame
    // can update its caption and the undo commands.
    std::function<void()> m_onSheetChanged;

    // Whole lines (SheetFormLines.cpp): the line the commands act on is the one whose 編集
    // button has the focus or was pressed last.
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
    // Records the sheet as the result of the action named label (Shift_JIS), and tells the
    // frame.
    void RecordStep(const std::string& label);
    // Records an address typed since the last step.
    void RecordPendingAddress();
    bool AddressPending() const;
    void ShowHistoryState(const Sheet& state);
    void ConnectLineControls();
    int LineOfControl(const QObject* control) const;

    void ResizeParentToFit();
    QCheckBox* TaxCheck() const;
    QComboBox* TaxRate() const;
    QCheckBox* ModernCheck() const;
    QCheckBox* MailCheck() const;
    QLineEdit* MailAddr() const;

    SheetDocument& m_document;
    Platform& m_platform;
    QWidget* m_form;
    BuiltDialog m_controls;
    FieldBytes m_mailAddrBytes;  // the address's bytes behind the field's text
    UndoHistory m_history;
    int m_currentLine = 0;
};
