#pragma once
// The console's folders on drive D: made when missing, and cleared of what a crash left in
// them, before anything reads or writes there.

// Creates the missing folders of the D:\PX-7362\ tree and removes the temporary files that an
// interrupted replace left anywhere in the D: tree and beside the installation and registry
// files. Problems go to the run-time log.
void PrepareConsoleFolders();
