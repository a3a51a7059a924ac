#pragma once
// The stop of the running print that a quit signal asks for: as a confirmed cancel stops it,
// without the question. The console ends whatever the controller answers, so its caller ends
// the print on this side in any case; a stop that the controller did not confirm is logged.

// The cancel wait dialog (bPauseFirst, nAbortMode as the print's own cancel gives them).
void StopPrintForQuit(int bPauseFirst, int nAbortMode);
