/*
 * Builds the product identity from the host window's design-time caption and loads language
 * modules, showing each load's notices before their lines are put in force.
 */
#include "language_engine.h"

#include <QStringList>

#include "cp1252_qt.h"
#include "workbench/messages.h"

LanguageEngine::LanguageEngine(QMainWindow& host, Dialogs& dialogs, std::string programFolder)
    : host_(host), dialogs_(dialogs), programFolder_(std::move(programFolder)) {
  // A caption "Tool,1.2,r3" becomes "Tool v1.2 r3"; with fewer than three parts, name, version and
  // revision stay empty and the caption is kept.
  const QStringList parts = host_.windowTitle().split(QLatin1Char(','));
  if (parts.size() >= 3) {
    product_.name = tralvo::qt::ToCp1252ForDisplay(parts[0]);
    product_.version = tralvo::qt::ToCp1252ForDisplay(parts[1]);
    revision_ = tralvo::qt::ToCp1252ForDisplay(parts[2]);
    host_.setWindowTitle(parts[0] + QStringLiteral(" v") + parts[1] + QLatin1Char(' ') + parts[2]);
  }
}

void LanguageEngine::LoadLanguageModule(std::string_view name, bool /*apply*/) {
  tralvo::ModuleLoadResult r = tralvo::LoadLanguageModuleDecision(name, programFolder_, product_, codec_);
  // The notices are shown while ModuleName and GetText still answer for the previous module.
  for (const tralvo::Notice& n : r.notices) tralvo::Present(dialogs_, n);
  module_.Assign(std::move(r.lines));
  moduleName_ = std::move(r.moduleName);
}
