#pragma once

#include <QScrollArea>

#include "platform/qt/DialogBuilder.h"
#include "platform/Document.h"
#include "ui/CodePageField.h"

class CQuoletDoc;
class Platform;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QPrinter;

// The one view: the estimate form of template 101 in a scrolling area that fills the main
// frame's client area. It keeps no estimate data; the controls show the document and write every
// change straight back into it.
class CQuoletView : public QScrollArea, public DocumentView {
    Q_OBJECT
  public:
    CQuoletView(CQuoletDoc& document, Platform& platform, QWidget* parent = nullptr);
    ~CQuoletView() override;

    CQuoletDoc& GetDocument() const { return m_document; }

    // Shows the document's content; after start-up and every New and Open.
    void OnInitialUpdate();
    void RefreshControls();
    void EditItem(int index);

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

  private:
    void ResizeParentToFit();
    QCheckBox* TaxCheck() const;
    QComboBox* TaxRate() const;
    QCheckBox* ModernCheck() const;
    QCheckBox* MailCheck() const;
    QLineEdit* MailAddr() const;

    CQuoletDoc& m_document;
    Platform& m_platform;
    QWidget* m_form;
    BuiltDialog m_controls;
    FieldBytes m_mailAddrBytes;  // the address's bytes behind the field's text
};
