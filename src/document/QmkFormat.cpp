#include "document/QuoletDoc.h"

void CQuoletDoc::Serialize(CArchive&) {}
