// Starting the desktop program.
#pragma once

#include "ui/document/recovery_keeper.h"

// Runs the program; returns the process exit status. Tests shorten the
// recovery copies' timings.
int RunTralvo(int argc, char** argv, const RecoveryTimings& timings = {});
