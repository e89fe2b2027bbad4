#include "document/QuantityLinks.h"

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
