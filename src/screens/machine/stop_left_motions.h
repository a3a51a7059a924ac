#pragma once
// The step that the error and event displays begin with: a manual belt motion or a winder
// motion left running is stopped; a failed stop is sent again at the next step.

void StopLeftMotions();
