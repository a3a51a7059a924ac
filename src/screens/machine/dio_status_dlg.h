#pragma once
// CDioStatusDlg: the I/O status. It polls the controller's input/output status block and
// shows 24 sensor, key and switch states as lamps (sensors red, keys and switches blue, grey
// when clear), the belt position in millimetres and the winder's manual or automatic mode.
// OK ends it at the next step, never while a read waits.

#include "platform/static_ctrl.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_DIO_STATUS_DLG = 506;
constexpr int kDioLamps = 24;

struct DioLamp {
    UINT nLamp;
    UINT nLabel;
    const char* pszLabel;
    bool bInputWord; // from the input word, else from the status bytes
    int nByte;       // of the status bytes
    int nBit;
    bool bKey; // lit blue (a key or switch), else red (a sensor)
};
extern const DioLamp kDioLampTable[kDioLamps];

class CDioStatusDlg : public CWaitStepDlg {
public:
    explicit CDioStatusDlg(CWnd* pParent = nullptr);

    int m_bCloseRequest = 0;
    CStatic m_stcLamp[kDioLamps]; // in the order of kDioLampTable

    // Whether the lamp's bit is set in what the link holds now.
    static bool LampLit(const DioLamp& lamp);

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
    void OnBnClickedOk();

private:
    void ShowStatus();
};
