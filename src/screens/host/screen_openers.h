#pragma once
// The screens that a library below the screen's own opens, by name and signature (see
// screens/host/screen_opener.h). The owner's source registers each; a new one is a line here
// and its registration.

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "screens/host/screen_opener.h"
#include "screens/host/ship_tab_values.h"

// Print control of a running print (the job screens): the pause (nMode 1) or resume (any
// other mode) wait dialog, and the cancel wait dialog; IDOK or IDCANCEL. The calibration
// print opens them here, so that the job screens may open the calibration print dialog.
inline constexpr ScreenOpener<INT_PTR(int nMode)> kPrintPauseWaitOpener{"print pause wait"};
inline constexpr ScreenOpener<INT_PTR(int bPauseFirst, int nAbortMode)> kPrintCancelWaitOpener{"print cancel wait"};

// The calibration screens. The control page's calibration print buttons run the
// calibration user page's button of the same id (1292 Prime to 1297 Horizontal Interleave).
// The factory settings page's Test Print runs the calibration print dialog with its title,
// pattern and pass count after its own readiness check passed and it set the ship page's
// m_nCalibValue; its Edit Value the feed compensation value editor on the table given, which
// takes the edited values after OK (the editor's result).
inline constexpr ScreenOpener<void(UINT nID)> kCalibUserButtonOpener{"calibration user button"};
inline constexpr ScreenOpener<void(const CString& strTitle, int nPattern, int nPassMode)> kCheckedCalibPrintOpener{
    "checked calibration print"};
inline constexpr ScreenOpener<INT_PTR(BYTE (&abyTable)[kFeedCompTableBytes])> kFeedCompenEditOpener{
    "feed compensation edit"};

// The factory settings page's Print Frequency (the job screens): the print frequency dialog
// on the eight frequencies given, which change only on IDOK.
inline constexpr ScreenOpener<INT_PTR(int (&anFrequency)[kPrintFrequencies])> kPrintFrequencyOpener{"print frequency"};

// The control page's head screens: Head Up/Down (the lift toggle), Gap Set
// (the head gap set dialog on copies of the gap settings, saved whatever the result) and Head
// Information.
inline constexpr ScreenOpener<void()> kHeadLiftToggleOpener{"head lift toggle"};
inline constexpr ScreenOpener<INT_PTR()> kHeadGapSetOpener{"head gap set"};
inline constexpr ScreenOpener<void()> kHeadInformationOpener{"head information"};

// The control page's System Set (the settings screens): the system setup dialog on copies of the
// applied settings, saved whatever the result.
inline constexpr ScreenOpener<INT_PTR()> kSystemSetupOpener{"system setup"};

// The main dialog's own. The language dialog: a new language is saved and applied to
// every page, which returns the console to operator level 0; from the factory and manager
// settings pages the operator is then asked for a restart. The main dialog's firmware
// download dialog, run modally: TRUE when a download ran to its end, after which the program
// must be started again.
inline constexpr ScreenOpener<void()> kLanguageOpener{"language"};
inline constexpr ScreenOpener<void()> kLanguageWithRestartOpener{"language with restart"};
inline constexpr ScreenOpener<BOOL()> kFirmwareDownloadOpener{"firmware download"};
