#pragma once
// The screens of other libraries that the screen host opened itself before they had openers
// of their own: the program registers each, and the test host answers each.

#include "screens/host/screen_openers.h"

namespace screentest {

inline const char* const kHostScreenOpeners[] = {
    kPrintPauseWaitOpener.pszName,    kPrintCancelWaitOpener.pszName, kCalibUserButtonOpener.pszName,
    kCheckedCalibPrintOpener.pszName, kFeedCompenEditOpener.pszName,  kPrintFrequencyOpener.pszName,
    kHeadLiftToggleOpener.pszName,    kHeadGapSetOpener.pszName,      kHeadInformationOpener.pszName,
    kSystemSetupOpener.pszName,       kLanguageOpener.pszName,        kLanguageWithRestartOpener.pszName,
    kFirmwareDownloadOpener.pszName,
};

} // namespace screentest
