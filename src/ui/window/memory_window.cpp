// The translation memory's commands in the window's menus: Search >
// Concordance..., LNG > Pre-translate..., Preferences > Translation memory...
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

#include "language/item_line.h"
#include "ui/platform/code_page_qt.h"
#include "ui/tm/memory_feature.h"
#include "ui/window/main_window.h"
#include "ui/window/qt_menu_item.h"

void TForm1::CreateTranslationMemory(const QString& programFolder) {
  // A copy run over a given folder (tests) keeps its memory there.
  MemoryParts parts{this,
                    Memo2,
                    document_,
                    original_,
                    engine_,
                    work_,
                    [this](std::string_view id) { return GetText(id); },
                    [this](const std::string& text) { ShowStatusMessage(text); },
                    [this](const QString& target) { JumpToTarget(target); }};
  memory_ = new MemoryFeature(std::move(parts), dialogs_, programFolder.isEmpty() ? std::string() : programFolder_);
  const auto label = [this](QAction* item, const char* id) {
    if (!item) return;
    const tralvo::ItemLine line = tralvo::SplitItemLine(GetText(id));
    item->setText(tralvo::qt::FromBytes(UiPage(), line.caption));
    item->setStatusTip(tralvo::qt::FromBytes(UiPage(), line.hint));
  };
  const auto bind = [this, label](QAction* item, const char* id, QMenu* menu, const std::function<void()>& command) {
    if (!item) return;
    connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
    if (menu) connect(menu, &QMenu::aboutToShow, this, [label, item = QPointer<QAction>(item), id] { label(item, id); });
  };
  bind(Concordance1, "TM_CONCORDANCE", Search1, [this] { memory_->Concordance(); });
  bind(Pretranslate1, "TM_PRETRANSLATE", Test1, [this] { memory_->Pretranslate(); });
  // Preferences > Translation memory..., made when the menu first opens
  // (as the Code page submenu), after the items a module puts there.
  QMenu* preferences = Preferences1;
  if (!preferences) return;
  // Made again when a module's rebuild of the menu has deleted it.
  connect(preferences, &QMenu::aboutToShow, this, [this, preferences, label, item = QPointer<QAction>()]() mutable {
    if (!item) {
      item = new QAction(preferences);
      item->setObjectName(QStringLiteral("TranslationMemory1"));
      item->setProperty(QtMenuBinding::kOutsideWalkProperty, true);
      preferences->addAction(item);
      connect(item, &QAction::triggered, this, [this] { RunCommand([this] { memory_->Preferences(); }); });
    }
    label(item, "TM_PREFERENCES");
  });
}
