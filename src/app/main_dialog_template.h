#pragma once
// Dialog 102, the main dialog: the status panel on top (lamps, ink rows, machine buttons) and
// the tab control with the pages below it.

#include "platform/dialog_template.h"

const DialogTemplate& MainDialogTemplate();
