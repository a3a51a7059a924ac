#pragma once
// What the adjustment page (CAdjustmentTab) holds for the rest of the console: the applied
// alignment values that every calibration and job print sends to the controller.

constexpr int kAlignDpiModes = 4; // 600 normal, 600 interleave, 900 normal, 900 interleave
constexpr int kAlignColours = 8;  // Y, R, O, M, K, B, LK, C
constexpr int kFeedModes = 8;     // 600 .. 2400, normal and interleave

struct AdjustmentTabValues {
    int m_nHoriDpiSelect = 0;
    int m_nBidirDpiSelect = 0;
    int m_nFeedDpiSelect = 0;
    // With m_nBidirApplied the 256-byte calibration table: 64 words, 32 x section + 8 x mode + colour.
    int m_nHoriApplied[kAlignDpiModes][kAlignColours] = {};
    int m_nBidirApplied[kAlignDpiModes][kAlignColours] = {};
    int m_nFeedApplied[kFeedModes] = {};
    int m_nRightMarginApplied = 0; // 0.1 mm, "CALIB Left Margin"
};
