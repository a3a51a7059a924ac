#pragma once
// CControlTab: the control page of the main dialog, the panel from which the operator starts
// the machine actions, the setup dialogs, the language choice and the exit. Each button runs
// its dialog and ignores the result; the page refuses nothing itself. It holds the applied
// settings and motion flags of ControlTabValues and the done values of the machine actions
// (ControlTabReplies).

#include "link/machine_status.h"
#include "platform/tool_tip.h"
#include "screens/host/control_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_CONTROL_TAB = 165;

// The hold-to-run transport motions; nothing in the console posts them.
constexpr UINT WM_CONTROL_JOG_REVERSE_START = WM_USER + 0x1E;
constexpr UINT WM_CONTROL_JOG_REVERSE_STOP = WM_USER + 0x1F;
constexpr UINT WM_CONTROL_JOG_FORWARD_START = WM_USER + 0x20;
constexpr UINT WM_CONTROL_JOG_FORWARD_STOP = WM_USER + 0x21;

constexpr UINT IDC_CONTROL_LANGUAGE = 1003;
constexpr UINT IDC_CONTROL_CLEANING = 1004;
constexpr UINT IDC_CONTROL_EXIT = 1005;
constexpr UINT IDC_CONTROL_WIPING = 1006;
constexpr UINT IDC_CONTROL_BELT_CLEANING = 1007;
constexpr UINT IDC_CONTROL_ROLLER = 1008;
constexpr UINT IDC_CONTROL_SPIRAL = 1009;
constexpr UINT IDC_CONTROL_MANUAL_FEED = 1010;
constexpr UINT IDC_CONTROL_CLEAN_GAP_SET = 1011;
constexpr UINT IDC_CONTROL_HEAD_INFORMATION = 1012;
constexpr UINT IDC_CONTROL_BELT_HOME = 1017;
constexpr UINT IDC_CONTROL_CARRIAGE_RELEASE = 1026;
constexpr UINT IDC_CONTROL_CALIB_TABLE = 1068;
constexpr UINT IDC_CONTROL_GAP_SET = 1071;
constexpr UINT IDC_CONTROL_FACTORY_SET = 1136;
constexpr UINT IDC_CONTROL_SYSTEM_SET = 1137;
constexpr UINT IDC_CONTROL_UV_MODE = 1157; // shows the UV mode, greyed
constexpr UINT IDC_CONTROL_C_SPEED = 1153;
constexpr UINT IDC_CONTROL_LEFT_MARGIN = 1167;
constexpr UINT IDC_CONTROL_HEAD_UP_DOWN = 1291;
// The calibration prints, by the ids of the calibration user page's buttons they run.
constexpr UINT IDC_CONTROL_PRIME = 1292;
constexpr UINT IDC_CONTROL_FEED = 1293;
constexpr UINT IDC_CONTROL_HORIZONTAL = 1294;
constexpr UINT IDC_CONTROL_BIDIRECTIONAL = 1295;
constexpr UINT IDC_CONTROL_BIDIR_INTERLEAVE = 1296;
constexpr UINT IDC_CONTROL_HORI_INTERLEAVE = 1297;

class CControlTab : public CScreenPage, public ControlTabValues, public ControlTabReplies {
public:
    explicit CControlTab(CWnd* pParent = nullptr);

    // Buttons 1153 and 1167: the calibration print frequency and left margin.
    void UpdateSpeedMarginText();

    void OnLanguageChanged() override { UpdateSpeedMarginText(); }
    void OnTabActivated() override { UpdateSpeedMarginText(); }

    CToolTipCtrl m_toolTip;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Every button of the page, by the table of what each runs.
    void OnBnClickedButton(UINT nID);
    // The calibration prints and Feed: the calibration user page's handlers, which check
    // the machine themselves.
    void OnBnClickedAlignPrint(UINT nID);

    LRESULT OnJogReverseStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnJogReverseStop(WPARAM wParam, LPARAM lParam);
    LRESULT OnJogForwardStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnJogForwardStop(WPARAM wParam, LPARAM lParam);

private:
    // A motion write, or the message posted again while a transaction is pending.
    void Jog(UINT message, BYTE byDirection);
};
