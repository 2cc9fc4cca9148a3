/*
 * Keeps remembered translation/original pairs and window state in one state file under folder_,
 * with paths held as QFile::encodeName bytes. Load reads the file at most once and merges it in.
 * Save reads the file again, merges it, creates the folder and writes atomically. An empty folder
 * makes both of them do nothing.
 */
#include "ui/document/pair_memory.h"

#include <QFile>
#include <filesystem>

#include "io/file_helpers.h"

PairMemory::PairMemory(std::string folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

std::string PairMemory::Path() const {
  return folder_.empty() ? std::string() : folder_ + std::string(tralvo::kWindowStateFileName);
}

void PairMemory::Load() {
  if (loaded_ || folder_.empty()) return;
  loaded_ = true;
  std::string bytes;
  int error = 0;
  // What was remembered before the file was read (a pair opened early) stays newest.
  if (tralvo::ReadFileBytes(Path(), bytes, error)) state_.MergeFrom(tralvo::ParseWindowState(bytes));
}

bool PairMemory::Save(int& error) {
  if (folder_.empty()) return true;
  // A missing or unreadable file is no error here: the held state is written alone and code is
  // dropped.
  std::string bytes;
  int code = 0;
  if (tralvo::ReadFileBytes(Path(), bytes, code)) state_.MergeFrom(tralvo::ParseWindowState(bytes));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return tralvo::WriteFileAtomic(Path(), tralvo::FormatWindowState(state_), error);
}

const tralvo::RememberedPair* PairMemory::Find(const QString& translation) const {
  return state_.FindPair(QFile::encodeName(translation).toStdString());
}

void PairMemory::Remember(const QString& translation, const QString& original, int codePage) {
  state_.RememberPair(
      {QFile::encodeName(translation).toStdString(), QFile::encodeName(original).toStdString(), codePage});
}
