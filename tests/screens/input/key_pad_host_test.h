#pragma once
// The tests of a value key pad's run: the pad opens for the button of a host dialog, which
// takes the confirmed value as its text; the pad's entry field and its range mark.

#include "input_test.h"

#include "support/ui_scripted_dialog.h"

namespace inputtest {

constexpr UINT IDC_ENTRY = 1043;
constexpr UINT IDC_MARK = 1051;

class KeyPadHostTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_TRUE(m_host.Create(helmo_test::kScriptedTemplate));
    }
    CWnd* Button() { return m_host.GetDlgItem(helmo_test::IDC_ACT); }
    CString ButtonText() { return TextOf(m_host, helmo_test::IDC_ACT); }

    helmo_test::ScriptedDialog m_host;
};

} // namespace inputtest
