#pragma once
// CFont: a font for SetFont. Every face is drawn with the dialogs' substitute font (it has
// Hangul and Chinese); the height follows Windows: negative is the character height in
// pixels, positive the cell height (character plus internal leading), 0 the default.

#include "platform/gdi_objects.h"

#include <memory>

class QFont;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int FW_EXTRABOLD = 800;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FF_SWISS = 0x20;

class CFont {
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    BOOL DeleteObject();

    // The Qt font (the dialog default until created).
    const QFont& Font() const;
    void SetFont(const QFont& font);

private:
    std::unique_ptr<QFont> m_font;
};
