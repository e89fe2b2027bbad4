#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "document/Sheet.h"
#include "platform/Document.h"

// Repairs the quantity links of the lines in use so that every sharing line points at the owner
// of the field that the line before it uses.
void NormalizeQuantityLinks(Sheet& data);

// The one estimate document of the application.
class SheetDocument : public CDocument, public Sheet {
  public:
    explicit SheetDocument(Platform& platform);
    ~SheetDocument() override;

    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    // Repairs the quantity links of the lines in use so that every sharing line points at the
    // owner of the field that the line before it uses.
    void NormalizeQuantityLinks();
};
