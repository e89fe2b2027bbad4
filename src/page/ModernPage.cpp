#include "page/ModernPage.h"

std::string ModernPageText(const QuoletData& /*data*/, bool embed) {
    if (embed) {
        return "<div class=\"qmaker-estimate\"></div>\n";
    }
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>estimate</title>\n</head>\n<body>\n</body>\n</html>\n";
}
