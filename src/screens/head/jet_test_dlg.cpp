/*
 * Starts a jet test for one head or for all heads. A button press is turned into a head selection,
 * which a CJetTestWaitDlg takes along with a title naming the head; the press handler returns when
 * that dialog closes. This dialog stays open, so further heads can be tested one after another.
 */
#include "screens/head/jet_test_dlg.h"

#include "screens/head/head_letters.h"
#include "screens/head/jet_test_wait_dlg.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_JET_Y = 1287;
constexpr UINT IDC_JET_R = 1005;
constexpr UINT IDC_JET_O = 1006;
constexpr UINT IDC_JET_B = 1009;
constexpr UINT IDC_JET_C = 1011;
constexpr UINT IDC_JET_ALL = 1012;

// The buttons in head order; the head selection sent is the row's number (1 to 8), or 100.
constexpr UINT kHeadButtons[kColourHeads] = {IDC_JET_Y, IDC_JET_R, IDC_JET_O, 1007, 1008, IDC_JET_B, 1010, IDC_JET_C};
constexpr int kAllHeads = 100;

const DialogTemplateRegistrar kRegisterJetTest({
    .id = IDD_JET_TEST_DLG,
    .captionText = g_strJetTest,
    .cx = 250,
    .cy = 100,
    .swallowEnterEscape = true,
    .controls = {
        PUSHBUTTON("Y", IDC_JET_Y, 8, 10, 25, 25).Kept(),
        PUSHBUTTON("R", IDC_JET_R, 36, 10, 25, 25).Kept(),
        PUSHBUTTON("O", IDC_JET_O, 64, 10, 25, 25).Kept(),
        PUSHBUTTON("M", 1007, 92, 10, 25, 25).Kept(),
        PUSHBUTTON("K", 1008, 120, 10, 25, 25).Kept(),
        PUSHBUTTON("B", IDC_JET_B, 148, 10, 25, 25).Dynamic(),
        PUSHBUTTON("Gy", 1010, 176, 10, 25, 25).Kept(),
        PUSHBUTTON("C", IDC_JET_C, 204, 10, 25, 25).Kept(),
        PUSHBUTTON("ALL", IDC_JET_ALL, 8, 42, 221, 20).Kept(),
        DEFPUSHBUTTON(g_strOk, IDOK, 60, 74, 60, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, 130, 74, 60, 18),
    },
});

} // namespace

CJetTestDlg::CJetTestDlg(CWnd* pParent) : CDialog(IDD_JET_TEST_DLG, pParent)
{
}

const MessageMap* CJetTestDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        // The Y button's id, 1287, lies apart from the run 1005 to 1012 of the others, so it needs
        // a range of its own.
        ON_CONTROLLER_RANGE<&CJetTestDlg::OnBnClickedHead>(BN_CLICKED, IDC_JET_Y, IDC_JET_Y),
        ON_CONTROLLER_RANGE<&CJetTestDlg::OnBnClickedHead>(BN_CLICKED, IDC_JET_R, IDC_JET_ALL),
    });
    return &map;
}

BOOL CJetTestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The letter of this head depends on the kind of ink, so the template's B is replaced before
    // the dialog is shown.
    SetDlgItemText(IDC_JET_B, HeadLetter(5, Host().ShipTab().m_nKindOfInk));
    return TRUE;
}

void CJetTestDlg::OnBnClickedHead(UINT nID)
{
    CJetTestWaitDlg dlg;
    // ALL is the default because its button is not in kHeadButtons: 1012 matches nothing and sends
    // 100, while 1007, at index 3, sends 4.
    dlg.m_nHeadSelect = kAllHeads;
    CString strHeads = "ALL";
    for (int i = 0; i < kColourHeads; ++i) {
        if (kHeadButtons[i] == nID) {
            dlg.m_nHeadSelect = i + 1;
            strHeads = HeadLetter(i, Host().ShipTab().m_nKindOfInk);
        }
    }
    dlg.m_strTitle.Format("%s (%s)", g_strWait[g_nLanguage], strHeads.GetString());
    dlg.DoModal();
}
