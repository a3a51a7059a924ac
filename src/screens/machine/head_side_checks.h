#pragma once
// What refuses an action that moves the heads or works beside them (the main dialog's machine
// buttons, the cleaning test's Purge Position): the heads up, or the cover open while the
// safety sensor is on. True when refused; the refusal has been shown and logged.

bool RefusesHeadSideAction();
