/*
 * Shows a text keyboard whose character keys, template controls and click handlers all come from
 * the one table kKeyPadAllKeys. Mapped physical keys are passed on as presses of the same buttons,
 * so typing and clicking share one path. The handlers change m_szKeyBuf, copy it to m_strInput and
 * push that into the read-only field; the buffer with m_nKeyCount leads and the other two follow.
 * m_bShift picks which of a key's two characters is shown and added.
 */
#include "screens/input/keypad_all_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"
#include "screens/input/keypad_keys.h"

#include <cstring>

namespace {

constexpr int IDC_INPUT_LABEL = 1482;
constexpr int IDC_INPUT_FIELD = 1121;
constexpr int kMaxChars = 64;

DialogTemplate KeyPadAllDlgTemplate()
{
    DialogTemplate tpl{.id = IDD_KEYPAD_ALL_DLG,
                       .caption = "Keypad",
                       .captionText = kDynamicCaption,
                       .cx = 346,
                       .cy = 177,
                       .controls = {
                           // Wide enough for the caption to show whole, the field after it.
                           LTEXT(g_strInputString, IDC_INPUT_LABEL, 8, 8, 47, 8),
                           EDITTEXT(IDC_INPUT_FIELD, 57, 6, 282, 14, ES_AUTOHSCROLL | ES_READONLY),
                           CONTROL("", IDC_STATIC, ControlClass::Static, SS_ETCHEDHORZ, 2, 26, 343, 1),
                       }};
    for (const KeyPadAllKey& k : kKeyPadAllKeys) {
        const char szCaption[] = {k.chShiftOff, 0};
        // The dialog shows each key with or without shift.
        tpl.controls.push_back(PUSHBUTTON(szCaption, k.nID, k.x, k.y, k.cx, kKeyHeight).Dynamic());
        // Backspace goes in right after '=', the last character key of the top row, so the control
        // order follows the rows on screen.
        if (k.nID == 1083)
            tpl.controls.push_back(PUSHBUTTON("<-", IDC_KEY_BACKSPACE, 305, 35, 34, kKeyHeight).Kept());
    }
    tpl.controls.push_back(PUSHBUTTON("Shift", IDC_KEY_SHIFT_LEFT, 5, 102, 43, kKeyHeight).Kept());
    tpl.controls.push_back(PUSHBUTTON("Shift", IDC_KEY_SHIFT_RIGHT, 281, 102, 58, kKeyHeight).Kept());
    tpl.controls.push_back(PUSHBUTTON("Space", IDC_KEY_SPACE, 51, 125, 227, kKeyHeight).Kept());
    tpl.controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 107, 155, 50, 14));
    tpl.controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 177, 155, 50, 14));
    return tpl;
}
const DialogTemplateRegistrar kRegisterKeyPadAllDlg(KeyPadAllDlgTemplate());

} // namespace

CKeyPadAllDlg::CKeyPadAllDlg(CWnd* pParent) : CDialog(IDD_KEYPAD_ALL_DLG, pParent)
{
}

// Expands to one map entry per table row, each with its own OnBnClickedKey instance, so a
// character key added to the table needs no entry here.
template <std::size_t... I>
MessageMap CKeyPadAllDlg::BuildMessageMap(const MessageMap* pBase, std::index_sequence<I...>)
{
    return MessageMap(
        pBase, {
                   ON_BN_CLICKED<&CKeyPadAllDlg::OnBnClickedKey<kKeyPadAllKeys[I].nID>>(kKeyPadAllKeys[I].nID)...,
                   ON_BN_CLICKED<&CKeyPadAllDlg::OnBnClickedSpace>(IDC_KEY_SPACE),
                   ON_BN_CLICKED<&CKeyPadAllDlg::OnBnClickedShift>(IDC_KEY_SHIFT_LEFT),
                   ON_BN_CLICKED<&CKeyPadAllDlg::OnBnClickedShift>(IDC_KEY_SHIFT_RIGHT),
                   ON_BN_CLICKED<&CKeyPadAllDlg::OnBnClickedBackspace>(IDC_KEY_BACKSPACE),
               });
}

const MessageMap* CKeyPadAllDlg::GetMessageMap() const
{
    static const MessageMap map
        = BuildMessageMap(CDialog::GetMessageMap(), std::make_index_sequence<kKeyPadAllKeyCount>{});
    return &map;
}

void CKeyPadAllDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INPUT_FIELD, m_strInput);
    DDX_Control(pDX, IDC_INPUT_FIELD, m_edtInput);
}

BOOL CKeyPadAllDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        bool bConsumed = false;
        if (const UINT nID = KeyPadAllButtonOf(static_cast<UINT>(pMsg->wParam), &bConsumed)) {
            PressPadButton(*this, nID);
            // A consumed key must stop here: Enter, for one, has already pressed OK and would
            // otherwise reach the dialog's own handling too.
            if (bConsumed)
                return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKeyPadAllDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    m_nKeyCount = 0;
    std::memset(m_szKeyBuf, 0, sizeof m_szKeyBuf);
    m_bShift = 0;
    UpdateKeyCaptions();
    // Disabled keys stay visible but cannot be clicked, and KeyPadAllButtonOf maps no physical key
    // to them either.
    for (const KeyPadAllKey& k : kKeyPadAllKeys)
        if (!k.bEnabled)
            GetDlgItem(static_cast<int>(k.nID))->EnableWindow(FALSE);
    UpdateData(FALSE);
    // Returning TRUE lets the dialog set the initial focus after this method, so the entry is
    // refreshed once more a moment later, from OnTimer.
    SetTimer(TIMER_ENTRY_FOCUS, 101);
    return TRUE;
}

void CKeyPadAllDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_ENTRY_FOCUS) {
        // Windows timers repeat until killed; this makes it fire once.
        KillTimer(TIMER_ENTRY_FOCUS);
        RefreshEntry();
    }
    CDialog::OnTimer(nIDEvent);
}

void CKeyPadAllDlg::OnBnClickedSpace()
{
    AppendKey(' ');
}

void CKeyPadAllDlg::OnBnClickedShift()
{
    // Shift latches until pressed again; typing does not release it.
    m_bShift = m_bShift ? 0 : 1;
    UpdateKeyCaptions();
}

void CKeyPadAllDlg::OnBnClickedBackspace()
{
    if (m_nKeyCount > 0)
        m_szKeyBuf[--m_nKeyCount] = 0;
    m_strInput = m_szKeyBuf;
    UpdateData(FALSE);
    RefreshEntry();
}

void CKeyPadAllDlg::AppendKey(char ch)
{
    // Characters past the limit are dropped. The buffer was zeroed and is longer than kMaxChars,
    // so the text stays terminated; m_nKeyCount is a signed char, so the limit must not go above
    // 127.
    if (m_nKeyCount < kMaxChars)
        m_szKeyBuf[m_nKeyCount++] = ch;
    m_strInput = m_szKeyBuf;
    UpdateData(FALSE);
    RefreshEntry();
}

void CKeyPadAllDlg::RefreshEntry()
{
    // Reads the field back into m_strInput, so a caller that has just changed m_strInput must run
    // UpdateData(FALSE) first or lose the change.
    UpdateData(TRUE);
    RefreshEntryField(m_edtInput, m_strInput);
}

void CKeyPadAllDlg::UpdateKeyCaptions()
{
    for (const KeyPadAllKey& k : kKeyPadAllKeys) {
        const char szCaption[] = {m_bShift ? k.chShiftOn : k.chShiftOff, 0};
        SetDlgItemText(static_cast<int>(k.nID), szCaption);
    }
    RefreshEntry();
}
