#include "document/SheetDocument.h"

#include <cstdio>

SheetDocument::SheetDocument(Platform& platform) : CDocument(platform) {}

SheetDocument::~SheetDocument() = default;

bool SheetDocument::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    static_cast<Sheet&>(*this) = Sheet{};
    taxRate = kCurrentTaxRate;
    SetModifiedFlag(false);
    if (DocumentView* view = GetFirstView()) {
        view->RepaintNow();
    }
    return true;
}

void NormalizeQuantityLinks(Sheet& data) {
    for (int i = 1; i < data.lineCount; ++i) {
        int& link = data.lines[i].quantityLink;
        const int previous = data.lines[i - 1].quantityLink;
        if (link > i) {
            link = -1;
        } else if (link != -1 && link != i && link != previous) {
            link = previous;
        }
    }
}

void SheetDocument::NormalizeQuantityLinks() {
    ::NormalizeQuantityLinks(*this);
}
