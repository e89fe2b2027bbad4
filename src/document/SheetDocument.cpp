/*
 * Destroying the document deletes any preview file it wrote.
 */
#include "document/SheetDocument.h"

#include <cstdio>

SheetDocument::~SheetDocument() {
    if (!m_previewPath.empty()) {
        std::remove(m_previewPath.c_str());
    }
}
