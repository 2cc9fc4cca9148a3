// Starting the desktop program.
#pragma once

// Runs the program; returns the process exit status.
int RunTralvo(int argc, char** argv);
