#pragma once
// The start of the parallel loops' workers, apart from the loop (parallel.h): its run-time's
// headers cannot follow Qt's, whose keywords are macros.

namespace concurrency {

// Starts the run-time's worker threads, with stacks of at least 1 MiB; once, at the first
// call. They stay for the life of the program, so that a loop never has to start one when
// memory or threads are short: the console calls it at its start. Workers that cannot start
// are done without. False when the run-time cannot be used at all: the loops then run on the
// calling thread alone.
bool StartWorkers();

} // namespace concurrency
