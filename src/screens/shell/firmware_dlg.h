#pragma once
// CFirmwareDlg: the firmware update dialog (template 191). The operator picks a firmware
// file and starts the download; a completed download ends the console. Cancel, or the close
// box, abandons a running download without a message.

#include "link/asyn_fw_socket.h"
#include "link/firmware_downloader.h"
#include "link/link_timing.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/progress_ctrl.h"

constexpr UINT IDD_FIRMWARE_DLG = 191;
constexpr UINT_PTR TIMER_FW_CLOSE_CHECK = 105;

class CFirmwareDlg : public CDialog, public CFirmwareDownloadView {
public:
    explicit CFirmwareDlg(CWnd* pParent = nullptr);

    CButton m_btnFileOpen;
    CButton m_btnDownloadStart;
    CString m_strStatus;
    CProgressCtrl m_ctrlProgress;
    BYTE m_bDownloading = 0;
    CAsynFwSocket m_fwSocket;

    // The download steps' view of the dialog.
    void ShowStatus(const CString& strText) override;
    void CleanUp() override;
    CAsynFwSocket& FwSocket() override { return m_fwSocket; }
    void SetDownloadProgress(int nBlocks) override { m_ctrlProgress.SetPos(nBlocks); }
    void StartConnectTimeout(UINT nElapse) override { SetTimer(TIMER_FW_CONNECT_TIMEOUT, nElapse); }
    void StopConnectTimeout() override { KillTimer(TIMER_FW_CONNECT_TIMEOUT); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnCancel() override;
    const MessageMap* GetMessageMap() const override;

    void OnBnClickedFileOpen();
    void OnBnClickedDownloadStart();

private:
    void EnableButtons(BOOL bEnable);
};
