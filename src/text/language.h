#pragma once
// The current language slot of every text table: 0 English, 1 Korean, 2 Chinese.
// Slots 3 to 9 exist in each table but no language selects them.

inline constexpr int kLanguageSlots = 10;

// Zero until the settings are loaded; afterwards written only by the language switch.
// Read and written on the user-interface thread only.
extern int g_nLanguage;
