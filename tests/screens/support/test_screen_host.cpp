#include "test_screen_host.h"

#include "platform/bitmap.h"
#include "platform/win_app.h"
#include "screens/input/key_pad_input.h"

#include <algorithm>

namespace screentest {

CTestScreenHost::CTestScreenHost() : m_pPrevious(g_pScreenHost)
{
    g_pScreenHost = this;
}

CTestScreenHost::~CTestScreenHost()
{
    g_pScreenHost = m_pPrevious;
    for (auto& [nID, hBitmap] : m_images)
        DeleteObject(hBitmap);
}

INT_PTR CTestScreenHost::KeyPadInput(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton,
                                     CString strUnit, int nDecimals)
{
    return KeyPadInputRun(strTitle, pValue, nMin, nMax, pButton, strUnit, nDecimals);
}

int CTestScreenHost::ClampToSetting(const char* pszSetting, int nValue)
{
    const auto it = settingLimits.find(pszSetting);
    return it == settingLimits.end() ? nValue : std::clamp(nValue, it->second.first, it->second.second);
}

HBITMAP CTestScreenHost::StatusImage(UINT nID)
{
    HBITMAP& hBitmap = m_images[nID];
    if (!hBitmap)
        hBitmap = static_cast<HBITMAP>(
            LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    return hBitmap;
}

} // namespace screentest
