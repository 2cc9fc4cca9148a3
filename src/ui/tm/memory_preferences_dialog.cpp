/*
 * Builds the memory preferences window and turns each button into one call on the feature's
 * MemoryService; the service's reply text lands in the report label and then triggers a fresh read
 * of the folders and the per-language counts. Relabel takes every caption from the module's texts,
 * and Start runs it again before showing, so a module change after construction still shows.
 * Refresh replaces both lists from the service's Counts and then emits refreshed, which tells
 * callers the lists are current. Each command ends before touching the service when a chooser
 * returns an empty answer or no folder row is selected.
 */
#include "ui/tm/memory_preferences_dialog.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "tm/tm_memory.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "ui/document/original_document.h"
#include "ui/document/translation_document_qt.h"
#include "ui/tm/memory_feature.h"
#include "ui/tm/memory_service.h"

MemoryPreferencesDialog::MemoryPreferencesDialog(MemoryFeature& feature, Dialogs& dialogs)
    : QDialog(feature.Parts().window), feature_(feature), dialogs_(dialogs), parts_(feature.Parts()) {
  setObjectName(QStringLiteral("MemoryPreferencesDialog"));
  auto* layout = new QGridLayout(this);
  foldersLabel_ = new QLabel(this);
  countsLabel_ = new QLabel(this);
  folders_ = new QListWidget(this);
  folders_->setObjectName(QStringLiteral("MemoryFolders"));
  counts_ = new QListWidget(this);
  counts_->setObjectName(QStringLiteral("MemoryCounts"));
  auto* buttons = new QVBoxLayout;
  add_ = new QPushButton(this);
  remove_ = new QPushButton(this);
  import_ = new QPushButton(this);
  export_ = new QPushButton(this);
  close_ = new QPushButton(this);
  add_->setObjectName(QStringLiteral("MemoryAddFolder"));
  remove_->setObjectName(QStringLiteral("MemoryRemoveFolder"));
  import_->setObjectName(QStringLiteral("MemoryImportTmx"));
  export_->setObjectName(QStringLiteral("MemoryExportTmx"));
  // Close is left out of this loop so that the stretch below pushes it to the bottom of the button
  // column.
  for (QPushButton* b : {add_, remove_, import_, export_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  report_ = new QLabel(this);
  report_->setObjectName(QStringLiteral("MemoryReport"));
  report_->setWordWrap(true);
  report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(foldersLabel_, 0, 0);
  layout->addWidget(folders_, 1, 0);
  layout->addWidget(countsLabel_, 2, 0);
  layout->addWidget(counts_, 3, 0);
  // The button column spans rows 1 to 3, beside both lists and the counts label; the report label
  // spans both columns underneath.
  layout->addLayout(buttons, 1, 1, 3, 1);
  layout->addWidget(report_, 4, 0, 1, 2);
  resize(560, 380);
  connect(add_, &QPushButton::clicked, this, &MemoryPreferencesDialog::AddFolder);
  connect(remove_, &QPushButton::clicked, this, &MemoryPreferencesDialog::RemoveFolder);
  connect(import_, &QPushButton::clicked, this, &MemoryPreferencesDialog::ImportTmx);
  connect(export_, &QPushButton::clicked, this, &MemoryPreferencesDialog::ExportTmx);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  // Captions are set once here so the widgets have text even before Start is called.
  Relabel();
}

void MemoryPreferencesDialog::Relabel() {
  setWindowTitle(tralvo::qt::FromBytes(feature_.UiPage(), feature_.Title("TM_PREFERENCES")));
  foldersLabel_->setText(feature_.Caption("TM_FOLDERS"));
  countsLabel_->setText(feature_.Caption("TM_COUNTS"));
  add_->setText(feature_.Caption("TM_ADD_FOLDER"));
  remove_->setText(feature_.Caption("TM_REMOVE_FOLDER"));
  import_->setText(feature_.Caption("TM_IMPORT_TMX"));
  export_->setText(feature_.Caption("TM_EXPORT_TMX"));
  close_->setText(feature_.Caption("TM_CLOSE"));
}

void MemoryPreferencesDialog::Start() {
  Relabel();
  show();
  raise();
  activateWindow();
  Refresh();
}

void MemoryPreferencesDialog::Refresh() {
  // Both lists keep their old rows until the answer arrives. If the memory could not be opened,
  // the job is skipped and default Counts come back, so both lists are emptied.
  feature_.Service()->ReadCounts([this](tralvo::ui_tm::MemoryService::Counts counts) {
    folders_->clear();
    // Folders are kept as file-system bytes; decodeName turns them into display text, and
    // RemoveFolder encodes that text back, so both directions must use the same QFile pair.
    for (const std::string& folder : counts.folders) folders_->addItem(QFile::decodeName(folder.c_str()));
    counts_->clear();
    for (const auto& [language, n] : counts.perLanguage)
      counts_->addItem(QStringLiteral("%1\t%2").arg(QString::fromUtf8(language)).arg(n));
    emit refreshed();
  });
}

void MemoryPreferencesDialog::Report(const std::string& utf8) {
  report_->setText(QString::fromUtf8(utf8));
  // Every service reply refreshes the lists, so the counts show the effect of an add, remove or
  // import.
  Refresh();
}

std::string MemoryPreferencesDialog::AskLanguage(const std::string& question) {
  std::vector<std::string> items;
  // The choices are the languages offered for the open translation's code page, each shown as the
  // tag, a space and the name; callers treat an empty tag from LanguageTagOfAnswer as cancelled.
  for (const auto& [tag, name] : tralvo::tm::LanguagesOfCodePage((*parts_.document).CodePage()))
    items.push_back(tag + " " + name);
  // The window title is converted to bytes in the module's code page for the chooser; 0 preselects
  // the first item.
  const std::string answer = dialogs_.ChooseText(tralvo::qt::ToBytesForDisplay(dialogs_.Page(), windowTitle()), question, items, 0);
  return tralvo::tm::LanguageTagOfAnswer(answer);
}

void MemoryPreferencesDialog::AddFolder() {
  const QString folder = dialogs_.FolderName(QDir::homePath());
  if (folder.isEmpty()) return;
  const std::string language = AskLanguage(feature_.Text("TM_LANGUAGE"));
  if (language.empty()) return;
  // An ellipsis stands in the report until the worker's reply replaces it.
  report_->setText(QStringLiteral("\u2026"));
  // The path is made absolute so that the same folder is stored the same way however it was
  // picked. The open translation's code page is the one used to read the folder's pairs.
  feature_.Service()->AddFolder(QFile::encodeName(QDir(folder).absolutePath()).toStdString(), language,
                                (*parts_.document).CodePage(), [this](std::string r) { Report(r); });
}

void MemoryPreferencesDialog::RemoveFolder() {
  QListWidgetItem* item = folders_->currentItem();
  if (!item) return;
  // The row's text is encoded back to the exact bytes the memory listed for that folder.
  feature_.Service()->RemoveFolder(QFile::encodeName(item->text()).toStdString(),
                                   [this](std::string r) { Report(r); });
}

void MemoryPreferencesDialog::ImportTmx() {
  const QString file = dialogs_.OpenFileName({QStringLiteral("TMX (*.tmx)"), QDir::homePath() + QStringLiteral("/*.tmx"), QString()});
  if (file.isEmpty()) return;
  feature_.Service()->ImportTmx(QFile::encodeName(file).toStdString(), [this](std::string r) { Report(r); });
}

void MemoryPreferencesDialog::ExportTmx() {
  const std::string language = AskLanguage(feature_.Text("TM_EXPORT_LANGUAGE"));
  if (language.empty()) return;
  const QString file = dialogs_.SaveFileName(
      {QStringLiteral("TMX (*.tmx)"), QDir::homePath() + QLatin1Char('/') + QString::fromUtf8(language) + QStringLiteral(".tmx"), QString()});
  if (file.isEmpty()) return;
  feature_.Service()->ExportTmx(QFile::encodeName(file).toStdString(), language, [this](std::string r) { Report(r); });
}
