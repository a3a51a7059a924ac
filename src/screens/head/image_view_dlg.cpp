/*
 * Draws four job previews by handing bitmaps to static controls. Data exchange binds the frames,
 * captions and picture controls; each paint then turns a pane's job path into its preview path,
 * works out the fitted size, loads the file and swaps the new bitmap in. The dialog owns the
 * handles it loads and keeps them in m_hPaneBitmap until they are replaced, the window is
 * destroyed or the object goes.
 */
#include "screens/head/image_view_dlg.h"

#include "platform/bitmap.h"
#include "platform/data_exchange.h"
#include "platform/paint_dc.h"
#include "screens/head/preview_picture.h"

namespace {

constexpr UINT kPaneGroups[kImageViewPanes]
    = {IDC_IMAGE_VIEW_PANE0, IDC_IMAGE_VIEW_PANE1, IDC_IMAGE_VIEW_PANE2, IDC_IMAGE_VIEW_PANE3};
constexpr UINT kPanePictures[kImageViewPanes] = {1190, 1196, 1197, 1199};

// A pane: its frame and, at its top left, the picture box of 370 x 235 pixels.
constexpr short kPaneWidth = 262;
constexpr short kPaneHeight = 136;
constexpr short kPaneGap = 6;

DialogControl PaneGroup(int k, const char* pszText)
{
    // k % 2 is the column and k / 2 the row: pane 3 lands at x = 6 + 268 = 274 and y = 2 + 142 =
    // 144.
    return GROUPBOX(pszText, kPaneGroups[k], static_cast<short>(kPaneGap + (k % 2) * (kPaneWidth + kPaneGap)),
                    static_cast<short>(2 + (k / 2) * (kPaneHeight + kPaneGap)), kPaneWidth, kPaneHeight)
        .Dynamic();
}

DialogControl PanePicture(int k)
{
    return CONTROL("", kPanePictures[k], ControlClass::Static, SS_BITMAP,
                   static_cast<short>(kPaneGap + 6 + (k % 2) * (kPaneWidth + kPaneGap)),
                   static_cast<short>(14 + (k / 2) * (kPaneHeight + kPaneGap)), 250, 118);
}

const DialogTemplateRegistrar kRegisterImageView({
    .id = IDD_IMAGE_VIEW_DLG,
    .caption = "Image View",
    .captionText = kKeptCaption,
    .cx = 2 * kPaneWidth + 3 * kPaneGap,
    .cy = 2 * kPaneHeight + 2 * kPaneGap + 2,
    .pointSize = 8,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {
        PaneGroup(0, "Color 1"),
        PanePicture(0),
        PaneGroup(1, "White"),
        PanePicture(1),
        PaneGroup(2, "Color 2"),
        PanePicture(2),
        PaneGroup(3, "Color 3"),
        PanePicture(3),
    },
});

} // namespace

CImageViewDlg::CImageViewDlg(CWnd* pParent) : CDialog(IDD_IMAGE_VIEW_DLG, pParent)
{
}

CImageViewDlg::~CImageViewDlg()
{
    for (HBITMAP& h : m_hPaneBitmap) {
        DeleteObject(h);
        h = nullptr;
    }
}

void CImageViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < kImageViewPanes; ++k) {
        DDX_Control(pDX, static_cast<int>(kPaneGroups[k]), m_grpPane[k]);
        DDX_Text(pDX, static_cast<int>(kPaneGroups[k]), m_strPaneCaption[k]);
        DDX_Control(pDX, static_cast<int>(kPanePictures[k]), m_picPane[k]);
    }
}

void CImageViewDlg::FitImageSize(const CString& strFile, int& cx, int& cy)
{
    FitImageFileToBox(strFile, kImageViewBoxWidth, kImageViewBoxHeight, cx, cy);
}

void CImageViewDlg::OnPaint()
{
    // Constructing the paint DC validates the window; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    // The size found for one pane stays for the next when that one's file cannot be read.
    int sizeX = kImageViewBoxWidth;
    int sizeY = kImageViewBoxHeight;
    for (int k = 0; k < kImageViewPanes; ++k) {
        const CString strFile = PreviewPathOf(m_strPanePath[k]);
        FitImageSize(strFile, sizeX, sizeY);
        HBITMAP hBitmap = nullptr;
        if (m_bPaneShow[k] == 1)
            hBitmap = static_cast<HBITMAP>(LoadImage(nullptr, strFile, IMAGE_BITMAP, sizeX, sizeY, LR_LOADFROMFILE));
        // The control gets the new bitmap before the old one is deleted, so it does not refer to a
        // dead handle. A null handle, from a flag other than 1 or a failed load, empties the pane.
        m_picPane[k].SetBitmap(hBitmap);
        DeleteObject(m_hPaneBitmap[k]);
        m_hPaneBitmap[k] = hBitmap;
    }
}

void CImageViewDlg::OnDestroy()
{
    // The controls let go of the bitmaps while their windows still exist; the handles are then
    // deleted and set to null, so the destructor does not delete them again.
    for (CStatic& pic : m_picPane)
        if (pic.GetSafeHwnd())
            pic.SetBitmap(nullptr);
    CDialog::OnDestroy();
    for (HBITMAP& h : m_hPaneBitmap) {
        DeleteObject(h);
        h = nullptr;
    }
}
