#pragma once
// CManualFeedDlg: a feed distance typed in micrometres, millimetres or metres, and Feed Move,
// which runs the feed move with the distance in micrometres. The dialog stays open after a
// move, so the operator can feed again; OK and Cancel only close it.

#include "platform/dialog.h"

constexpr UINT IDD_MANUAL_FEED_DLG = 384;
constexpr UINT IDC_MANUAL_FEED_VALUE = 1010;
constexpr UINT IDC_MANUAL_FEED_MOVE = 1584;
constexpr UINT IDC_MANUAL_FEED_UNIT = 1846;

class CManualFeedDlg : public CDialog {
public:
    explicit CManualFeedDlg(CWnd* pParent = nullptr);

    int m_nFeedValue = 0; // in the current unit
    int m_nFeedMin = 0;
    int m_nFeedMax = 0;
    int m_nFeedUnit = 0; // 0 micrometres, 1 millimetres, 2 metres

    // The distance in micrometres that Feed Move sends.
    int FeedDistanceMicrometres() const;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void UpdateFeedDisplay();
    void OnBnClickedFeedDistance();
    void OnBnClickedFeedMove();
    void OnBnClickedUnit();
};
