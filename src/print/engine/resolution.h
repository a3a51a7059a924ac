#pragma once
// The twelve print resolutions of the job files: the resolution code of the header command
// ESC * q n L, and the ResolutionIndex by which the print road orders them.

constexpr int kResolutionCount = 12;

struct Resolution {
    int nDpiAcross;
    int nDpiAlong;
    const char* pszName;
};

// By ResolutionIndex: 0 to 5 are 600 dpi across, 6 to 11 are 900, each with 300, 600, 900,
// 1200, 1800 and 2400 dpi along the feed.
extern const Resolution kResolutions[kResolutionCount];

// The ResolutionIndex of a resolution code, or -1 for a code outside 0 to 11.
int ResolutionIndexOfCode(int nResolutionCode);

// Position of a dpi along the feed in the order 300, 600, 900, 1200, 1800, 2400, or -1.
int DpiAlongColumn(int nDpiAlong);

// The dpi across and along of a ResolutionIndex; an index outside 0 to 11 changes neither.
void SetResolutionDpi(int nResIndex, int& nDpiX, int& nDpiY);
