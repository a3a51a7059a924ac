/*
 * Defines the shared job state, 0 until a job step sets it.
 */
#include "core/job_client_state.h"

int g_nClientJobState = 0;
