/*
 * Builds the tab strip and decides which page is seen. SetupTabs(0) must run first, since it
 * creates the pages as children of the tab control; later calls only refill the strip for an
 * access level. A tab click goes through OnTcnSelchangeTab, which may refuse it during a print, to
 * ShowTabPage, which looks the page up for the current level and shows it. m_pActiveTab holds the
 * page on view, so that the next switch knows which one to hide.
 */
#include "app/helmo_dlg.h"

#include "app/print_time_locks.h"
#include "app/tab_sets.h"
#include "platform/bitmap.h"
#include "text/language.h"

namespace {

constexpr int kTabItemWidth = 100;
constexpr int kTabItemHeight = 32;
// Where the pages sit inside the tab control, in pixels.
constexpr int kPageLeft = 5;
constexpr int kPageTop = 36;
// Twice the left margin of 5; the 41 below is the top offset 36 plus 5 at the bottom.
constexpr int kPageWidthLess = 10;
constexpr int kPageHeightLess = 41;

constexpr int kLogoTab = 0;
constexpr int kJobTab = 2;
constexpr int kPrintTab = 7;

void InsertTabs(CTabCtrl& ctrlTab, int nLevel)
{
    for (const TabSetEntry& tab : TabSet(nLevel))
        ctrlTab.InsertItem(tab.nIndex, tab.pszTitle ? tab.pszTitle[g_nLanguage] : kModelTabTitle, tab.nImage);
}

const TabSetEntry* FindTab(int nLevel, int nIndex)
{
    for (const TabSetEntry& tab : TabSet(nLevel))
        if (tab.nIndex == nIndex)
            return &tab;
    return nullptr;
}

} // namespace

// Set 0 is the one-time build; a set n above 0 refills the strip with the tabs of level n - 1, so
// SetupTabs(1) gives level 0.
void CHelmoDlg::SetupTabs(int nSet)
{
    if (nSet == 0) {
        CBitmap bmpTabs;
        bmpTabs.LoadBitmap(kTabIconsBitmap);
        m_imgTab.Create(kTabIconSize, kTabIconSize, ILC_COLOR24 | ILC_MASK, 0, 0);
        // Magenta in the bitmap becomes the transparent part of the icons.
        m_imgTab.Add(&bmpTabs, RGB(255, 0, 255));
        m_ctrlTab.SetImageList(&m_imgTab);

        CRect rc;
        m_ctrlTab.GetClientRect(&rc);
        m_ctrlTab.DeleteAllItems();
        InsertTabs(m_ctrlTab, 0);

        for (CScreenPage& (*pfnPage)(CHelmoDlg&) : PageCreationOrder()) {
            CScreenPage& page = pfnPage(*this);
            page.Create(page.GetTemplateID(), &m_ctrlTab);
            const bool bLogo = &page == &m_tabMainLogo;
            page.SetWindowPos(nullptr, kPageLeft, kPageTop, rc.Width() - kPageWidthLess, rc.Height() - kPageHeightLess,
                              SWP_NOZORDER | (bLogo ? SWP_SHOWWINDOW : 0));
            if (bLogo)
                m_pActiveTab = &page;
        }
        m_ctrlTab.SetItemSize(CSize(kTabItemWidth, kTabItemHeight));
        UpdateData(FALSE);
        return;
    }

    const int nSelected = m_ctrlTab.GetCurSel();
    m_ctrlTab.DeleteAllItems();
    InsertTabs(m_ctrlTab, nSet - 1);
    // Deleting the items lost the selection. SetCurSel sends no change notice, so the page on view
    // stays until ShowTabPage is called.
    m_ctrlTab.SetCurSel(nSelected);
    UpdateData(FALSE);
}

void CHelmoDlg::ShowActivePage(CWnd& page)
{
    page.ShowWindow(SW_SHOW);
    m_pActiveTab = &page;
    // The read-out belongs to the factory page whose button switches it: on the other pages,
    // and at the levels without that page, it would stay with no way to turn it off.
    const int nShow = &page == &m_tabShip ? SW_SHOW : SW_HIDE;
    for (const UINT nID : kFeedCompReadOut)
        if (CWnd* pStatic = GetDlgItem(static_cast<int>(nID)))
            pStatic->ShowWindow(nShow);
}

void CHelmoDlg::OnTcnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The strip stays on the page of a job that prints.
    if (m_tabJob.m_bJobActive == 1) {
        m_ctrlTab.SetCurSel(kJobTab);
        return;
    }
    // Unlike a job-list job, a paused print-tab job lets the operator change tabs.
    if (m_tabPrint.m_bPrintRunning == 1 && m_tabPrint.m_bPrintPaused == 0) {
        m_ctrlTab.SetCurSel(kPrintTab);
        return;
    }
    ShowTabPage(m_ctrlTab.GetCurSel());
}

void CHelmoDlg::ShowTabPage(int nIndex)
{
    if (m_pActiveTab)
        m_pActiveTab->ShowWindow(SW_HIDE);
    m_pActiveTab = nullptr;

    const TabSetEntry* pTab = nIndex == kLogoTab ? nullptr : FindTab(m_nAccessLevel, nIndex);
    if (pTab) {
        CScreenPage& page = pTab->pfnPage(*this);
        ShowActivePage(page);
        page.OnTabActivated();
        // Applied after OnTabActivated, so the locks act on the controls as the activation left
        // them.
        if (m_nAccessLevel == 3)
            ApplyPrintTimeLocks(*this, nIndex);
        return;
    }
    // The model tab, or a tab the level lacks: back to level 0.
    if (m_nAccessLevel != 0) {
        m_nAccessLevel = 0;
        SetupTabs(1);
    }
    m_ctrlTab.SetCurSel(kLogoTab);
    ShowActivePage(m_tabMainLogo);
    m_tabMainLogo.OnTabActivated();
}
