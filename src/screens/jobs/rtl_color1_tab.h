#pragma once
// CRtlColor1Tab: the RTL job page inside the print tab. The operator opens an RTL file on it
// and sees its size, resolution, interleave and preview, and sets the carriage print
// frequency, the feed speed, the direction, Double Strike and the two mirror options. Each
// page reads its file through one of the print tab's job readers (the band engines'), so the
// job tab and the test print tab load and check their jobs' files through the pages too. The
// print tab's second page never gets a window: only its reader and path are used.

#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/static_ctrl.h"
#include "print/engine/rip_file.h"
#include "screens/jobs/job_thumbnail.h"

constexpr UINT IDD_RTL_COLOR1_TAB = 148;

constexpr UINT IDC_RTL_FILE_PATH = 1187;
constexpr UINT IDC_RTL_OPEN = 1147;
constexpr UINT IDC_RTL_WIDTH = 1148;
constexpr UINT IDC_RTL_HEIGHT = 1149;
constexpr UINT IDC_RTL_QUALITY = 1151;
constexpr UINT IDC_RTL_INTERLEAVE = 1152;
constexpr UINT IDC_RTL_C_SPEED = 1153;
constexpr UINT IDC_RTL_F_SPEED = 1154;
constexpr UINT IDC_RTL_DIRECTION = 1155;
constexpr UINT IDC_RTL_DOUBLE_STRIKE = 1156;
constexpr UINT IDC_RTL_IMAGE = 1163;
constexpr UINT IDC_RTL_HORI_MIRROR = 1018;
constexpr UINT IDC_RTL_VERT_MIRROR = 1019;

// The preview's box on the page, in pixels.
constexpr int kRtlPreviewWidth = 224;
constexpr int kRtlPreviewHeight = 150;

class CPrintTab;

class CRtlColor1Tab : public CDialog {
public:
    CRtlColor1Tab(CPrintTab& printTab, CRipFile& ripFile);
    ~CRtlColor1Tab() override;
    CRtlColor1Tab(const CRtlColor1Tab&) = delete;
    CRtlColor1Tab& operator=(const CRtlColor1Tab&) = delete;

    // The file at m_strFilePath checked (on the first page, when the print tab's "RTL Error
    // Check" is ticked) and its header read: 0, or -1 after the failure's message, with the
    // page cleared.
    int CheckAndLoadFile();
    // Reads the header of m_strFilePath into the reader and builds the information texts: 0,
    // or -1 after its message. The reader and the print tab take the file's direction, Double
    // Strike (off) and interleave, unless bKeepOptions keeps the operator's choices.
    int LoadRtlHeaderInfo(int bKeepOptions);
    // Forgets the file on the page; shows the frequency, the speed and the direction.
    void RefreshTexts();
    // A page built again while its file prints: the file, its information in the current
    // language, the reader's options and the controls of the print state (2 or 3).
    void ShowPrintedFile(int nState);
    // The whole file read once, header to end marker: 0 sound, -1 not valid, -2 cancelled.
    int CheckRtlFile();
    // Which of the page's controls may be used: 1 idle, 2 printing, 3 paused, 4 stopped, 0
    // as printing; any other value changes nothing.
    void SetPrintState(int nState);
    // Buttons 1153 and 1154: the carriage print frequency and the feed speed.
    void UpdatePrintFreqSpeedTexts();

    void ShowFileName();
    void ShowPreview(bool bShow);

    CString m_strFilePath;
    CEdit m_editFilePath;
    CString m_strWidth;
    CString m_strHeight;
    CString m_strQuality;
    CString m_strInterleave;
    CStatic m_stcImage;
    CString m_strPreviewFile;
    CRipFile& m_ripFile;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;

    void OnBnClickedOpen();
    void OnBnClickedCSpeed();
    void OnBnClickedFSpeed();
    void OnBnClickedDirection();
    void OnBnClickedDoubleStrike();
    void OnBnClickedHoriMirror();
    void OnBnClickedVertMirror();

private:
    bool HasWindow() const;
    // The width, height, quality and interleave texts of the reader's header.
    void FormatFileInformation();
    void ShowDirection(int nDirection);

    CPrintTab& m_printTab;
    CJobPreview m_preview{kRtlPreviewWidth, kRtlPreviewHeight};
};
