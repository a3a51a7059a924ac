#pragma once
// CScreenPage: a tab page of the main dialog. The main dialog calls its hooks, so a page
// takes part in the language switch and in the tab selection without an edit of the main
// dialog: OnLanguageChanged after the page's bound captions were applied in the new
// language (texts the page composes itself), OnTabActivated when the operator selected the
// page's tab and the page is shown.

#include "platform/dialog.h"

class CScreenPage : public CDialog {
public:
    explicit CScreenPage(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}

    virtual void OnLanguageChanged() {}
    virtual void OnTabActivated() {}
};
