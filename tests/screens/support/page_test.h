#pragma once
// The tests of a tab page: the page inside a frame of the main dialog's size, as the main
// dialog holds it, shown; at the test's end the pages are destroyed, the last made first, and
// then the frame. Base is the fixture the test stands on (the link against the simulated
// controller, a job folder, ...); its own tear-down runs after the pages are gone.

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "support/dialog_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace screentest {

// Above the program's own template numbers.
inline constexpr UINT kPageFrameTemplate = 9990;
inline const DialogTemplateRegistrar
    kRegisterPageFrame({.id = kPageFrameTemplate, .cx = 600, .cy = 400, .style = WS_POPUP});

template <class Base = ::testing::Test>
class PageTest : public Base {
protected:
    using Base::Base;

    void TearDown() override
    {
        ClosePages();
        Base::TearDown();
    }

    // Makes page from template nID inside the frame (the frame on first use), without showing
    // it: a page that the shown one forwards to.
    bool CreatePage(CDialog& page, UINT nID)
    {
        if (!frame.GetSafeHwnd() && !frame.Create(kPageFrameTemplate))
            return false;
        if (!page.Create(nID, &frame))
            return false;
        m_pages.push_back(&page);
        return true;
    }
    // Makes page and shows it with the frame; Text(nID) reads its controls.
    bool ShowPage(CDialog& page, UINT nID)
    {
        if (!CreatePage(page, nID))
            return false;
        page.ShowWindow(SW_SHOW);
        frame.ShowWindow(SW_SHOW);
        m_pShown = &page;
        return true;
    }
    // A page of type Page that the fixture owns, shown in place of the one it opened before.
    template <class Page>
    Page& OpenPage(UINT nID)
    {
        DestroyOpened();
        auto page = std::make_unique<Page>();
        Page& shown = *page;
        m_pOpened = std::move(page);
        EXPECT_TRUE(ShowPage(shown, nID)) << "template " << nID;
        return shown;
    }
    void ClosePages()
    {
        for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
            if ((*it)->GetSafeHwnd())
                (*it)->DestroyWindow();
        m_pages.clear();
        m_pShown = nullptr;
        m_pOpened.reset();
        if (frame.GetSafeHwnd())
            frame.DestroyWindow();
    }

    // The text of control nID of the page shown last, or of wnd.
    CString Text(UINT nID) const
    {
        if (!m_pShown) {
            ADD_FAILURE() << "no page is shown";
            return {};
        }
        return Text(*m_pShown, nID);
    }
    static CString Text(const CWnd& wnd, UINT nID) { return helmo_test::Text(wnd, nID); }

    CDialog frame{kPageFrameTemplate};

private:
    void DestroyOpened()
    {
        if (!m_pOpened)
            return;
        if (m_pOpened->GetSafeHwnd())
            m_pOpened->DestroyWindow();
        std::erase(m_pages, m_pOpened.get());
        if (m_pShown == m_pOpened.get())
            m_pShown = nullptr;
        m_pOpened.reset();
    }

    std::vector<CDialog*> m_pages;
    std::unique_ptr<CDialog> m_pOpened;
    CDialog* m_pShown = nullptr;
};

} // namespace screentest
