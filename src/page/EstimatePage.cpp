#include "document/QuoletDoc.h"
