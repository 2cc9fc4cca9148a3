// The about box: the product, the credits, the licence and the readme, and
// what the language engine holds (the module in force, the texts a module
// gives the box). It shows the engine and holds no state of its own.
//
// Every box and every hand-over to the desktop goes through Dialogs, so a
// test drives it with scripted answers.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <functional>
#include <memory>

#include "ui/language/language_engine.h"
#include "ui/platform/dialogs.h"

class QLabel;
class QPushButton;
class QTextEdit;

// Panel1: the credits panel, with its caption "Info" drawn large and faint
// behind the labels.
class WatermarkPanel : public QFrame {
  Q_OBJECT

 public:
  explicit WatermarkPanel(QWidget* parent = nullptr);
  QString Caption() const { return caption_; }
  QColor WatermarkColour() const { return colour_; }
  void SetWatermarkColour(const QColor& colour);
  // Arial, 120 pixels, bold italic.
  static QFont WatermarkFont();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QColor colour_;
};

class TMIRELAboutBox : public QDialog {
  Q_OBJECT

 public:
  // Shows engine: its product, the module in force and the texts its
  // modules give the box. Construction runs FormCreate.
  TMIRELAboutBox(LanguageEngine& engine, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TMIRELAboutBox() override;

  LanguageEngine& Engine() const { return engine_; }
  void ShowAboutBox();  // modal

  // ---- the box's own actions
  // Fills the licence view from the stored licence and writes License.htm.
  void ShowLicense();
  // The readme viewer, shown modally.
  void WhatisitBtnClick();
  // The viewer as WhatisitBtnClick shows it; for inspection.
  std::unique_ptr<QDialog> MakeReadmeViewer() const;
  void urlMouseDown(QLabel* link);
  void urlMouseUp(QLabel* link);
  QColor WatermarkColour() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void FormCreate();
  void FormShow();
  void FormClose();
  // The engine's state on the box's controls.
  void ShowModuleName();
  void ShowTexts();
  void ShowLicenceView();
  void RunCommand(const std::function<void()>& command);

  LanguageEngine& engine_;
  Dialogs& dialogs_;
  bool hintHandlerInstalled_ = false;

 public:
  // Controls, by their design names (also their object names).
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* vLabel = nullptr;
  QLabel* ProductVersion = nullptr;
  QLabel* ProductRevision = nullptr;
  QLabel* Label_Copy = nullptr;
  QLabel* url = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* LabelR = nullptr;
  QFrame* Bevel3 = nullptr;
  QTextEdit* Memo1 = nullptr;
  WatermarkPanel* Panel1 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label_Crediti = nullptr;
  QLabel* Label_Trad = nullptr;
  QLabel* urlTrad = nullptr;
  QLabel* Label_SpecialT = nullptr;
  QFrame* Bevel4 = nullptr;
  QPushButton* OKButton = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* WhatisitBtn = nullptr;
  QLabel* Label1 = nullptr;  // the hint line
  QLabel* LNG = nullptr;     // hidden: shows the module in force
};
