/*
 * Runs the screen that finds a head gap reference and its zero reference. A carriage move in the
 * base class turns the search button on; OnBnClickedDownGapRef runs the search, whose row of
 * kStates turns OK on, and ReadZeroReference then fetches the zero reference that goes with
 * m_nGapRef. A reference typed by hand takes the same read. OnOK writes both values first and
 * starts the base class's end sequence after the controller has replied.
 */
#include "screens/head/head_gap_0_ref_dlg.h"

#include "screens/head/head_gap_0_ref_read_wait_dlg.h"
#include "screens/head/head_gap_entry.h"
#include "screens/head/head_gap_ref_wait_dlg.h"
#include "screens/head/head_value_texts.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "text/texts.h"

namespace {

constexpr int kZeroRefScreenMode = 1;

// The order here is the column order of kStates. The base class cuts a row out of the table by the
// length of this array, so a button added or moved here needs the same change in each row.
constexpr UINT kButtons[] = {IDOK, IDCANCEL, IDC_HEAD_BASE_MOVE, IDC_HEAD_GAP_DOWN_GAP_REF, IDC_HEAD_GAP_0_REF};
constexpr int kColumns = sizeof kButtons / sizeof kButtons[0];

// Rows in the order of HeadGapEvent.
constexpr ButtonCell kStates[static_cast<int>(HeadGapEvent::Count)][kColumns] = {
    // OK    Cancel Move                          Down - Gap Ref          1590
    {kOff, kOn, kOn, kOff, kOff},                                // Opening
    {kKeep, kKeep, kKeep, kKeep, kKeep},                         // GapSetEntered
    {kKeep, kKeep, OnIfElseOff(kBasePosChanged), kKeep, kKeep},  // BasePosEntered
    {kKeep, kKeep, kKeep, kKeep, kKeep},                         // ThicknessEntered
    {kOff, kOn, OffIf(kHeadUpOk), OnIf(kCarriageMoveOk), kKeep}, // CarriageMoved
    {kKeep, kKeep, kKeep, kKeep, kKeep},                         // RefDone
    {kKeep, kKeep, kKeep, kKeep, kKeep},                         // GapSetDone
    {kKeep, kKeep, kKeep, kKeep, kKeep},                         // MoveGapDone
    {kKeep, kKeep, kKeep, kKeep, kKeep},                         // ThicknessSetDone
    {kOn, kOn, kKeep, kOff, kKeep},                              // RefSearchDone
};

// A close box, which acts as Cancel while Cancel is enabled.
const DialogTemplateRegistrar kRegisterHeadGap0Ref(
    HeadGapScreenTemplate({.id = IDD_HEAD_GAP_0_REF_DLG,
                           .captionText = g_strHeadGapSet,
                           .style = kConsoleFrame | WS_SYSMENU,
                           .swallowEnterEscape = true},
                          {
                              {GROUPBOX(g_strHeadGap, 1404, 153, 5, 160, 174)},
                              HeadGapValueRow(g_strHeadGap0Ref, 1457, IDC_HEAD_GAP_0_REF, 1838, 16),
                              HeadGapValueRow(g_strHeadGapRef, 1456, IDC_HEAD_GAP_REF, 1836, 40),
                              {PUSHBUTTON(g_strDownGapRef, IDC_HEAD_GAP_DOWN_GAP_REF, 161, 66, 148, 36)},
                          }));

} // namespace

// The table goes to the base class as one flat run of cells, 10 events by 5 buttons, so 50. The
// base class keeps spans, not copies, which works because both arrays have static storage.
CHeadGap0RefDlg::CHeadGap0RefDlg(CWnd*)
    : CHeadGapBaseDlg(IDD_HEAD_GAP_0_REF_DLG, kButtons,
                      std::span<const ButtonCell>(&kStates[0][0], sizeof kStates / sizeof kStates[0][0]))
{
}

const MessageMap* CHeadGap0RefDlg::GetMessageMap() const
{
    static const MessageMap map = CHeadGapBaseDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CHeadGap0RefDlg::OnBnClickedGapRef>(IDC_HEAD_GAP_REF),
        ON_CONTROLLER_CLICKED<&CHeadGap0RefDlg::OnBnClickedDownGapRef>(IDC_HEAD_GAP_DOWN_GAP_REF),
        // OK writes the references; Cancel stays the way out.
        ON_CONTROLLER_CLICKED<&CHeadGap0RefDlg::OnOK>(IDOK),
    });
    return &map;
}

void CHeadGap0RefDlg::ShowValues()
{
    CHeadGapBaseDlg::ShowValues();
    SetDlgItemText(IDC_HEAD_GAP_0_REF, GapText(m_nGap0Ref));
    SetDlgItemText(IDC_HEAD_GAP_REF, GapText(m_nGapRef));
}

// The reply member is read after the wait dialog has returned IDOK, when it holds the result for
// the m_nGapRef handed in.
void CHeadGap0RefDlg::ReadZeroReference()
{
    CHeadGap0RefReadWaitDlg dlg;
    dlg.m_nGapRef = m_nGapRef;
    if (dlg.DoModal() == IDOK)
        m_nGap0Ref = Link().GetCalibrationTabReplies().m_nHeadGap0RefResult;
}

void CHeadGap0RefDlg::OnBnClickedGapRef()
{
    const ModelLimits& limits = Host().Limits();
    const INT_PTR nResult = EnterHeadGapLength(g_strHeadGapReference_2[g_nLanguage], &m_nGapRef, limits.m_nGapRangeMin,
                                               limits.m_nGapRangeMax, GetDlgItem(IDC_HEAD_GAP_REF), HeldLength::Tenths);
    // Shown before the read, so that the new reference already stands on its button while the wait
    // dialog is up; the second call adds the zero reference.
    ShowValues();
    if (nResult == IDOK)
        ReadZeroReference();
    ShowValues();
}

void CHeadGap0RefDlg::OnBnClickedDownGapRef()
{
    CHeadGapRefWaitDlg dlg;
    dlg.m_nRefMode = kZeroRefScreenMode;
    if (dlg.DoModal() != IDOK)
        return;
    // Besides turning OK and Cancel on, this row turns the search button off, so another search
    // needs another successful carriage move.
    ApplyStates(HeadGapEvent::RefSearchDone);
    ReadZeroReference();
    ShowValues();
}

void CHeadGap0RefDlg::OnOK()
{
    // Both buttons go off for the write, so that neither can be pressed while it runs.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    // Starting from the stored values keeps the gap set as it is; the two references are then
    // replaced by the screen's.
    HeadGapValues v = StoredValues();
    v.m_nGapRef = m_nGapRef;
    v.m_nGap0Ref = m_nGap0Ref;
    if (Protocol().WriteBlock(BuildHeadGapZeroRefSet(v)) != TRANSACTION_REPLIED) {
        // Not stored: the opener keeps its values.
        EndDialog(IDCANCEL);
        return;
    }
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    EndHeadGap(true, v);
}
