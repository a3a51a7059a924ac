#pragma once
// CCalibTableDlg: the calibration table, 32 of its 64 words: the horizontal and bidirectional
// offsets of Y, O, K and LK ("Gy") for 600 and 900 dpi, normal and interleave. Each cell is a
// button edited on the key pad (-50 to 50); Clear zeroes a section, Load and Save read and
// write a calibration table file. The dialog works on its own cells: the opener fills them
// (FillFrom) and takes them back after IDOK (WriteTo), so R, M, B and C never change here.

#include "screens/calibration/calib_table_file.h"
#include "platform/dialog.h"
#include "screens/host/adjustment_tab_values.h"

constexpr UINT IDD_CALIB_TABLE_DLG = 163;
constexpr UINT IDC_CALIB_TABLE_LOAD = 1069;
constexpr UINT IDC_CALIB_TABLE_SAVE = 1072;
constexpr UINT IDC_CALIB_TABLE_HORI_CLEAR = 1073;
constexpr UINT IDC_CALIB_TABLE_BIDIR_CLEAR = 1074;

// The buttons of cell k (0 to 15) of each section, in cell order.
extern const UINT kCalibTableHoriButtons[kCalibTableCells];
extern const UINT kCalibTableBidirButtons[kCalibTableCells];

class CCalibTableDlg : public CDialog {
public:
    explicit CCalibTableDlg(CWnd* pParent = nullptr);

    CString m_strLoadPath; // the file chosen for Load
    CString m_strSavePath; // the file being saved
    int m_nHoriOffset[kCalibTableCells] = {};
    int m_nBidirOffset[kCalibTableCells] = {};

    // Cell k of a section is the word of DPI mode k / 4 and colour 2 x (k mod 4).
    void FillFrom(const AdjustmentTabValues& adjustment);
    void WriteTo(AdjustmentTabValues& adjustment) const;

    // Every cell into its button.
    void RefreshCells();

    // The file at m_strLoadPath into the cells, all of them or none; 0, or -1 after its message.
    int ReadTableFile();
    // The cells into the file at m_strSavePath; 0, or -1 after its message or when the
    // operator declines to overwrite the file there.
    int WriteTableFile();
    // 0 when nothing is at m_strSavePath or the operator agrees to replace it, -1 otherwise.
    int ConfirmOverwrite();

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClickedCell(UINT nID);
    void OnBnClickedHoriClear();
    void OnBnClickedBidirClear();
    void OnBnClickedLoad();
    void OnBnClickedSave();

private:
    // After the question, all 16 cells of the section are 0.
    void ClearSection(int (&anCells)[kCalibTableCells], const char* const* pszQuestion);
};
