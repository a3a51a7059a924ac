#pragma once
// The head screens against the simulated controller: the link connected, a test main
// dialog for the screens, English and millimetres around every test, and short ways to
// script the modal dialogs a screen opens and to read what the controller received.

#include "link_sim_fixture.h"
#include "support/ui_fixture.h"
#include "test_screen_host.h"

#include "input_test.h"

#include "frame.h"
#include "platform/test_seam.h"
#include "screens/host/program_settings.h"
#include "text/texts.h"
#include "screens/input/keypad_message_dlg.h"
#include "screens/input/keypad_multi_dlg.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace headtest {

using Bytes = std::vector<BYTE>;

// A fault rule's count that fails one transaction: its send and the six resends after its
// time-outs.
constexpr int kOneTransaction = 7;

constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;

using linktest::Request;

class HeadScreenTest : public linktest::LinkSimTest {
protected:
    HeadScreenTest()
    {
        platform::test::TakeOpenedModals();
        helmo_test::ForgetModalAnswers();
        g_nLanguage = 0;
        g_nUnitSystem = 0;
        screen.limits.m_nGapLimit = 1800;
        screen.limits.m_nGapRangeMin = 0;
        screen.limits.m_nGapRangeMax = 150;
        ConnectLink();
    }
    ~HeadScreenTest() override
    {
        helmo_test::ExpectModalsAnswered();
        g_nLanguage = 0;
        g_nUnitSystem = 0;
    }

public:
    // Runs the dialog modally; fn acts inside its loop.
    static INT_PTR Run(CDialog& dlg, std::function<void(CDialog&)> fn = {})
    {
        LetRun(std::move(fn));
        return dlg.DoModal();
    }
    // The next modal dialog runs on its own; fn, when given, acts inside its loop first.
    static void LetRun(std::function<void(CDialog&)> fn = {})
    {
        platform::test::OnNextModal([fn = std::move(fn)](CDialog& d) {
            if (fn)
                fn(d);
        });
    }

protected:
    // The next modal dialog is the numeric key pad: the value typed anew and OK. With
    // bRefused the pad's out-of-range notice is answered and the pad then cancelled.
    static void TypeOnNextKeyPad(const std::string& strValue, bool bRefused = false, CString* pTitle = nullptr)
    {
        platform::test::OnNextModal([=](CDialog& pad) {
            EXPECT_EQ(pad.GetTemplateID(), IDD_KEYPAD_MULTI_DLG);
            if (pTitle)
                pad.GetWindowText(*pTitle);
            inputtest::PressPadKey(pad, "CLR");
            for (char c : strValue)
                inputtest::PressPadKey(pad, std::string(1, c).c_str());
            if (bRefused)
                platform::test::AnswerNextModal(IDOK);
            inputtest::PressPadKey(pad, "OK");
            if (bRefused)
                inputtest::PressPadKey(pad, "Cancel");
        });
    }

    // Clicks a button whose handler runs the wait dialogs given, in that order, each on its own.
    static void ClickThrough(CDialog& d, UINT nID, std::initializer_list<UINT> waits)
    {
        for (std::size_t i = 0; i < waits.size(); ++i)
            LetRun();
        platform::test::TakeOpenedModals();
        platform::test::Click(d, nID);
        EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>(waits)) << "button " << nID;
    }
    // Types a value on the key pad that the button opens; the wait dialogs given follow it.
    static void Enter(CDialog& d, UINT nID, const std::string& strValue, std::initializer_list<UINT> waits = {})
    {
        TypeOnNextKeyPad(strValue);
        for (std::size_t i = 0; i < waits.size(); ++i)
            LetRun();
        platform::test::TakeOpenedModals();
        platform::test::Click(d, nID);
        std::vector<UINT> expected{IDD_KEYPAD_MULTI_DLG};
        expected.insert(expected.end(), waits.begin(), waits.end());
        EXPECT_EQ(platform::test::TakeOpenedModals(), expected) << "button " << nID;
    }

    Bytes LastWritten(WORD address)
    {
        const std::vector<Bytes> all = Written(address);
        return all.empty() ? Bytes{} : all.back();
    }
    void ClearRequests()
    {
        Machine([](CSimMachine& m) { m.ClearRequests(); });
    }
    void SetRegister(WORD address, const Bytes& data)
    {
        Machine([&](CSimMachine& m) { m.Registers().Write(address, data); });
    }
    int Writes(WORD address) { return Requests(W, address); }
    int Reads(WORD address) { return Requests(R, address); }

    screentest::CTestScreenHost screen;
};

inline CString TextOf(CWnd& wnd, UINT nID)
{
    return inputtest::TextOf(wnd, nID);
}

inline bool IsEnabled(CWnd& wnd, UINT nID)
{
    return inputtest::IsEnabled(wnd, nID);
}

// "1" on, "0" off, one letter per button, in the order given.
inline std::string ButtonStates(CWnd& wnd, std::span<const UINT> buttons)
{
    std::string s;
    for (UINT nID : buttons)
        s += IsEnabled(wnd, nID) ? '1' : '0';
    return s;
}

// The PNG of a dialog in the test program's picture folder.
inline void Picture(CWnd& wnd, const std::string& strName)
{
    inputtest::Picture(wnd, strName);
}

// The same in the current language: <name>_en or <name>_ko.
inline void PictureInLanguage(CWnd& wnd, const std::string& strName)
{
    Picture(wnd, strName + (g_nLanguage == 0 ? "_en" : "_ko"));
}

} // namespace headtest
