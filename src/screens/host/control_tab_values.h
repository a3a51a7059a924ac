#pragma once
// What the control page (CControlTab) holds for the rest of the console: two applied
// settings and the motions its buttons leave running.

struct ControlTabValues {
    int m_nIonizerEnable = 0; // "Ionizer Enable"
    int m_nCleaningMode = 0;  // "Cleaning Mode"

    // A manual belt motion or a winder motion left running; the error display stops them.
    int m_bManualMotionOn = 0;
    int m_bWinderMotorOn = 0;
};
