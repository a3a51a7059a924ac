/*
 * Shows the global feed compensation table as lines of text in a list box. OnInitDialog decodes
 * g_abyFeedCompTable once, after the base class has attached the list, so a table changed later
 * appears only when the dialog is opened again.
 */
#include "screens/calibration/feed_compen_value_view_dlg.h"

#include "platform/byte_order.h"
#include "platform/data_exchange.h"
#include "screens/host/program_settings.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterFeedCompenValueView({
    .id = IDD_FEED_COMPEN_VALUE_VIEW_DLG,
    .caption = "Feed Compensation Value",
    .captionText = kKeptCaption,
    .cx = 170,
    .cy = 236,
    .swallowEnterEscape = true,
    .controls = {
        CONTROL("", IDC_FEED_COMPEN_VIEW_LIST, ControlClass::ListBox, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 10, 8, 150,
                190),
        DEFPUSHBUTTON(g_strOk, IDOK, 14, 206, 66, 22),
        PUSHBUTTON(g_strCancel, IDCANCEL, 90, 206, 66, 22),
    },
});

// Two bytes make one entry.
constexpr int kEntries = kFeedCompTableSize / 2;

} // namespace

CFeedCompenValueViewDlg::CFeedCompenValueViewDlg(CWnd* pParent) : CDialog(IDD_FEED_COMPEN_VALUE_VIEW_DLG, pParent)
{
}

void CFeedCompenValueViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FEED_COMPEN_VIEW_LIST, m_listValue);
}

BOOL CFeedCompenValueViewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strLine;
    for (int i = 0; i < kEntries; ++i) {
        // Numbers count from 1 while the byte offset is 2 * i, so entry 3 comes from bytes 4 and
        // 5. The cast makes FF FF show as -1, not 65535.
        strLine.Format("%d,    %d", i + 1, static_cast<short>(LoadLE16(g_abyFeedCompTable + 2 * i)));
        m_listValue.InsertString(i, strLine);
    }
    return TRUE;
}
