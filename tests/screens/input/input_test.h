#pragma once
// What the tests of the input dialogs share: the language back at English around every
// test, and short ways to read a dialog's controls.

#include "support/dialog_text.h"
#include "support/ui_fixture.h"

#include "platform/dialog.h"
#include "platform/virtual_keys.h"
#include "text/texts.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <string>

namespace inputtest {

class InputTest : public helmo_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_nLanguage = 0;
    }
    void TearDown() override
    {
        g_nLanguage = 0;
        UiTest::TearDown();
    }
};

inline CString TextOf(const CWnd& wnd, UINT nID)
{
    return helmo_test::Text(wnd, nID);
}

inline CString CaptionOf(const CWnd& wnd)
{
    CString s;
    wnd.GetWindowText(s);
    return s;
}

inline bool IsShown(const CWnd& wnd, UINT nID)
{
    return wnd.GetDlgItem(static_cast<int>(nID))->IsWindowVisible() != FALSE;
}

inline bool IsEnabled(const CWnd& wnd, UINT nID)
{
    return wnd.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != FALSE;
}

inline bool HasFocus(const CWnd& wnd, UINT nID)
{
    const CWnd* pFocus = CWnd::GetFocus();
    return pFocus && pFocus->m_hWnd == wnd.GetDlgItem(static_cast<int>(nID))->m_hWnd;
}

// Messages the dialog posted to itself while it opened.
inline void DeliverPosted()
{
    QCoreApplication::sendPostedEvents();
}

inline void Picture(CWnd& wnd, const std::string& strName)
{
    EXPECT_TRUE(platform::test::RenderToPng(wnd, platform::test::OutputFolder() + "/" + strName + ".png")) << strName;
}

// A key pad button by its caption ("0" to "9", ".", "-", CLR, DEL, MIN, MAX, ON, OFF, OK,
// Cancel), Enter, Escape, the close box ("Close"), a physical key ("vk:" and its code) or a
// focus move ("focus:" and a control id).
inline void PressPadKey(CDialog& pad, const char* pszKey)
{
    if (std::strncmp(pszKey, "vk:", 3) == 0) {
        EXPECT_TRUE(platform::test::PressKey(pad, static_cast<UINT>(std::atoi(pszKey + 3)))) << pszKey;
        return;
    }
    if (std::strncmp(pszKey, "focus:", 6) == 0) {
        pad.GetDlgItem(std::atoi(pszKey + 6))->SetFocus();
        return;
    }
    static const struct {
        const char* key;
        UINT nID;
    } kButtons[]
        = {{"1", 1030},   {"2", 1031},   {"3", 1032},  {"4", 1033},   {"5", 1034},  {"6", 1035},         {"7", 1036},
           {"8", 1037},   {"9", 1038},   {"0", 1039},  {".", 1040},   {"-", 1049},  {"CLR", 1041},       {"DEL", 1042},
           {"MIN", 1044}, {"MAX", 1045}, {"ON", 1258}, {"OFF", 1259}, {"OK", IDOK}, {"Cancel", IDCANCEL}};
    for (const auto& b : kButtons)
        if (std::strcmp(b.key, pszKey) == 0) {
            EXPECT_TRUE(platform::test::Click(pad, b.nID)) << pszKey;
            return;
        }
    if (std::strcmp(pszKey, "Enter") == 0)
        platform::test::PressKey(pad, VK_RETURN);
    else if (std::strcmp(pszKey, "Escape") == 0)
        platform::test::PressKey(pad, VK_ESCAPE);
    else if (std::strcmp(pszKey, "Close") == 0)
        platform::test::CloseBox(pad);
    else
        ADD_FAILURE() << "unknown key " << pszKey;
}

} // namespace inputtest
