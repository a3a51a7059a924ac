#pragma once
// What a calibration print needs of the machine before and while it runs: the set-up
// registers (print frequencies, job data type, calibration print parameters), the head
// tables with the linear feed compensation, the readiness checks that every opener of the
// calibration print dialog runs first, and the confirmed stop of a running print.

// REG_PRINT_FREQUENCY (12 pl or 18 pl set by "Max Drop"), REG_JOB_DATA_TYPE and
// REG_CALIB_PRINT_PARAMS in that order; the nozzle-count tables are set to the full head
// between the first two. 0, or -1 at the first failed write (the later ones not sent).
int SendCalibPrintSetup();

// The print dialog's second set-up step: nothing is written for it, and it reports success.
int CalibPrintSetupStep2();

// The readiness of the heads' temperature for a print (WaitHeadTempReady asks it): the heads
// are always taken as warm, 1.
int IsHeadTempReady();

// REG_PRINT_HEAD_TABLE_A, _B, _C and REG_LINEAR_FEED_COMPEN (the set of the ship page's
// m_nCalibValue). A flag of 0 sends that table as zeros (table B keeps its mode offsets; the
// feed flag also switches the compensation off). 0, or -1 at the first failed write.
int SendHeadTables(int bHori, int bBidir, int bFeed);

// The operator's checks before a calibration print, in order: winder in manual mode (asked),
// heads up, cover open with the safety sensor on, pause switch, waste tank full, any alarm.
// 0 when the machine may print; -1 after the refusal's message (or the operator's No).
// bWinderAnswered: the operator said Yes to the winder question in an earlier check of this
// same start, which is not asked again; the other checks all run.
int CheckMachineReadyToPrint(bool bWinderAnswered = false);

// Asks "Printing Cancel ?" and on Yes pauses and aborts the running print (abort mode 1).
// 1 when it was stopped; 7 when the operator said No or the cancel failed.
int ConfirmStopPrint();

// A quit signal during a pattern print, whose dialog the signal has closed: the print is
// stopped as a confirmed Cancel stops it, without the question, and the print output engine
// drops what it holds of the pattern. Nothing when no pattern print was left running.
void StopPatternPrintOnQuit();
