#include "document/ItemGroup.h"
