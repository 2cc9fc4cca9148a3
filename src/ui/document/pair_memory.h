// The pairs the translator worked on (translation, its original, their code
// page) and the window's small remembered state, in Tralvo's own state file
// beside the settings file. Read once after the first frame, written on
// close merged with what another running copy wrote meanwhile.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "document/window_state.h"

class PairMemory : public QObject {
 public:
  // folder: the state folder, ending in "/"; "" keeps nothing.
  PairMemory(std::string folder, QObject* parent);

  // Reads the file the first time; a missing or unreadable file is an empty
  // state (nothing the user made is in it).
  void Load();
  // Writes the state merged with the file as it is now; false and the
  // system's error code when it cannot.
  bool Save(int& error);
  std::string Path() const;

  // The remembered pair whose translation is file, or null.
  const tralvo::RememberedPair* Find(const QString& translation) const;
  void Remember(const QString& translation, const QString& original, int codePage);

  tralvo::WindowState& State() { return state_; }

 private:
  std::string folder_;
  tralvo::WindowState state_;
  bool loaded_ = false;
};
