/*
 * Lets the operator pick a head and a text file, then runs a modal wait dialog that transfers the
 * waveform and reports the outcome in a message. The chosen head is kept as an index in m_nHead
 * and handed to the wait dialog with the path before DoModal. Closing the file dialog without a
 * choice ends the handler with nothing transferred.
 */
#include "screens/head/head_waveform_dlg.h"

#include "platform/file_dialog.h"
#include "screens/head/head_letters.h"
#include "screens/head/head_waveform_wait_dlgs.h"
#include "screens/host/controller_press.h"
#include "screens/host/file_save_prompt.h"
#include "screens/host/screen_host.h"
#include "text/language.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"
#include "screens/input/select_dlgs.h"

namespace {

// The caption "Y" is only a placeholder; OnInitDialog replaces it with the letter for head 0.
const DialogTemplateRegistrar kRegisterHeadWaveform({
    .id = IDD_HEAD_WAVEFORM_DLG,
    .captionText = g_strWaveform,
    .cx = 200,
    .cy = 100,
    .swallowEnterEscape = true,
    .controls = {
        LTEXT(g_strHead, 1717, 10, 14, 50, 12),
        PUSHBUTTON("Y", IDC_WAVEFORM_HEAD, 64, 10, 50, 20).Dynamic(),
        PUSHBUTTON(g_strRead, IDC_WAVEFORM_READ, 10, 40, 85, 20),
        PUSHBUTTON(g_strWrite, IDC_WAVEFORM_WRITE, 105, 40, 85, 20),
        DEFPUSHBUTTON(g_strOk, IDOK, 30, 74, 60, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, 110, 74, 60, 18),
    },
});

// Picks the message in the current language and shows it with only the OK button enabled, so there
// is nothing to decide and DoModal's result is not used.
void ShowResult(bool bOk, TextTable pszOk, TextTable pszFail, TextTable pszCancelCaption)
{
    CMessageDlg box;
    box.m_strMessage = CString("\r\n\r\n") + (bOk ? pszOk : pszFail)[g_nLanguage];
    box.m_strOkCaption = g_strOk[g_nLanguage];
    box.m_strCancelCaption = pszCancelCaption[g_nLanguage];
    box.m_bEnableOk = 1;
    box.m_bEnableCancel = 0;
    box.DoModal();
}

} // namespace

CHeadWaveformDlg::CHeadWaveformDlg(CWnd* pParent) : CDialog(IDD_HEAD_WAVEFORM_DLG, pParent)
{
}

const MessageMap* CHeadWaveformDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // Choosing a head changes only this dialog, so it has the plain binding; Read and Write
        // start controller transfers and go through ON_CONTROLLER_CLICKED.
        ON_BN_CLICKED<&CHeadWaveformDlg::OnBnClickedHead>(IDC_WAVEFORM_HEAD),
        ON_CONTROLLER_CLICKED<&CHeadWaveformDlg::OnBnClickedRead>(IDC_WAVEFORM_READ),
        ON_CONTROLLER_CLICKED<&CHeadWaveformDlg::OnBnClickedWrite>(IDC_WAVEFORM_WRITE),
    });
    return &map;
}

BOOL CHeadWaveformDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nHead = 0;
    SetDlgItemText(IDC_WAVEFORM_HEAD, HeadLetter(m_nHead, Host().ShipTab().m_nKindOfInk));
    return TRUE;
}

void CHeadWaveformDlg::OnBnClickedHead()
{
    const int nKindOfInk = Host().ShipTab().m_nKindOfInk;
    CSelect8Dlg dlg;
    // The eight captions are separate members, so this array of pointers lets a loop fill them; it
    // must hold one pointer for each of the kColourHeads entries.
    CString* pChoices[kColourHeads] = {&dlg.m_strButton1, &dlg.m_strButton2, &dlg.m_strButton3, &dlg.m_strButton4,
                                       &dlg.m_strButton5, &dlg.m_strButton6, &dlg.m_strButton7, &dlg.m_strButton8};
    for (int i = 0; i < kColourHeads; ++i)
        *pChoices[i] = HeadLetter(i, nKindOfInk);
    // The selection is checked against both ends of the range because it becomes the head index
    // for the letter and for the transfers.
    if (dlg.DoModal() != IDOK || dlg.m_nSelect < 0 || dlg.m_nSelect >= kColourHeads)
        return;
    m_nHead = dlg.m_nSelect;
    SetDlgItemText(IDC_WAVEFORM_HEAD, HeadLetter(m_nHead, nKindOfInk));
}

void CHeadWaveformDlg::OnBnClickedRead()
{
    CFileDialog file(FALSE, "txt", "*.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "text file(*.txt)|*.txt;*.txt|All files(*.*)|*.*||");
    CString strPath;
    if (!RunSaveDialog(file, strPath))
        return;
    CHeadWaveformReadWaitDlg dlg;
    dlg.m_strFilePath = strPath;
    dlg.m_nHead = m_nHead;
    // The transfer runs while this argument is evaluated, so it has ended before the message box
    // opens.
    ShowResult(dlg.DoModal() == IDOK, g_strReadOk, g_strReadFail, g_strCancel);
}

void CHeadWaveformDlg::OnBnClickedWrite()
{
    CFileDialog file(TRUE, "txt", nullptr, OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     "txt files(*.txt)|*.txt|All fIles(*.*)|*.*||", this);
    if (file.DoModal() != IDOK)
        return;
    CHeadWaveformWriteWaitDlg dlg;
    dlg.m_strFilePath = file.GetPathName();
    dlg.m_nHead = m_nHead;
    ShowResult(dlg.DoModal() == IDOK, g_strWriteOk, g_strWriteFail, g_strNo);
}
