#pragma once
// CImageViewDlg: the print tab's modeless preview window, four framed panes in a 2 x 2 grid.
// Each pane shows the preview picture of its job file (the file's path with ".bmp" in place of
// its last four characters) fitted into 370 x 235 pixels, when its show flag is 1. The owner
// writes the captions, paths and flags directly; the panes are read from disk at every paint.

#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/static_ctrl.h"

constexpr UINT IDD_IMAGE_VIEW_DLG = 194;
constexpr int kImageViewPanes = 4;
// The group boxes of the panes, top left, top right, bottom left, bottom right.
constexpr UINT IDC_IMAGE_VIEW_PANE0 = 1189;
constexpr UINT IDC_IMAGE_VIEW_PANE1 = 1194;
constexpr UINT IDC_IMAGE_VIEW_PANE2 = 1195;
constexpr UINT IDC_IMAGE_VIEW_PANE3 = 1198;
constexpr int kImageViewBoxWidth = 370;
constexpr int kImageViewBoxHeight = 235;

class CImageViewDlg : public CDialog {
public:
    explicit CImageViewDlg(CWnd* pParent = nullptr);
    ~CImageViewDlg() override;
    CImageViewDlg(const CImageViewDlg&) = delete;
    CImageViewDlg& operator=(const CImageViewDlg&) = delete;

    // The size of the preview file fitted into the pane's box; unchanged when it cannot be read.
    static void FitImageSize(const CString& strFile, int& cx, int& cy);

    CButton m_grpPane[kImageViewPanes];
    CString m_strPaneCaption[kImageViewPanes]; // by data exchange
    BYTE m_bPaneShow[kImageViewPanes] = {};    // 1 shows the pane's preview
    CStatic m_picPane[kImageViewPanes];
    CString m_strPanePath[kImageViewPanes]; // the pane's job file

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    // The picture each pane shows, released when it is replaced.
    HBITMAP m_hPaneBitmap[kImageViewPanes] = {};
};
