#pragma once
// The template that the wait dialogs share: 160 x 80 dialog units, the centred text 1192 across
// the full width, buttons and progress bars where a dialog has them.

#include "platform/dialog_template.h"

#include <initializer_list>

// bCloseBox: a system menu, so that the title bar's close button ends the dialog with Cancel.
DialogTemplate WaitDialogTemplate(UINT nID, const char* pszCaption, bool bCloseBox, UINT nTextId,
                                  const char* pszText, std::initializer_list<DialogControl> extra = {});

// A progress bar under the text.
DialogControl WaitProgressBar(UINT nID);
