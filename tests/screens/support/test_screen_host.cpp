/*
 * Makes the test host the global screen host for its lifetime and replaces the openers of other
 * libraries' screens with recording ones. Each opener notes its call in the host's members, and
 * those with a result return what the test set or what its function gives. The destructor takes
 * the openers away, restores the earlier host and frees the loaded bitmaps. Since the previous
 * pointer is saved and put back, nested hosts must be destroyed in reverse order of creation.
 */
#include "test_screen_host.h"

#include "platform/bitmap.h"
#include "platform/win_app.h"
#include "screens/input/key_pad_input.h"

#include <algorithm>

namespace screentest {

CTestScreenHost::CTestScreenHost() : m_pPrevious(g_pScreenHost)
{
    g_pScreenHost = this;
    // The functions capture this, so they must not outlast the host.
    auto put = [this](const auto& opener, auto function) {
        m_openers.push_back(std::make_unique<ScopedScreenOpener>(opener, std::move(function)));
    };
    put(kPrintPauseWaitOpener, [this](int nMode) {
        pauseWaits.push_back(nMode);
        return runPrintPauseWait ? runPrintPauseWait(nMode) : IDCANCEL;
    });
    put(kPrintCancelWaitOpener, [this](int bPauseFirst, int nAbortMode) {
        cancelWaits.push_back({bPauseFirst, nAbortMode});
        return runPrintCancelWait ? runPrintCancelWait(bPauseFirst, nAbortMode) : IDCANCEL;
    });
    put(kCalibUserButtonOpener, [this](UINT nID) { calibUserButtons.push_back(nID); });
    put(kCheckedCalibPrintOpener, [this](const CString& strTitle, int nPattern, int nPassMode) {
        calibPrints.push_back({strTitle, nPattern, nPassMode, ship.m_nCalibValue});
    });
    put(kFeedCompenEditOpener, [this](BYTE(&)[kFeedCompTableBytes]) { return RecordScreen("feed compensation edit"); });
    put(kPrintFrequencyOpener, [this](int(&anFrequency)[kPrintFrequencies]) {
        RecordScreen("print frequency");
        return runPrintFrequency ? runPrintFrequency(anFrequency) : nScreenResult;
    });
    put(kHeadLiftToggleOpener, [this] { RecordScreen("head lift toggle"); });
    put(kHeadGapSetOpener, [this] { return RecordScreen("head gap set"); });
    put(kHeadInformationOpener, [this] { RecordScreen("head information"); });
    put(kSystemSetupOpener, [this] { return RecordScreen("system setup"); });
    put(kLanguageOpener, [this] { RecordScreen("language"); });
    put(kLanguageWithRestartOpener, [this] { ++nLanguageSelections; });
    put(kFirmwareDownloadOpener, [this] {
        ++nFirmwareDownloads;
        return bFirmwareDownloadEnds;
    });
}

// The openers are popped by hand because a vector does not promise the order in which it destroys
// its elements.
CTestScreenHost::~CTestScreenHost()
{
    // The openers before this host back, in the reverse order of their putting.
    while (!m_openers.empty())
        m_openers.pop_back();
    g_pScreenHost = m_pPrevious;
    for (auto& [nID, hBitmap] : m_images)
        DeleteObject(hBitmap);
}

INT_PTR CTestScreenHost::KeyPadInput(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit,
                                     int nDecimals)
{
    return KeyPadInputRun(strTitle, pValue, nMin, nMax, pButton, strUnit, nDecimals);
}

int CTestScreenHost::ClampToSetting(const char* pszSetting, int nValue)
{
    // With limits {0, 100} a value of 150 becomes 100. The lower limit must not exceed the upper
    // one, as std::clamp requires.
    const auto it = settingLimits.find(pszSetting);
    return it == settingLimits.end() ? nValue : std::clamp(nValue, it->second.first, it->second.second);
}

HBITMAP CTestScreenHost::StatusImage(UINT nID)
{
    // The first request for an id creates a null entry and loads the bitmap into it; later ones
    // reuse it. A failed load leaves null and is tried again next time. The host owns the handle,
    // so callers must not delete it.
    HBITMAP& hBitmap = m_images[nID];
    if (!hBitmap)
        hBitmap = static_cast<HBITMAP>(
            LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    return hBitmap;
}

} // namespace screentest
