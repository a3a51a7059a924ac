/*
 * Writes the button texts of the selection pop-ups in the current language. Each Fill function
 * sets the texts in index order, so that the pop-up's m_nSelect leads back to the matching
 * setting. It has to run before DoModal, since the pop-up copies the texts to its buttons while it
 * opens.
 */
#include "screens/input/select_choices.h"

#include "text/texts.h"

namespace {

// The passes and DBF levels are joined with a blank and the Roman numeral (U+2160 to U+2162).
const char* const kNumerals[] = {"", " \u2160", " \u2161", " \u2162"};

} // namespace

// Both numbers index kNumerals, so they must stay within 0 to 3. Pass 1 with DBF level 2 gives
// "Interleave Ⅰ - DBF Ⅱ"; level 0 leaves out the DBF part.
CString PrintModeChoiceText(const PrintModeChoice& choice)
{
    CString strText = choice.nPass == 0 ? CString(g_strNormal[g_nLanguage])
                                        : CString(g_strInterleave[g_nLanguage]) + kNumerals[choice.nPass];
    if (choice.nDbfLevel != 0)
        strText += CString(" - ") + g_strDbf[g_nLanguage] + kNumerals[choice.nDbfLevel];
    return strText;
}

void FillPrintModeChoices(CSelect12Dlg& dlg)
{
    // The order here ties button i + 1 to kPrintModeChoices[i]. The index is not the print mode
    // itself: index 3 (normal, DBF level 1) stands for mode 9.
    CString* const pTexts[] = {&dlg.m_strButton1, &dlg.m_strButton2,  &dlg.m_strButton3,  &dlg.m_strButton4,
                               &dlg.m_strButton5, &dlg.m_strButton6,  &dlg.m_strButton7,  &dlg.m_strButton8,
                               &dlg.m_strButton9, &dlg.m_strButton10, &dlg.m_strButton11, &dlg.m_strButton12};
    for (int i = 0; i < 12; ++i)
        *pTexts[i] = PrintModeChoiceText(kPrintModeChoices[i]);
}

void FillDpiModeChoices(CSelect2Dlg& dlg)
{
    dlg.m_strButton1 = kDpiModeChoices[0];
    dlg.m_strButton2 = kDpiModeChoices[1];
}

void FillDpiModeChoices(CSelect6Dlg& dlg)
{
    CString* const pTexts[] = {&dlg.m_strButton1, &dlg.m_strButton2, &dlg.m_strButton3,
                               &dlg.m_strButton4, &dlg.m_strButton5, &dlg.m_strButton6};
    for (int i = 0; i < 6; ++i)
        *pTexts[i] = kDpiModeChoices[i];
}

void FillDpiModeChoices(CSelect8Dlg& dlg)
{
    CString* const pTexts[] = {&dlg.m_strButton1, &dlg.m_strButton2, &dlg.m_strButton3, &dlg.m_strButton4,
                               &dlg.m_strButton5, &dlg.m_strButton6, &dlg.m_strButton7, &dlg.m_strButton8};
    for (int i = 0; i < 8; ++i)
        *pTexts[i] = kDpiModeChoices[i];
}

void FillColorBandChoices(CSelect2Dlg& dlg)
{
    dlg.m_strButton1 = g_strOff[g_nLanguage];
    dlg.m_strButton2 = g_strOn[g_nLanguage];
}

// The minutes are written out here, so they must be kept in step with kCleaningIntervalChoices:
// index 0 is "No" for 0, index 1 is 30 and index 2 is 60.
void FillCleaningIntervalChoices(CSelect3Dlg& dlg)
{
    dlg.m_strButton1 = g_strNo[g_nLanguage];
    dlg.m_strButton2 = CString("30 ") + g_strMin[g_nLanguage];
    dlg.m_strButton3 = CString("60 ") + g_strMin[g_nLanguage];
}

void FillKindOfInkChoices(CSelect3Dlg& dlg)
{
    dlg.m_strButton1 = g_strReactive1[g_nLanguage];
    dlg.m_strButton2 = g_strDisperse1[g_nLanguage];
    dlg.m_strButton3 = g_strAcid1[g_nLanguage];
}

void FillWaveformHeadChoices(CSelect8Dlg& dlg, int nKindOfInk)
{
    dlg.m_strButton1 = "Y";
    dlg.m_strButton2 = "R";
    dlg.m_strButton3 = "O";
    dlg.m_strButton4 = "M";
    dlg.m_strButton5 = "K";
    dlg.m_strButton6 = nKindOfInk == 1 ? "V" : "B";
    dlg.m_strButton7 = "Gy";
    dlg.m_strButton8 = "C";
}
