#pragma once
// The pointer moves of multi-pass printing on one head of a line table, shared by both band
// engines. The newest band's rows arrive in slot P - 1 and the packers read slot 0; only
// pointers move, one swap at a time in a fixed order, since each swap may move a pointer that
// a later one takes and the next band starts from the arrangement they leave.

#include "print/engine/pass_rows.h"
#include "print/pack/head_line.h"

// The row-pointer shift: in slot P - 1 of the rows [nFirst, nEnd), every group of P rows from
// nFirst is rotated left by nPhase, so that row r + j takes the pointer of row
// r + (j + nPhase) mod P. A phase outside 1 .. P - 1 leaves the group alone; a group that
// begins inside the range is rotated whole. ppSpare holds P - 1 pointers between the moves.
void RotateRowPointers(LineTable& table, int nHead, int nPasses, int nFirst, int nEnd, int nPhase, RasterRow** ppSpare);

// Slot 0 of the t-th block of Q rows gets the slot-t pointers of rows B, B + P, B + 2P, ...
void GatherPassRows(LineTable& table, int nHead, int nPasses, const PassRows& rows);

// Ages the slots after a band: the pointers of every group move one slot down the pass order.
void RotatePassSlots(LineTable& table, int nHead, int nPasses, const PassRows& rows);

// The next band's phase: up by one, 0 again at P; a single pass keeps 0.
int NextPassPhase(int nPhase, int nPasses);

// Print mode 200 on engine B: slot-0 rows 0 .. nReserved - 1 exchange with the rows
// nValid - P x nReserved + P i + nPhase, one of every P of the band's last P x nReserved rows.
void GatherReservedRows(LineTable& table, int nHead, int nPasses, int nReserved, int nValid, int nPhase);
