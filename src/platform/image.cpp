/*
 * Decodes an image file into a QImage that exists only after a successful Load; the size queries
 * read it and give 0 x 0 without one.
 */
#include "platform/image.h"

#include "platform/paths.h"
#include "platform/qt_text.h"

#include <QImage>

CImage::CImage() = default;
CImage::~CImage() = default;

HRESULT CImage::Load(LPCTSTR pszFileName)
{
    // The old image goes first, so a failed load, even one with a null name, never leaves the
    // previous size behind.
    Destroy();
    if (!pszFileName)
        return E_FAIL;
    auto img = std::make_unique<QImage>(platform::detail::ToQ(platform::MapPath(CString(pszFileName)).c_str()));
    if (img->isNull())
        return E_FAIL;
    m_image = std::move(img);
    return S_OK;
}

void CImage::Destroy()
{
    m_image.reset();
}

bool CImage::IsNull() const
{
    return !m_image;
}

int CImage::GetWidth() const
{
    return m_image ? m_image->width() : 0;
}

int CImage::GetHeight() const
{
    return m_image ? m_image->height() : 0;
}
