// At start-up: the recovery copies that programs left behind when they
// ended without a clean close, offered one by one: Restore opens the
// original and puts the recovered text in the translation pane as unsaved
// changes, Discard deletes the copy, Cancel keeps it for the next start.
// A file under a copy's name that cannot be one is offered for deletion.
#pragma once

#include <string>

class Dialogs;
class RecoveryKeeper;
class TForm1;

// True when a copy was restored (the workbench holds it).
bool OfferRecoveredCopies(TForm1& form, Dialogs& dialogs, const std::string& folder, RecoveryKeeper& keeper);
