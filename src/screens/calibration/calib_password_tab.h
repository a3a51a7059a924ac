#pragma once
// CCalibPasswordTab: a page with a numeric key pad for the calibration access code; the right
// code shows factory page 1 on the calibration tab in place of the current sub-page. The code
// is the installation setting kCalibrationAccessCodeKey, kept as a salted hash.

#include "platform/dialog.h"

constexpr UINT IDD_CALIB_PASSWORD_TAB = 190;
constexpr UINT IDC_CALIB_CODE_EDIT = 1043;
constexpr UINT IDC_CALIB_CODE_DIGIT1 = 1030; // "1" to "9": 1030 to 1038, "0": 1039
constexpr UINT IDC_CALIB_CODE_DIGIT0 = 1039;
constexpr UINT IDC_CALIB_CODE_CLR = 1041;
constexpr UINT IDC_CALIB_CODE_DEL = 1042;
constexpr UINT IDC_CALIB_CODE_OK = 1134;

inline constexpr const char* kCalibrationAccessCodeKey = "AccessCodeCalibration";
constexpr int kCalibrationCodeDigits = 8;

class CCalibrationTab;

class CCalibPasswordTab : public CDialog {
public:
    CCalibPasswordTab(CCalibrationTab& calibrationTab, CWnd* pParent = nullptr);

    CString m_strCode;   // the digits typed
    BYTE m_nCodeLen = 0; // 0 to 8
    char m_szCode[20] = {};

    void AppendDigit(char c);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnBnClickedDigit(UINT nID);
    void OnBnClickedClr();
    void OnBnClickedDel();
    void OnBnClickedOk();

private:
    void ClearCode();
    void ShowCode();
    void RefreshEntry();

    CCalibrationTab& m_calibrationTab;
};
