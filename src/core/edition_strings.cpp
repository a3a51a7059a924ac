#include "core/editions.h"

// Built when the program starts; one group per edition this console is built for.
const int g_anEditionModel[] = {kModelPx7362};
const int g_nEditionGroups = static_cast<int>(sizeof g_anEditionModel / sizeof g_anEditionModel[0]);

const CString g_astrEdition[] = {
    "PX-7362, Ver 0.0.4.0",
    "PX-7362, Version 0.0.4.0 (2016.03.15)",
    "Copyright (C) Korvel Co., Ltd.",
    "About PX-7362",
};
