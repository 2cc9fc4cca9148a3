/*
 * Makes a QScintilla widget the workbench's editor pane: it sets the pane up (UTF-8, the lexer,
 * tabs, one bookmark gutter), clears every standard key binding and filters the pane's key events.
 * Keys come from two tables: plain editor commands bound in Scintilla's own key map, and actions
 * HandleKey carries out, some of them through hooks the window may set in place of the pane's own
 * code. A selecting key extends the selection in the shape of the current mode (normal, column or
 * line); line mode keeps its own anchor and caret. Bookmarks are Scintilla markers, one number per
 * marker, each with a remembered column, cleared when the whole text goes.
 */
#include "ui/editor/editor_pane.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "ui/platform/dialogs.h"
#include "ui/editor/lng_lexer.h"
#include "ui/editor/pane_edits.h"
#include "ui/editor/pane_markers.h"

namespace {

using S = QsciScintillaBase;

// Drops the keypad and any other flag, leaving only the four modifiers the tables name.
constexpr Qt::KeyboardModifiers kModifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kAltShift = Qt::AltModifier | Qt::ShiftModifier;

// The one integer both key maps are keyed by; a lookup must use a Normalized key to match the
// tables' rows.
int Combined(Qt::KeyboardModifiers modifiers, int key) { return QKeyCombination(modifiers, Qt::Key(key)).toCombined(); }

// The key as the tables name it: Backtab is Shift+Tab, the keypad's Enter
// is Enter, the keypad flag is dropped.
QKeyCombination Normalized(const QKeyEvent* event) {
  Qt::KeyboardModifiers modifiers = event->modifiers() & kModifierMask;
  int key = event->key();
  // Qt reports Shift+Tab as Backtab; the tables have it as Tab with Shift.
  if (key == Qt::Key_Backtab) {
    key = Qt::Key_Tab;
    modifiers |= Qt::ShiftModifier;
  } else if (key == Qt::Key_Enter) {
    key = Qt::Key_Return;
  }
  return QKeyCombination(modifiers, Qt::Key(key));
}

// The table's plain editor commands, bound in Scintilla's key map.
struct ScintillaKey {
  Qt::KeyboardModifiers modifiers;
  int qtKey;
  int sciKey;
  unsigned int command;
};

// Each row serves twice: InstallKeyTable binds sciKey with its modifiers in Scintilla's key map,
// and ScintillaKeys records qtKey so HandleKey leaves the key to Scintilla. Letter keys use the
// capital ASCII letter as Scintilla's key code.
const ScintillaKey kScintillaKeys[] = {
    {kNone, Qt::Key_Up, S::SCK_UP, S::SCI_LINEUP},
    {kShift, Qt::Key_Up, S::SCK_UP, S::SCI_LINEUPEXTEND},
    {kCtrl, Qt::Key_Up, S::SCK_UP, S::SCI_LINESCROLLUP},
    {kNone, Qt::Key_Down, S::SCK_DOWN, S::SCI_LINEDOWN},
    {kShift, Qt::Key_Down, S::SCK_DOWN, S::SCI_LINEDOWNEXTEND},
    {kCtrl, Qt::Key_Down, S::SCK_DOWN, S::SCI_LINESCROLLDOWN},
    {kNone, Qt::Key_Left, S::SCK_LEFT, S::SCI_CHARLEFT},
    {kShift, Qt::Key_Left, S::SCK_LEFT, S::SCI_CHARLEFTEXTEND},
    {kCtrl, Qt::Key_Left, S::SCK_LEFT, S::SCI_WORDLEFT},
    {kCtrlShift, Qt::Key_Left, S::SCK_LEFT, S::SCI_WORDLEFTEXTEND},
    {kNone, Qt::Key_Right, S::SCK_RIGHT, S::SCI_CHARRIGHT},
    {kShift, Qt::Key_Right, S::SCK_RIGHT, S::SCI_CHARRIGHTEXTEND},
    {kCtrl, Qt::Key_Right, S::SCK_RIGHT, S::SCI_WORDRIGHT},
    {kCtrlShift, Qt::Key_Right, S::SCK_RIGHT, S::SCI_WORDRIGHTEXTEND},
    {kNone, Qt::Key_PageUp, S::SCK_PRIOR, S::SCI_PAGEUP},
    {kShift, Qt::Key_PageUp, S::SCK_PRIOR, S::SCI_PAGEUPEXTEND},
    {kNone, Qt::Key_PageDown, S::SCK_NEXT, S::SCI_PAGEDOWN},
    {kShift, Qt::Key_PageDown, S::SCK_NEXT, S::SCI_PAGEDOWNEXTEND},
    {kNone, Qt::Key_Home, S::SCK_HOME, S::SCI_HOME},
    {kShift, Qt::Key_Home, S::SCK_HOME, S::SCI_HOMEEXTEND},
    {kCtrl, Qt::Key_Home, S::SCK_HOME, S::SCI_DOCUMENTSTART},
    {kCtrlShift, Qt::Key_Home, S::SCK_HOME, S::SCI_DOCUMENTSTARTEXTEND},
    {kNone, Qt::Key_End, S::SCK_END, S::SCI_LINEEND},
    {kShift, Qt::Key_End, S::SCK_END, S::SCI_LINEENDEXTEND},
    {kCtrl, Qt::Key_End, S::SCK_END, S::SCI_DOCUMENTEND},
    {kCtrlShift, Qt::Key_End, S::SCK_END, S::SCI_DOCUMENTENDEXTEND},
    {kNone, Qt::Key_Insert, S::SCK_INSERT, S::SCI_EDITTOGGLEOVERTYPE},
    {kNone, Qt::Key_Delete, S::SCK_DELETE, S::SCI_CLEAR},
    {kNone, Qt::Key_Backspace, S::SCK_BACK, S::SCI_DELETEBACK},
    {kShift, Qt::Key_Backspace, S::SCK_BACK, S::SCI_DELETEBACK},
    {kCtrl, Qt::Key_Backspace, S::SCK_BACK, S::SCI_DELWORDLEFT},
    {kCtrl, Qt::Key_T, 'T', S::SCI_DELWORDRIGHTEND},
    {kCtrl, Qt::Key_Y, 'Y', S::SCI_LINEDELETE},
    {kCtrlShift, Qt::Key_Y, 'Y', S::SCI_DELLINERIGHT},
    {kNone, Qt::Key_Return, S::SCK_RETURN, S::SCI_NEWLINE},
    {kCtrl, Qt::Key_M, 'M', S::SCI_NEWLINE},
    {kNone, Qt::Key_Tab, S::SCK_TAB, S::SCI_TAB},
    {kShift, Qt::Key_Tab, S::SCK_TAB, S::SCI_BACKTAB},
    {kCtrl, Qt::Key_A, 'A', S::SCI_SELECTALL},
};

// Meta has no counterpart here, so no row of the table may use it.
int SciModifiers(Qt::KeyboardModifiers modifiers) {
  int m = 0;
  if (modifiers & Qt::ShiftModifier) m |= S::SCMOD_SHIFT;
  if (modifiers & Qt::ControlModifier) m |= S::SCMOD_CTRL;
  if (modifiers & Qt::AltModifier) m |= S::SCMOD_ALT;
  return m;
}

// The keys handled here rather than by Scintilla's key map.
enum class Action {
  PageTop, PageBottom, SelPageTop, SelPageBottom,
  InsertLine, NormalSelect, ColumnSelect, LineSelect,
  BlockIndent, BlockUnindent, MatchBracket,
  Undo, EditorUndo, Redo, Copy, Cut, Paste,
  // Ten values after GotoMarker0 are kept for the goto actions, so SetMarker0 + n follows them;
  // kBookmarkCount above 10 would make goto numbers run into the set numbers.
  GotoMarker0, SetMarker0 = GotoMarker0 + 10,
};

// Built once, on the first call. Ctrl+digit goes to a bookmark and Ctrl+Shift+digit sets one, e.g.
// Ctrl+Shift+3 maps to SetMarker0 + 3.
const std::unordered_map<int, Action>& CustomKeys() {
  static const std::unordered_map<int, Action> keys = [] {
    std::unordered_map<int, Action> k = {
        {Combined(kCtrl, Qt::Key_PageUp), Action::PageTop},
        {Combined(kCtrl, Qt::Key_PageDown), Action::PageBottom},
        {Combined(kCtrlShift, Qt::Key_PageUp), Action::SelPageTop},
        {Combined(kCtrlShift, Qt::Key_PageDown), Action::SelPageBottom},
        {Combined(kCtrl, Qt::Key_N), Action::InsertLine},
        {Combined(kCtrlShift, Qt::Key_N), Action::NormalSelect},
        {Combined(kCtrlShift, Qt::Key_C), Action::ColumnSelect},
        {Combined(kCtrlShift, Qt::Key_L), Action::LineSelect},
        {Combined(kCtrlShift, Qt::Key_I), Action::BlockIndent},
        {Combined(kCtrlShift, Qt::Key_U), Action::BlockUnindent},
        {Combined(kCtrlShift, Qt::Key_B), Action::MatchBracket},
        {Combined(kCtrl, Qt::Key_Z), Action::Undo},
        {Combined(kAlt, Qt::Key_Backspace), Action::EditorUndo},
        {Combined(kCtrlShift, Qt::Key_Z), Action::Redo},
        {Combined(kAltShift, Qt::Key_Backspace), Action::Redo},
        {Combined(kCtrl, Qt::Key_C), Action::Copy},
        {Combined(kCtrl, Qt::Key_Insert), Action::Copy},
        {Combined(kCtrl, Qt::Key_X), Action::Cut},
        {Combined(kShift, Qt::Key_Delete), Action::Cut},
        {Combined(kCtrl, Qt::Key_V), Action::Paste},
        {Combined(kShift, Qt::Key_Insert), Action::Paste},
    };
    for (int n = 0; n < EditorPane::kBookmarkCount; ++n) {
      k[Combined(kCtrl, Qt::Key_0 + n)] = static_cast<Action>(static_cast<int>(Action::GotoMarker0) + n);
      k[Combined(kCtrlShift, Qt::Key_0 + n)] = static_cast<Action>(static_cast<int>(Action::SetMarker0) + n);
    }
    return k;
  }();
  return keys;
}

// Used only to learn that a key is Scintilla's, so the commands themselves are never read from it.
const std::unordered_map<int, unsigned int>& ScintillaKeys() {
  static const std::unordered_map<int, unsigned int> keys = [] {
    std::unordered_map<int, unsigned int> k;
    for (const ScintillaKey& key : kScintillaKeys) k[Combined(key.modifiers, key.qtKey)] = key.command;
    return k;
  }();
  return keys;
}

// The movement of a selecting key without its selecting: what the caret
// does, from which the selection is then drawn in the current mode.
struct Movement {
  // With command 0, the caret goes to the page's top or bottom (PageTopOrBottom with bottom).
  unsigned int command;  // 0: page top or bottom
  bool bottom;
};
// Only exactly Shift or Ctrl+Shift counts. A -1 means the key has no Ctrl+Shift movement:
// Ctrl+Shift+Left gives SCI_WORDLEFT, Ctrl+Shift+Up gives nothing and falls through to the key
// tables.
std::optional<Movement> SelectingMovement(QKeyCombination keys) {
  const bool shift = keys.keyboardModifiers() == kShift;
  const bool ctrlShift = keys.keyboardModifiers() == kCtrlShift;
  if (!shift && !ctrlShift) return std::nullopt;
  // The command with Shift, and with Ctrl+Shift (0: none; for the page keys
  // page top or bottom).
  const auto pick = [shift](long alone, long withCtrl, bool bottom = false) -> std::optional<Movement> {
    const long command = shift ? alone : withCtrl;
    if (command < 0) return std::nullopt;
    return Movement{static_cast<unsigned int>(command), bottom};
  };
  switch (keys.key()) {
    case Qt::Key_Up: return pick(S::SCI_LINEUP, -1);
    case Qt::Key_Down: return pick(S::SCI_LINEDOWN, -1);
    case Qt::Key_Left: return pick(S::SCI_CHARLEFT, S::SCI_WORDLEFT);
    case Qt::Key_Right: return pick(S::SCI_CHARRIGHT, S::SCI_WORDRIGHT);
    case Qt::Key_Home: return pick(S::SCI_HOME, S::SCI_DOCUMENTSTART);
    case Qt::Key_End: return pick(S::SCI_LINEEND, S::SCI_DOCUMENTEND);
    // Shift+PageUp moves a page; Ctrl+Shift+PageUp gives command 0, the top of the page, the same
    // as Action::SelPageTop.
    case Qt::Key_PageUp: return pick(S::SCI_PAGEUP, 0, false);
    case Qt::Key_PageDown: return pick(S::SCI_PAGEDOWN, 0, true);
    default: return std::nullopt;
  }
}

// Scintilla's own column-extending commands, which keep the caret's
// column through short lines.
unsigned int RectangularCommand(QKeyCombination keys) {
  if (keys.keyboardModifiers() != kShift) return 0;
  switch (keys.key()) {
    case Qt::Key_Up: return S::SCI_LINEUPRECTEXTEND;
    case Qt::Key_Down: return S::SCI_LINEDOWNRECTEXTEND;
    case Qt::Key_Left: return S::SCI_CHARLEFTRECTEXTEND;
    case Qt::Key_Right: return S::SCI_CHARRIGHTRECTEXTEND;
    case Qt::Key_Home: return S::SCI_HOMERECTEXTEND;
    case Qt::Key_End: return S::SCI_LINEENDRECTEXTEND;
    case Qt::Key_PageUp: return S::SCI_PAGEUPRECTEXTEND;
    case Qt::Key_PageDown: return S::SCI_PAGEDOWNRECTEXTEND;
    default: return 0;
  }
}

// A numbered circle, drawn into a 30-pixel gutter 12 pixels from its left
// edge (Scintilla centres the picture in the margin).
QImage BookmarkImage(int number) {
  // The 28-pixel image centred in the 30-pixel gutter sits 1 pixel in, so kLeft 11 puts the circle
  // 12 pixels from the gutter's edge. The half-pixel offset and the diameter of kHeight - 1 keep
  // the antialiased outline inside the image.
  constexpr int kWidth = 28, kHeight = 14, kLeft = 11;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0, 0, 128));
  p.setBrush(QColor(255, 255, 170));
  p.drawEllipse(QRectF(kLeft + 0.5, 0.5, kHeight - 1, kHeight - 1));
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  // The number is centred in the same 14-pixel square as the circle.
  p.drawText(QRect(kLeft, 0, kHeight, kHeight), Qt::AlignCenter, QString::number(number));
  return image;
}

}  // namespace

EditorPane::EditorPane(QsciScintilla* pane, QObject* parent)
    : QObject(parent), pane_(pane), paneObject_(pane), viewport_(pane->viewport()), lexer_(new LngLexer(pane)) {
  Configure();
  InstallKeyTable();
  pane_->installEventFilter(this);
  pane_->viewport()->installEventFilter(this);
  // Only position, type, length and lines added are passed on to TextModified.
  connect(pane_, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int length, int linesAdded, int, int, int, int, int) {
            TextModified(position, type, length, linesAdded);
          });
}

EditorPane::~EditorPane() = default;

// The pane is reached only through this and through SendScintilla calls for text and colour
// arguments.
long EditorPane::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return pane_->SendScintilla(message, wParam, lParam);
}

void EditorPane::Configure() {
  // Typing must not cost time that grows with the document (pane_edits.h).
  pane_edits::InstallPlainAccessibility();
  pane_edits::ReportEditsBeforehand(pane_);
  pane_->setUtf8(true);
  lexer_->SetBaseFont(LngLexer::PaneFont(pane_));
  pane_->setLexer(lexer_);
  pane_->setTabWidth(kTabWidth);
  pane_->setIndentationWidth(kTabWidth);
  pane_->setIndentationsUseTabs(true);
  pane_->setCaretLineVisible(false);
  pane_->setOverwriteMode(false);
  pane_->setAutoIndent(false);
  pane_->setBraceMatching(QsciScintilla::NoBraceMatch);
  // Typing into a column selection types on every line of it, as deleting
  // does; a paste into one goes to every line too.
  Send(S::SCI_SETADDITIONALSELECTIONTYPING, 1UL);
  Send(S::SCI_SETMULTIPASTE, static_cast<unsigned long>(S::SC_MULTIPASTE_EACH));

  // The gutter: one 30-pixel margin in the button face colour that shows
  // the ten bookmarks; no line numbers.
  const QColor face = pane_->palette().color(QPalette::Button);
  // All five margins are first made zero wide, then margin 0 alone becomes the colour margin; its
  // mask takes marker bits 0 to kBookmarkCount - 1, e.g. 1023 for ten.
  for (int margin = 0; margin < 5; ++margin) Send(S::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), 0L);
  Send(S::SCI_SETMARGINTYPEN, 0UL, static_cast<long>(S::SC_MARGIN_COLOUR));
  Send(S::SCI_SETMARGINMASKN, 0UL, static_cast<long>((1u << kBookmarkCount) - 1));
  pane_->SendScintilla(S::SCI_SETMARGINBACKN, 0UL, face);
  Send(S::SCI_SETMARGINWIDTHN, 0UL, static_cast<long>(kGutterWidth));
  // Two pixels between the gutter and the text.
  Send(S::SCI_SETMARGINLEFT, 0UL, 2L);
}

// Markers are defined once, at the first SetBookmark; marker number n is drawn as bookmark n.
void EditorPane::DefineBookmarkMarkers() {
  if (markersDefined_) return;
  markersDefined_ = true;
  for (int n = 0; n < kBookmarkCount; ++n) pane_->markerDefine(BookmarkImage(n), n);
}

// Binds only the table's rows afterwards, so any key not in kScintillaKeys has no Scintilla
// command.
void EditorPane::InstallKeyTable() {
  // Nothing of QScintilla's standard bindings may stay: they would claim
  // keys that belong to the window's menus.
  pane_->standardCommands()->clearKeys();
  pane_->standardCommands()->clearAlternateKeys();
  Send(S::SCI_CLEARALLCMDKEYS);
  // Scintilla's key definition is the key code plus the modifiers shifted 16 bits, e.g. SCK_LEFT +
  // (SCMOD_CTRL << 16) for Ctrl+Left.
  for (const ScintillaKey& key : kScintillaKeys)
    Send(S::SCI_ASSIGNCMDKEY, static_cast<unsigned long>(key.sciKey + (SciModifiers(key.modifiers) << 16)),
         static_cast<long>(key.command));
}

bool EditorPane::IsBound(QKeyCombination keys) {
  const int combined = keys.toCombined();
  // True for a key of either table; ShortcutOverride claims such keys for the pane.
  return CustomKeys().count(combined) || ScintillaKeys().count(combined);
}

// Any enabled action anywhere in the window counts unless its shortcut is only for its own widget;
// the window's children are searched on each call.
bool EditorPane::IsMenuShortcut(const QKeySequence& keys) const {
  QWidget* window = pane_->window();
  if (!window) return false;
  const auto actions = window->findChildren<QAction*>();
  return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
    return a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut && a->shortcuts().contains(keys);
  });
}

bool EditorPane::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's events only report a mouse release and are never taken.
  if (watched == viewport_) {
    if (event->type() == QEvent::MouseButtonRelease) emit mouseReleased();
    return false;
  }
  if (watched != paneObject_) return false;
  switch (event->type()) {
    // A menu's shortcut beats the pane's tables: an ignored override lets Qt run the shortcut, an
    // accepted one sends the key to the pane as a KeyPress instead. Keys in neither go the usual
    // way.
    case QEvent::ShortcutOverride: {
      const QKeyCombination keys = Normalized(static_cast<QKeyEvent*>(event));
      if (keys.key() == Qt::Key_unknown || keys.key() == 0) return false;
      // Declining the override lets the menu's shortcut run.
      if (IsMenuShortcut(QKeySequence(keys))) {
        event->ignore();
        return true;
      }
      if (IsBound(keys)) {
        event->accept();
        return true;
      }
      return false;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      emit keyPressed(key->key(), key->modifiers());
      // Tracks overwrite mode beside Scintilla's own Insert binding, which toggles it when
      // HandleKey leaves plain Insert to the key map; a mouse button held down does not count.
      if (key->key() == Qt::Key_Insert && !(key->modifiers() & kModifierMask) &&
          QGuiApplication::mouseButtons() == Qt::NoButton) {
        overwrite_ = !overwrite_;
        emit insertModeChanged(overwrite_);
      }
      return HandleKey(key);
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      emit keyReleased(key->key(), key->modifiers());
      return false;
    }
    default: return false;
  }
}

// True when the key was handled here; false lets QScintilla process it, through Scintilla's key
// map or as typing.
bool EditorPane::HandleKey(QKeyEvent* event) {
  const QKeyCombination keys = Normalized(event);

  // Alt+Shift with the moving keys selects a rectangle, as in other
  // Scintilla editors, whatever the selection mode.
  if (keys.keyboardModifiers() == kAltShift) {
    // Alt+Shift+Backspace is no moving key, so it falls through to its Redo action.
    if (const unsigned int rectangular = RectangularCommand(QKeyCombination(kShift, keys.key()))) {
      Send(rectangular);
      event->accept();
      return true;
    }
  }

  // In column and line modes, selecting keys are taken before the tables. In column mode a plain
  // Shift key uses Scintilla's rectangular command; Ctrl+Shift keys, and all keys in line mode,
  // move the caret through Extend.
  if (mode_ != SelectionMode::Normal) {
    if (const auto movement = SelectingMovement(keys)) {
      const unsigned int rectangular = mode_ == SelectionMode::Column ? RectangularCommand(keys) : 0;
      if (rectangular) {
        Send(rectangular);
      } else {
        const Movement m = *movement;
        Extend([this, m](long caret) { return m.command ? MovedBy(m.command, caret) : PageTopOrBottom(m.bottom, caret); });
      }
      event->accept();
      return true;
    }
  }

  const auto found = CustomKeys().find(keys.toCombined());
  if (found == CustomKeys().end()) {
    // Scintilla's key map does the rest.
    if (ScintillaKeys().count(keys.toCombined())) return false;  // Scintilla's key map
    // Any other key with Ctrl or Alt (not both: that is AltGr typing a
    // character), and any other navigation or function key, does nothing:
    // neither typing nor the scroll area's own scrolling. The context-menu
    // key still opens the menu.
    const Qt::KeyboardModifiers m = keys.keyboardModifiers();
    const bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
    // A key that brings printable text types it, whatever its code: an
    // input method or a character missing from the keyboard map arrives
    // as Key_unknown with its text.
    const bool typesText = !event->text().isEmpty() && event->text().front().isPrint();
    // Qt's codes from Key_Escape upwards are the keys that are not characters, so a function key
    // such as F5 is swallowed while the context-menu key passes.
    const bool special = !typesText && keys.key() >= Qt::Key_Escape && keys.key() != Qt::Key_Menu;
    // Ctrl alone or Alt alone is swallowed; Ctrl with Alt together, as AltGr sends them, types.
    if ((ctrl != alt) || (m & Qt::MetaModifier) || special) {
      event->accept();
      return true;
    }
    return false;  // typing
  }
  const int action = static_cast<int>(found->second);
  const int setMarker0 = static_cast<int>(Action::SetMarker0);
  const int gotoMarker0 = static_cast<int>(Action::GotoMarker0);
  // The window's hook when it is set, else the pane's own code.
  auto run = [](const std::function<void()>& hook, const std::function<void()>& own) { hook ? hook() : own(); };

  // The set actions lie above the goto ones, so SetMarker0 is checked first.
  if (action >= setMarker0) {
    const int n = action - setMarker0;
    // void() gives both branches the same type.
    hooks_.setBookmark ? hooks_.setBookmark(n) : void(SetBookmark(n));
  } else if (action >= gotoMarker0) {
    const int n = action - gotoMarker0;
    hooks_.gotoBookmark ? hooks_.gotoBookmark(n) : void(GotoBookmark(n));
  } else {
    switch (found->second) {
      case Action::PageTop:
      case Action::PageBottom: {
        // The caret moves to the page's top or bottom, keeping its column, and any selection is
        // dropped.
        const long to = PageTopOrBottom(found->second == Action::PageBottom, Send(S::SCI_GETCURRENTPOS));
        Send(S::SCI_GOTOPOS, static_cast<unsigned long>(to));
        break;
      }
      case Action::SelPageTop:
      case Action::SelPageBottom: {
        const bool bottom = found->second == Action::SelPageBottom;
        Extend([this, bottom](long caret) { return PageTopOrBottom(bottom, caret); });
        break;
      }
      case Action::InsertLine: InsertLine(); break;
      case Action::NormalSelect: SetSelectionMode(SelectionMode::Normal); break;
      case Action::ColumnSelect: SetSelectionMode(SelectionMode::Column); break;
      case Action::LineSelect: SetSelectionMode(SelectionMode::Line); break;
      case Action::BlockIndent: BlockIndent(true); break;
      case Action::BlockUnindent: BlockIndent(false); break;
      case Action::MatchBracket: MatchBracket(); break;
      // Ctrl+Z may go to the window's hook; Alt+Backspace always undoes in the pane itself.
      case Action::Undo: run(hooks_.undo, [this] { Undo(); }); break;
      case Action::EditorUndo: Undo(); break;
      case Action::Redo: Redo(); break;
      // Without a hook the keys use Scintilla's clipboard commands directly, not Copy, Cut and
      // Paste with their Dialogs.
      case Action::Copy: run(hooks_.copy, [this] { Send(S::SCI_COPY); }); break;
      case Action::Cut: run(hooks_.cut, [this] { Send(S::SCI_CUT); }); break;
      case Action::Paste: run(hooks_.paste, [this] { Send(S::SCI_PASTE); }); break;
      default: break;
    }
  }
  // Every action from the custom table is taken, whatever it did.
  event->accept();
  return true;
}

// ---- Caret ------------------------------------------------------------------

int EditorPane::CaretLine() const {
  // Lines count from 1.
  return static_cast<int>(Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(Send(S::SCI_GETCURRENTPOS)))) + 1;
}

int EditorPane::CaretColumn() const {
  const long caret = Send(S::SCI_GETCURRENTPOS);
  const long lineStart = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(CaretLine() - 1));
  // Characters, not UTF-8 bytes, counted from 1: a caret after an "é" at the start of a line (two
  // bytes) gives column 2.
  return static_cast<int>(Send(S::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart), caret)) + 1;
}

// ---- Selection ----------------------------------------------------------------

long EditorPane::MovedBy(unsigned int command, long caret) {
  // Moves the real caret from caret, with the selection collapsed, and reads where the command
  // left it; Extend then draws the selection again, so the selection is lost only for the time in
  // between.
  Send(S::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
  Send(command);
  return Send(S::SCI_GETCURRENTPOS);
}

long EditorPane::PageTopOrBottom(bool bottom, long caret) const {
  const long lines = Send(S::SCI_GETLINECOUNT);
  const long first = Send(S::SCI_GETFIRSTVISIBLELINE);
  // At least 1, so a pane too small for a line still gives its first visible line.
  const long onScreen = std::max(1L, Send(S::SCI_LINESONSCREEN));
  long line = Send(S::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(bottom ? first + onScreen - 1 : first));
  line = std::clamp(line, 0L, lines - 1);
  // Scintilla's column counts tabs as their width, so the caret keeps its place on screen across
  // lines.
  const long column = Send(S::SCI_GETCOLUMN, static_cast<unsigned long>(caret));
  return Send(S::SCI_FINDCOLUMN, static_cast<unsigned long>(line), column);
}

// The anchor stays where it is; target turns the current caret into the new one, and the selection
// is drawn in the current mode's shape.
void EditorPane::Extend(const std::function<long(long caret)>& target) {
  switch (mode_) {
    case SelectionMode::Normal: {
      const long anchor = Send(S::SCI_GETANCHOR);
      const long caret = target(Send(S::SCI_GETCURRENTPOS));
      Send(S::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
      break;
    }
    case SelectionMode::Column: {
      // A normal selection met in column mode becomes a rectangle from its anchor.
      const bool rectangular = Send(S::SCI_SELECTIONISRECTANGLE) != 0;
      const long anchor = Send(rectangular ? S::SCI_GETRECTANGULARSELECTIONANCHOR : S::SCI_GETANCHOR);
      const long caret = target(Send(rectangular ? S::SCI_GETRECTANGULARSELECTIONCARET : S::SCI_GETCURRENTPOS));
      Send(S::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
      Send(S::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret));
      break;
    }
    case SelectionMode::Line: {
      // Still exactly the range SelectLines left? Then its remembered anchor and caret are used;
      // any other selection (set by the mouse, say) starts afresh from Scintilla's.
      const bool ours = Send(S::SCI_GETSELECTIONSTART) == lineSelStart_ && Send(S::SCI_GETSELECTIONEND) == lineSelEnd_;
      const long anchor = ours ? lineAnchor_ : Send(S::SCI_GETANCHOR);
      const long caret = target(ours ? lineCaret_ : Send(S::SCI_GETCURRENTPOS));
      SelectLines(anchor, caret);
      break;
    }
  }
  Send(S::SCI_SCROLLCARET);
}

void EditorPane::SelectLines(long anchor, long caret) {
  const long lines = Send(S::SCI_GETLINECOUNT);
  const long a = Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(anchor));
  const long c = Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
  const long first = std::min(a, c), last = std::max(a, c);
  const long start = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
  // Whole lines, each with its line break.
  const long end = last + 1 < lines ? Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1))
                                    : Send(S::SCI_GETLENGTH);
  // A caret before the anchor is put at the start, so its direction survives.
  if (caret >= anchor) Send(S::SCI_SETSEL, static_cast<unsigned long>(start), end);
  else Send(S::SCI_SETSEL, static_cast<unsigned long>(end), start);
  lineAnchor_ = anchor;
  lineCaret_ = caret;
  lineSelStart_ = start;
  lineSelEnd_ = end;
}

void EditorPane::SetSelectionMode(SelectionMode mode) {
  long anchor, caret;
  // The present selection is read in whatever shape it has (rectangle, the pane's own line
  // selection or plain) before the mode changes.
  if (Send(S::SCI_SELECTIONISRECTANGLE)) {
    anchor = Send(S::SCI_GETRECTANGULARSELECTIONANCHOR);
    caret = Send(S::SCI_GETRECTANGULARSELECTIONCARET);
  } else if (mode_ == SelectionMode::Line && Send(S::SCI_GETSELECTIONSTART) == lineSelStart_ &&
             Send(S::SCI_GETSELECTIONEND) == lineSelEnd_) {
    anchor = lineAnchor_;
    caret = lineCaret_;
  } else {
    anchor = Send(S::SCI_GETANCHOR);
    caret = Send(S::SCI_GETCURRENTPOS);
  }
  mode_ = mode;
  // The selection there is takes the new mode's shape.
  if (anchor == caret) return;
  switch (mode) {
    case SelectionMode::Normal: Send(S::SCI_SETSEL, static_cast<unsigned long>(anchor), caret); break;
    case SelectionMode::Column:
      Send(S::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
      Send(S::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret));
      break;
    case SelectionMode::Line: SelectLines(anchor, caret); break;
  }
}

QString EditorPane::SelectedText() const {
  // Scintilla answers the length with room for its terminating NUL.
  const long size = Send(S::SCI_GETSELTEXT, 0UL, 0L);
  // 1 or less is the NUL alone: nothing is selected.
  if (size <= 1) return QString();
  QByteArray bytes(size, '\0');
  pane_->SendScintilla(S::SCI_GETSELTEXT, 0UL, bytes.data());
  // Drops the NUL; the pane holds UTF-8.
  bytes.truncate(size - 1);
  return QString::fromUtf8(bytes);
}

// ---- Editing commands ---------------------------------------------------------

void EditorPane::InsertLine() {
  static const char* const kLineBreaks[] = {"\r\n", "\r", "\n"};
  // Scintilla's line-end modes 0, 1 and 2 are CR LF, CR and LF; the clamp keeps the index inside
  // the table.
  const long eol = std::clamp(Send(S::SCI_GETEOLMODE), 0L, 2L);
  Send(S::SCI_BEGINUNDOACTION);
  // A selection is replaced, as typing would, and the break goes in at the caret with the caret
  // left before it, opening a new line below; all of it is one undo step.
  if (Send(S::SCI_GETSELECTIONSTART) != Send(S::SCI_GETSELECTIONEND)) pane_->SendScintilla(S::SCI_REPLACESEL, 0UL, "");
  const long caret = Send(S::SCI_GETCURRENTPOS);
  pane_->SendScintilla(S::SCI_INSERTTEXT, static_cast<unsigned long>(caret), kLineBreaks[eol]);
  Send(S::SCI_GOTOPOS, static_cast<unsigned long>(caret));
  Send(S::SCI_ENDUNDOACTION);
}

// Indents or unindents every line the selection touches, or the caret's line, by kTabWidth
// columns, as one undo step; tabs are used since the pane is set to indent with them. Unindenting
// stops at 0.
void EditorPane::BlockIndent(bool indent) {
  const long anchor = Send(S::SCI_GETANCHOR);
  const long caret = Send(S::SCI_GETCURRENTPOS);
  const long start = Send(S::SCI_GETSELECTIONSTART);
  const long end = Send(S::SCI_GETSELECTIONEND);
  const long first = Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  long last = Send(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
  // A selection that ends at the start of a line does not take that line.
  const bool endsAtLineStart = last > first && end == Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last));
  if (endsAtLineStart) --last;
  const long width = kTabWidth;

  Send(S::SCI_BEGINUNDOACTION);
  for (long line = first; line <= last; ++line) {
    const long current = Send(S::SCI_GETLINEINDENTATION, static_cast<unsigned long>(line));
    // Only a line with nothing on it is skipped when indenting; a line of blanks is indented.
    const bool empty = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) ==
                       Send(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (indent && empty) continue;  // no blanks are added to empty lines
    const long wanted = indent ? current + width : std::max(0L, current - width);
    if (wanted != current) Send(S::SCI_SETLINEINDENTATION, static_cast<unsigned long>(line), wanted);
  }
  Send(S::SCI_ENDUNDOACTION);

  // With no selection the caret is left where Scintilla's indentation change puts it.
  if (start != end) {
    // The selection keeps covering the same lines, from their starts.
    const long newStart = Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    const long newEnd = endsAtLineStart ? Send(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1))
                                        : Send(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
    if (caret >= anchor) Send(S::SCI_SETSEL, static_cast<unsigned long>(newStart), newEnd);
    else Send(S::SCI_SETSEL, static_cast<unsigned long>(newEnd), newStart);
  }
}

void EditorPane::MatchBracket() {
  // The bracket at the caret, else the one just before it.
  const long caret = Send(S::SCI_GETCURRENTPOS);
  // SCI_BRACEMATCH answers -1 when there is no bracket or no match.
  long match = Send(S::SCI_BRACEMATCH, static_cast<unsigned long>(caret), 0L);
  if (match < 0 && caret > 0)
    match = Send(S::SCI_BRACEMATCH, static_cast<unsigned long>(Send(S::SCI_POSITIONBEFORE, static_cast<unsigned long>(caret))), 0L);
  if (match < 0) return;
  Send(S::SCI_GOTOPOS, static_cast<unsigned long>(match));
  // Up and Down then keep the new column.
  Send(S::SCI_CHOOSECARETX);
}

void EditorPane::Undo() {
  // The guard lasts for the whole undo step.
  const MarkerLinesGuard keep(pane_);
  Send(S::SCI_UNDO);
}

void EditorPane::Redo() {
  const MarkerLinesGuard keep(pane_);
  Send(S::SCI_REDO);
}

void EditorPane::Copy(Dialogs& dialogs) {
  const QString selected = SelectedText();
  // An empty selection leaves the clipboard's content; the pass below still runs on it.
  if (!selected.isEmpty()) dialogs.SetClipboardText(selected);
  // The plain-text pass: whatever the clipboard holds goes back as plain
  // text alone, without the editor's own formats.
  try {
    const QString text = dialogs.ClipboardText();
    dialogs.SetClipboardText(text);
  } catch (const std::exception&) {
    // On failure the selection, when there was one, is put back as it was.
    if (!selected.isEmpty()) dialogs.SetClipboardText(selected);
    dialogs.ShowPlain("E05: Copy&Paste: text too long");
  }
}

void EditorPane::Cut(Dialogs& dialogs) {
  Copy(dialogs);
  // Copy has run in any case; with an empty selection nothing is deleted.
  if (Send(S::SCI_GETSELECTIONEMPTY)) return;
  Send(S::SCI_BEGINUNDOACTION);
  pane_->SendScintilla(S::SCI_REPLACESEL, 0UL, "");
  Send(S::SCI_ENDUNDOACTION);
}

void EditorPane::Paste(Dialogs& dialogs) {
  const QString clipboard = dialogs.ClipboardText();
  // The editor takes text up to a NUL only: rather than paste a part of it
  // without a word, paste nothing and say why.
  if (clipboard.contains(QChar(u'\0'))) {
    dialogs.ShowPlain(std::string(kPasteNulMessage));
    return;
  }
  // The pane is UTF-8, so the clipboard's text goes in as UTF-8.
  const QByteArray text = clipboard.toUtf8();
  // A group of its own: the paste never merges with the typing before it.
  Send(S::SCI_BEGINUNDOACTION);
  pane_->SendScintilla(S::SCI_REPLACESEL, 0UL, text.constData());
  Send(S::SCI_ENDUNDOACTION);
  Send(S::SCI_SCROLLCARET);
}

// ---- Bookmarks ------------------------------------------------------------------

std::optional<EditorPane::Place> EditorPane::Bookmark(int number) const {
  if (number < 0 || number >= kBookmarkCount) return std::nullopt;
  const long line = Send(S::SCI_MARKERNEXT, 0UL, static_cast<long>(1u << number));
  if (line < 0) return std::nullopt;
  // The line counts from 1; the column is the one remembered at setting.
  return Place{static_cast<int>(line) + 1, columns_[static_cast<std::size_t>(number)]};
}

bool EditorPane::SetBookmark(int number) { return SetBookmark(number, CaretLine(), CaretColumn()); }

bool EditorPane::SetBookmark(int number, int line, int column) {
  if (number < 0 || number >= kBookmarkCount) return false;
  // A line outside 1 to the line count sets nothing and returns false.
  if (line < 1 || line > Send(S::SCI_GETLINECOUNT)) return false;
  const unsigned long at = static_cast<unsigned long>(line - 1);
  const long onLine = Send(S::SCI_MARKERGET, at);
  for (int other = 0; other < kBookmarkCount; ++other)
    if (other != number && (onLine & (1L << other))) Send(S::SCI_MARKERDELETE, at, static_cast<long>(other));
  Send(S::SCI_MARKERDELETEALL, static_cast<unsigned long>(number));
  DefineBookmarkMarkers();
  Send(S::SCI_MARKERADD, at, static_cast<long>(number));
  // Columns below 1 are stored as 1.
  columns_[static_cast<std::size_t>(number)] = std::max(column, 1);
  emit bookmarkPlaced(number);
  return true;
}

bool EditorPane::GotoBookmark(int number) {
  const std::optional<Place> place = Bookmark(number);
  if (!place || place->line > Send(S::SCI_GETLINECOUNT)) return false;
  const unsigned long line = static_cast<unsigned long>(place->line - 1);
  const long lineStart = Send(S::SCI_POSITIONFROMLINE, line);
  const long lineEnd = Send(S::SCI_GETLINEENDPOSITION, line);
  // The column counts characters; a line that has become shorter puts the
  // caret at its end.
  long target = lineStart;
  // Steps one character at a time: column 4 takes three steps from the line's start, fewer if the
  // line ends first.
  for (int i = 1; i < place->column && target < lineEnd; ++i)
    target = Send(S::SCI_POSITIONAFTER, static_cast<unsigned long>(target));
  Send(S::SCI_GOTOPOS, static_cast<unsigned long>(std::min(target, lineEnd)));
  Send(S::SCI_CHOOSECARETX);
  return true;
}

void EditorPane::ClearBookmarks() {
  for (int n = 0; n < kBookmarkCount; ++n) Send(S::SCI_MARKERDELETEALL, static_cast<unsigned long>(n));
}

void EditorPane::TextModified(int position, int modificationType, int length, int) {
  // A text emptied as a whole (a new document replacing the old one) takes
  // its bookmarks with it; Scintilla would otherwise gather them on line 1.
  if ((modificationType & S::SC_MOD_DELETETEXT) && Send(S::SCI_GETLENGTH) == 0) ClearBookmarks();
  // Two cases: a delete that leaves the text empty, and, before it happens, a delete of the whole
  // text from position 0.
  if ((modificationType & S::SC_MOD_BEFOREDELETE) && position == 0 && length == Send(S::SCI_GETLENGTH))
    ClearBookmarks();
  // The pane reports its edits only beforehand: its textChanged signal,
  // which QScintilla sends after an edit, is sent here instead.
  if ((modificationType & (S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE)) && pane_edits::ReportsEditsBeforehand(pane_))
    emit pane_->textChanged();
}
