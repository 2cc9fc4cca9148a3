// Preferences > Load module from file...: a module file from anywhere is
// copied into the user's own module folder (where the Language menu lists
// it from then on) and put in force.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "ui/language/language_engine.h"
#include "ui/platform/code_page_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/qt_menu_item.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "language/item_line.h"

void TForm1::ShowLoadModuleItem(QMenu* preferences) {
  if (!LoadModule1) {
    // Outside the modules' menu walk, as the Code page submenu.
    LoadModule1 = preferences->addAction(QStringLiteral("Load module from &file..."));
    LoadModule1->setObjectName(QStringLiteral("LoadModule1"));
    LoadModule1->setProperty(QtMenuBinding::kTagProperty, 0);
    LoadModule1->setProperty(QtMenuBinding::kOutsideWalkProperty, true);
    connect(LoadModule1, &QAction::triggered, this, [this] { RunCommand([this] { LoadModuleFromFile1Click(); }); });
  }
  const tralvo::ItemLine line = tralvo::SplitItemLine(GetText("LOAD_MODULE"));
  LoadModule1->setText(tralvo::qt::FromBytes(UiPage(), line.caption));
  LoadModule1->setStatusTip(tralvo::qt::FromBytes(UiPage(), line.hint));
}

void TForm1::LoadModuleFromFile1Click() {
  if (dataFolder_.empty()) return;  // no folder of the user's own
  const QString caption = tralvo::qt::FromBytes(UiPage(), tralvo::SplitItemLine(GetText("LOAD_MODULE")).caption).remove(QLatin1Char('&'));
  const QString chosen = dialogs_.OpenFileName({QStringLiteral("Language modules (*.lng *.LNG)"), QString(), caption});
  if (chosen.isEmpty()) return;
  const QFileInfo file(chosen);
  const std::string target = dataFolder_ + QFile::encodeName(file.fileName()).toStdString();
  const std::string source = QFile::encodeName(file.absoluteFilePath()).toStdString();
  if (!tralvo::SameFile(source, target)) {
    if (QFileInfo::exists(QFile::decodeName(target.c_str())) &&
        !tralvo::AskConfirm(dialogs_, "\"" + tralvo::qt::ToBytesForDisplay(UiPage(), QFile::decodeName(target.c_str())) + "\" " +
                                          GetText("ALREADYLNG")))
      return;
    int error = 0;
    if (!tralvo::CopyFileChecked(dialogs_, source, target, false, &error)) {
      if (error != 0)
        tralvo::ShowLastError(dialogs_, "E05: Cannot save " + tralvo::qt::ToBytesForDisplay(UiPage(), QFile::decodeName(target.c_str())),
                              error);
      return;
    }
  }
  engine_->LoadLanguageModule(QFile::encodeName(file.completeBaseName()).toStdString(), true);
}
