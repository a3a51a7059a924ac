// Every input dialog in English and Korean, rendered to ui-png/ in the build tree.

#include "input_test.h"

#include "support/ui_scripted_dialog.h"

#include "screens/input/key_pad_input.h"
#include "screens/input/key_pad_input_head_volt.h"
#include "screens/input/keypad_all_dlg.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/input/message_dlg.h"
#include "screens/input/message_large_box.h"
#include "screens/input/select_choices.h"

#include <string>
#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::OnNextModal;

namespace {

class DialogPicturesTest : public InputTest {};

// Renders the dialog after the keys, then cancels it.
void Render(const std::string& strName, const std::vector<const char*>& keys = {})
{
    // Only queues the work: the lambda runs later, inside the next DoModal, when Render has
    // already returned. It therefore copies the name and the keys, as references to them would
    // dangle.
    OnNextModal([strName, keys](CDialog& d) {
        // Lets the dialog finish what it posted to itself while opening, so the keys and the
        // picture meet its settled state.
        DeliverPosted();
        for (const char* k : keys)
            PressPadKey(d, k);
        Picture(d, strName);
        // The dialog has to be closed here, or the DoModal that opened it would not return and the
        // test would hang.
        Click(d, IDCANCEL);
        if (!platform::test::EndRequested(d)) // a notice's Cancel is greyed
            Click(d, IDOK);
    });
}

TEST_F(DialogPicturesTest, EveryDialogInEnglishAndKorean)
{
    // The value key pads need a button to open for. This host supplies it and has to outlive the
    // whole loop.
    helmo_test::ScriptedDialog host;
    ASSERT_TRUE(host.Create(helmo_test::kScriptedTemplate));
    CWnd* pButton = host.GetDlgItem(helmo_test::IDC_ACT);
    // The language is set before the dialogs are built, because titles and captions are looked up
    // by g_nLanguage as each is filled. The suffix keeps the two sets of pictures apart.
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        const std::string strSuffix = nLanguage == 0 ? "_en" : "_ko";

        // Each Render call comes before the DoModal or run function it belongs to, since that call
        // blocks until the queued handler closes the dialog.
        Render("message_dlg" + strSuffix);
        CMessageDlg notice;
        notice.m_strMessage = CString(g_strPasswordIncorrect[g_nLanguage])
                              + "\r\nA line far too long for the box, which cuts it at the right edge";
        notice.m_strOkCaption = g_strOk[g_nLanguage];
        notice.m_strCancelCaption = g_strCancel[g_nLanguage];
        // Greys Cancel, which is why Render falls back to OK for this dialog.
        notice.m_bEnableCancel = 0;
        notice.DoModal();

        Render("message_large_box" + strSuffix);
        CMessageLargeBox question;
        // The text is the same in both languages; only the two captions change with the language.
        question.m_strMessage = "\r\n\r\n - Load File Path : D:\\PX-7362\\CONFIG \r\n - Load File Name : feed.cmp "
                                "\r\n\r\n\r\n - Do you really want to load ? ";
        question.m_strOkCaption = g_strYes[g_nLanguage];
        question.m_strCancelCaption = g_strNo[g_nLanguage];
        question.DoModal();

        // Limits and value are whole numbers scaled by the decimals. With one decimal 125 stands
        // for 12.5, and the limits -500 and 400 for -50.0 and 40.0. Every pad here ends in Cancel,
        // so the value stays 125 for the pads that follow.
        int nValue = 125;
        Render("keypad_multi_decimal" + strSuffix, {"1", "2", ".", "3"});
        KeyPadInputRun("Print Width", &nValue, -500, 400, pButton, "[mm]", 1);
        Render("keypad_multi_integer" + strSuffix, {"MAX"});
        KeyPadInputRun("C", &nValue, 0, 40, pButton, "[V]", 0);

        // Two handlers are queued for one run, and their order matters: this one serves the pad,
        // the one from Render serves the notice. 7 is above the limit of 5, so OK opens the
        // notice. Its picture is taken and it is closed before PressPadKey returns, and then the
        // pad itself is cancelled.
        OnNextModal([](CDialog& pad) {
            PressPadKey(pad, "7");
            PressPadKey(pad, "OK"); // the notice opens inside
            Click(pad, IDCANCEL);
        });
        Render("keypad_message_dlg" + strSuffix);
        KeyPadInputRun("T", &nValue, 0, 5, pButton, "", 0);

        // Starts switched on, so the OFF key gives the picture a changed state.
        int nOnOff = 1;
        Render("keypad_head_volt" + strSuffix, {"OFF"});
        KeyPadInputHeadVoltRun("Head 3", &nValue, &nOnOff, 0, 300, pButton, "[V]");

        Render("keypad_password" + strSuffix, {"1", "2", "3"});
        CKeyPadPasswordDlg password;
        password.m_strTitle = g_strTotalPrintTimeClearPassword[g_nLanguage];
        password.DoModal();

        Render("keypad_all" + strSuffix);
        CKeyPadAllDlg keyboard;
        keyboard.m_strTitle = "Save File Name";
        keyboard.DoModal();

        Render("select12" + strSuffix);
        CSelect12Dlg select12;
        select12.m_strTitle = g_strPrintMode[g_nLanguage];
        // Fills the choices through the helper from select_choices.h, so the picture shows the
        // captions it sets and not made-up ones.
        FillPrintModeChoices(select12);
        select12.DoModal();

        Render("select9" + strSuffix);
        CSelect9Dlg select9;
        select9.m_strTitle = "CSelect9Dlg";
        // The captions are separate members, so an array of pointers lets one loop number them "1"
        // to "9".
        CString* pTexts9[] = {&select9.m_strButton1, &select9.m_strButton2, &select9.m_strButton3,
                              &select9.m_strButton4, &select9.m_strButton5, &select9.m_strButton6,
                              &select9.m_strButton7, &select9.m_strButton8, &select9.m_strButton9};
        for (int i = 0; i < 9; ++i)
            *pTexts9[i] = CString(std::to_string(i + 1));
        select9.DoModal();

        Render("select8" + strSuffix);
        CSelect8Dlg select8;
        FillWaveformHeadChoices(select8, 1);
        select8.DoModal();

        Render("select6" + strSuffix);
        CSelect6Dlg select6;
        select6.m_strTitle = g_strFeedAdjustment[g_nLanguage];
        FillDpiModeChoices(select6);
        select6.DoModal();

        Render("select5" + strSuffix);
        CSelect5Dlg select5;
        // The title and captions are plain literals, so nothing the test sets here differs between
        // the two pictures of this dialog.
        select5.m_strTitle = "CSelect5Dlg";
        select5.m_strButton1 = "1";
        select5.m_strButton2 = "2";
        select5.m_strButton3 = "3";
        select5.m_strButton4 = "4";
        select5.m_strButton5 = "5";
        select5.DoModal();

        Render("select4" + strSuffix);
        CSelect4Dlg select4;
        select4.m_strTitle = g_strBeltTestSpeed[g_nLanguage];
        // The four captions are fixed numbers; only the title comes from the text table.
        select4.m_strButton1 = "10";
        select4.m_strButton2 = "20";
        select4.m_strButton3 = "50";
        select4.m_strButton4 = "100";
        select4.DoModal();

        Render("select3" + strSuffix);
        CSelect3Dlg select3;
        select3.m_strTitle = g_strCleaningInterval[g_nLanguage];
        FillCleaningIntervalChoices(select3);
        select3.DoModal();

        Render("select2" + strSuffix);
        CSelect2Dlg select2;
        select2.m_strTitle = g_strColorBand_2[g_nLanguage];
        // Title and choices are set before DoModal, as for the dialogs above, so that they are
        // there when the dialog opens.
        FillColorBandChoices(select2);
        select2.DoModal();
    }
}

} // namespace
