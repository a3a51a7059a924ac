#pragma once
// The controller's settings registers as byte blocks, built from the applied settings of the
// main dialog and its pages (through the screen host). The multi-field layouts are the link's parameter blocks; these
// fill them from the settings and add the blocks of one or two fields.

#include "link/parameter_blocks.h"

class CScreenHost;

MachineOptionValues AppliedMachineOptions(CScreenHost& host);
SystemReferenceValues AppliedSystemReference(CScreenHost& host);
PrintFrequencyValues AppliedPrintFrequencies(CScreenHost& host);
MotionAccelValues AppliedMotionAccel(CScreenHost& host);
LinearFeedCompenValues AppliedLinearFeedCompen(CScreenHost& host);
// The 64 calibration entries of the print head tables: the applied main-scan values, then the
// bidirectional ones, each by DPI mode and colour.
void AppliedCalibrationEntries(CScreenHost& host, int (&anCalibration)[kCalibrationEntries]);

RegisterBlock BuildColorWeeping(int nInterval, int nVolume);
RegisterBlock BuildColorVibration(int nFrequency);
RegisterBlock BuildFeedOffRequest(int nRequest);
RegisterBlock BuildDataPathInit();
RegisterBlock BuildMediaRemainDistance(int nDistance);
RegisterBlock BuildBeltLength(int nLength);
RegisterBlock BuildStartWeeping(int nNumber);
RegisterBlock BuildFirmwareRun();
// Four zero bytes: every ink pump off, the cleaner at the front with the purge solenoid off.
RegisterBlock BuildInkPumpOff();
RegisterBlock BuildCleanerRest();
