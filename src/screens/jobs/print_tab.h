#pragma once
// CPrintTab: the print page of the main dialog.

#include "screens/host/job_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_PRINT_TAB = 130;

class CPrintTab : public CScreenPage, public PrintTabValues {
public:
    explicit CPrintTab(CWnd* pParent = nullptr);

    void OnLanguageChanged() override;
};
