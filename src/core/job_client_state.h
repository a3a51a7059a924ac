#pragma once
// The job state of the local job client (never connected). The link's job client steps it;
// the print engine's feeders set it to the close state at the end of the job's data. It lives
// below both so that neither includes the other.

extern int g_nClientJobState;
