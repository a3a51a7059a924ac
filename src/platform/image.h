#pragma once
// CImage: reads an image file (BMP, PNG, JPEG and the other formats Qt reads) to learn its size.

#include "platform/gdi_objects.h"

#include <memory>

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// clang-format off
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
// clang-format on

class QImage;

class CImage {
public:
    CImage();
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // The path may be in Windows form; E_FAIL when the file cannot be read.
    HRESULT Load(LPCTSTR pszFileName);
    void Destroy();
    bool IsNull() const;
    int GetWidth() const;
    int GetHeight() const;

private:
    std::unique_ptr<QImage> m_image;
};
