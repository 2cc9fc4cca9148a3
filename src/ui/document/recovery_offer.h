// At start-up: the recovery copies that programs left behind when they
// ended without a clean close, offered one by one: Restore opens the
// original and puts the recovered text in the translation pane as unsaved
// changes, Discard deletes the copy, Cancel keeps it for the next start.
// A file under a copy's name that cannot be one is offered for deletion.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

#include "ui/document/text_lookup.h"

class Dialogs;
class RecoveryKeeper;

// Opens original and puts text (UTF-8) in the translation as unsaved
// changes under the name `name`; false when the user cancelled at the save
// question.
using RestoreTranslation = std::function<bool(const QString& original, const QString& name, const QByteArray& text)>;

// True when a copy was restored (the workbench holds it).
bool OfferRecoveredCopies(Dialogs& dialogs, const TextLookup& text, const std::string& folder, RecoveryKeeper& keeper,
                          const RestoreTranslation& restore);
