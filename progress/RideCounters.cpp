/*
 * Returns the shared ride counters and flags to their starting values.
 */
#include "progress/RideCounters.h"

void RideCounters::ResetForGameStart() {
    ex = 0;
    fr = 0;
    isPause = false;
    isPlayerDieOnce = false;
}
