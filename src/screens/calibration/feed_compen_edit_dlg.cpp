/*
 * Lets the user edit the feed compensation table on a private copy. The registered opener decodes
 * the byte table into shorts, runs the dialog and encodes the copy back only after OK. Inside the
 * dialog, a click notification goes through TakeClick, which records the row and cell; a
 * double-click then lays a hidden edit control over that cell and opens the key pad. The accepted
 * number goes into m_nFeedCompTable, while the list itself only holds text for display.
 */
#include "screens/calibration/feed_compen_edit_dlg.h"

#include "platform/byte_order.h"
#include "platform/data_exchange.h"
#include "platform/messages.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

#include <algorithm>

namespace {

const DialogTemplateRegistrar kRegisterFeedCompenEdit({
    .id = IDD_FEED_COMPEN_EDIT_DLG,
    .caption = "Feed Compensation Value",
    .captionText = kKeptCaption,
    .cx = 180,
    .cy = 206,
    .swallowEnterEscape = true,
    .controls = {
        CONTROL("", IDC_FEED_COMPEN_LIST, ControlClass::ListView, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                10, 8, 160, 162),
        EDITTEXT(IDC_FEED_COMPEN_EDIT, 10, 8, 40, 12, ES_CENTER | ES_READONLY).Not(WS_VISIBLE).Dynamic(),
        DEFPUSHBUTTON(g_strOk, IDOK, 20, 178, 60, 22),
        PUSHBUTTON(g_strCancel, IDCANCEL, 100, 178, 60, 22),
    },
});

constexpr int kValueColumn = 1;
constexpr int kRowHeightPixels = 30;
constexpr int kValueMin = -10000;
constexpr int kValueMax = 10000;
// Odd and even refer to the zero-based row index, so entry 1 is white and entry 2 is grey.
constexpr COLORREF kOddRowColour = RGB(230, 230, 230);
constexpr COLORREF kEvenRowColour = RGB(255, 255, 255);

// Registered under kFeedCompenEditOpener, so a caller can run the editor through that key. The
// caller's table is untouched unless the result is IDOK, and the result is passed on.
const ScreenOpenerRegistrar kRegisterFeedCompenEditOpener(kFeedCompenEditOpener,
                                                          [](BYTE (&abyTable)[kFeedCompTableBytes]) {
                                                              CFeedCompenEditDlg dlg;
                                                              dlg.FillFrom(abyTable);
                                                              const INT_PTR nResult = dlg.DoModal();
                                                              if (nResult == IDOK)
                                                                  dlg.WriteTo(abyTable);
                                                              return nResult;
                                                          });
} // namespace

CFeedCompenEditDlg::CFeedCompenEditDlg(CWnd* pParent) : CDialog(IDD_FEED_COMPEN_EDIT_DLG, pParent)
{
}

void CFeedCompenEditDlg::FillFrom(const BYTE* pbyTable)
{
    // Goes over all 256 entries, not just the 177 shown, so that WriteTo can return the hidden
    // ones as they came. The cast restores the sign: the bytes 18 FC load as 0xFC18, or 64536, and
    // become -1000.
    for (int i = 0; i < kFeedCompenEntries; ++i)
        m_nFeedCompTable[i] = static_cast<short>(LoadLE16(pbyTable + 2 * i));
}

void CFeedCompenEditDlg::WriteTo(BYTE* pbyTable) const
{
    // The cast to WORD keeps the bit pattern of a negative value: -1000 becomes 0xFC18 and is
    // stored as 18 FC.
    for (int i = 0; i < kFeedCompenEntries; ++i)
        StoreLE16(pbyTable + 2 * i, static_cast<WORD>(m_nFeedCompTable[i]));
}

const MessageMap* CFeedCompenEditDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_NOTIFY<&CFeedCompenEditDlg::OnNMClickList>(NM_CLICK, IDC_FEED_COMPEN_LIST),
        ON_NOTIFY<&CFeedCompenEditDlg::OnNMDblclkList>(NM_DBLCLK, IDC_FEED_COMPEN_LIST),
        ON_NOTIFY<&CFeedCompenEditDlg::OnNMCustomdrawList>(NM_CUSTOMDRAW, IDC_FEED_COMPEN_LIST),
    });
    return &map;
}

void CFeedCompenEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FEED_COMPEN_LIST, m_listValue);
}

BOOL CFeedCompenEditDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_listValue, so it has to come before the
    // first use of the list.
    CDialog::OnInitDialog();
    m_listValue.InsertColumn(0, "Number", LVCFMT_CENTER, 130);
    m_listValue.InsertColumn(1, "Value [um]", LVCFMT_CENTER, 183);
    LVCOLUMN column;
    // With only LVCF_FMT in the mask, the other fields of the structure are ignored and may stay
    // unset. The format is set again because a list view can treat an inserted leftmost column as
    // left-aligned.
    column.mask = LVCF_FMT;
    column.fmt = LVCFMT_CENTER;
    m_listValue.SetColumn(0, &column);
    m_listValue.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A small image of the row's height makes the rows that high.
    m_imgRowHeight.Create(1, kRowHeightPixels, ILC_COLORDDB, 1, 0);
    m_listValue.SetImageList(&m_imgRowHeight, LVSIL_SMALL);

    CString str;
    // Row n holds table entry n and is numbered n + 1; the click code relies on row and entry
    // index being the same.
    for (int nRow = 0; nRow < kFeedCompenShownRows; ++nRow) {
        str.Format("%d", nRow + 1);
        m_listValue.InsertItem(nRow, str);
        str.Format("%d", m_nFeedCompTable[nRow]);
        m_listValue.SetItemText(nRow, kValueColumn, str);
    }
    GetDlgItem(IDC_FEED_COMPEN_EDIT)->ShowWindow(SW_HIDE);
    m_nSelRow = -1;
    return TRUE;
}

void CFeedCompenEditDlg::OnNMCustomdrawList(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Row colours take two stages: the answer to the control's first paint notice asks for a
    // notice per row, and without it the branch below would not be reached.
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        pDraw->clrText = RGB(0, 0, 0);
        pDraw->clrTextBk = pDraw->nmcd.dwItemSpec % 2 == 1 ? kOddRowColour : kEvenRowColour;
    }
}

void CFeedCompenEditDlg::TakeClick(const NMITEMACTIVATE& click)
{
    // The position belongs to the message being handled, in screen coordinates, so later mouse
    // movement does not matter. The GET_X and GET_Y macros keep the sign, which is needed for
    // monitors left of or above the primary one.
    const DWORD dwPos = GetMessagePos();
    POINT pt{GET_X_LPARAM(static_cast<LPARAM>(dwPos)), GET_Y_LPARAM(static_cast<LPARAM>(dwPos))};
    m_listValue.ScreenToClient(&pt);
    const int nTop = m_listValue.GetTopIndex();
    // A page can hold more rows than are left in the list, so the end is capped at the item count.
    const int nEnd = std::min(nTop + m_listValue.GetCountPerPage(), m_listValue.GetItemCount());
    for (int nRow = nTop; nRow < nEnd; ++nRow) {
        CRect rc;
        if (m_listValue.GetItemRect(nRow, &rc, LVIR_BOUNDS) && rc.PtInRect(pt)) {
            m_listValue.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_nSelRow = nRow;
            break;
        }
    }
    m_nClickItem = click.iItem;
    m_nClickSubItem = click.iSubItem;
}

void CFeedCompenEditDlg::OnNMClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    TakeClick(*reinterpret_cast<NMITEMACTIVATE*>(pNMHDR));
    *pResult = 0;
}

void CFeedCompenEditDlg::OnNMDblclkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    TakeClick(*reinterpret_cast<NMITEMACTIVATE*>(pNMHDR));
    // Only a value cell of a row found under the cursor is edited.
    if (m_nClickItem < 0 || m_nClickSubItem != kValueColumn || m_nSelRow < 0 || m_nSelRow >= kFeedCompenShownRows)
        return;
    CWnd* pEdit = GetDlgItem(IDC_FEED_COMPEN_EDIT);
    CRect rcCell;
    // The cell's rectangle is in the list's client coordinates, but the edit control is a child of
    // the dialog, so it is converted by way of the screen.
    m_listValue.GetSubItemRect(m_nClickItem, m_nClickSubItem, LVIR_BOUNDS, rcCell);
    m_listValue.ClientToScreen(&rcCell);
    ScreenToClient(&rcCell);
    pEdit->MoveWindow(&rcCell);
    pEdit->SetWindowText(m_listValue.GetItemText(m_nClickItem, m_nClickSubItem));
    pEdit->ShowWindow(SW_SHOW);
    pEdit->SetFocus();

    // The key pad works on an int copy; the entry changes only on IDOK, and the limits of -10000
    // to 10000 fit a short, so the cast back loses nothing.
    int nValue = m_nFeedCompTable[m_nSelRow];
    if (Host().KeyPadInput("Feed Compensation Value", &nValue, kValueMin, kValueMax, pEdit, "", 0) == IDOK)
        m_nFeedCompTable[m_nSelRow] = static_cast<short>(nValue);

    m_listValue.SetFocus();
    CString strText;
    pEdit->GetWindowText(strText);
    m_listValue.SetItemText(m_nClickItem, m_nClickSubItem, strText);
    pEdit->ShowWindow(SW_HIDE);
}
