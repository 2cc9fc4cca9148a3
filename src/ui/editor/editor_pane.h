// The translation pane: a QsciScintilla set up as the LNG editor, with its
// fixed key table, ten numbered bookmarks, selection modes and the
// clipboard commands. The window keeps its QsciScintilla ("Memo2") and
// hands it to an EditorPane, which owns the set-up and the key handling.
//
// Keys. Scintilla's own key map is emptied and filled with the table's
// plain editor commands; the rest (page top and bottom, inserting a line
// with the caret staying, selection modes, block indent, bookmarks, undo,
// redo and the clipboard) is handled here. A key that is the shortcut of an
// enabled action of the pane's window (a menu item) is left to that action:
// the pane declines the shortcut override, so the menu's command runs and
// the editor's does not. Cut, copy, paste, undo and the bookmark keys that
// do reach the pane run the hooks the window sets (its own commands), or
// the editor's commands when no hook is set.
//
// Undo: Scintilla keeps an unlimited history; it has no setting for a
// maximum depth, so the history is not cut at 1024 steps.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

class Dialogs;
class LngLexer;
class QKeyEvent;
class QsciScintilla;

class EditorPane : public QObject {
  Q_OBJECT

 public:
  static constexpr int kBookmarkCount = 10;
  static constexpr int kTabWidth = 3;
  static constexpr int kGutterWidth = 30;

  enum class SelectionMode { Normal, Column, Line };

  // Commands whose keys the window may take over.
  struct Hooks {
    std::function<void()> undo = {}, cut = {}, copy = {}, paste = {};
    std::function<void(int)> setBookmark = {}, gotoBookmark = {};
  };

  // Sets the pane up (font, colouring, tabs, gutter, keys) and installs an
  // LngLexer on it. The pane keeps its object name.
  explicit EditorPane(QsciScintilla* pane, QObject* parent = nullptr);
  ~EditorPane() override;

  LngLexer* Lexer() const { return lexer_; }

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // Whether a key sequence belongs to a menu item: any enabled action of the
  // pane's window whose shortcut works outside its own widget.
  bool IsMenuShortcut(const QKeySequence& keys) const;
  // Whether the pane's own key table binds the key.
  static bool IsBound(QKeyCombination keys);

  // --- Caret ---
  // The caret's line and column, 1-based; the column counts characters.
  int CaretLine() const;
  int CaretColumn() const;

  // --- Bookmarks ---
  // Places bookmark n at a line (1-based) and column (1-based, in
  // characters): any other bookmark on that line is removed, bookmark n
  // moves there if it was set elsewhere. A line outside the text places
  // nothing and answers false. Emits bookmarkPlaced.
  bool SetBookmark(int number, int line, int column);
  // At the caret.
  bool SetBookmark(int number);
  // Moves the caret to bookmark n and scrolls it into view when it is set
  // and its line is still within the text; otherwise the caret stays.
  bool GotoBookmark(int number);
  // The bookmark's line and column (1-based), if set.
  struct Place {
    int line = 0;
    int column = 0;
    bool operator==(const Place&) const = default;
  };
  std::optional<Place> Bookmark(int number) const;
  void ClearBookmarks();

  // --- Commands ---
  void Undo();
  void Redo();
  // The editor's copy (nothing selected: the clipboard stays), then the
  // plain-text pass: the clipboard's text is read and written back as plain
  // text only. A failed pass shows "E05: Copy&Paste: text too long" and
  // leaves the editor's copy on the clipboard.
  void Copy(Dialogs& dialogs);
  // Copy, then the selection is deleted as one undo step.
  void Cut(Dialogs& dialogs);
  // Replaces the selection (or inserts at the caret) with the clipboard's
  // text, as one undo step; no text on the clipboard deletes the selection.
  // Text that holds a NUL character is not pasted: kPasteNulMessage is shown.
  void Paste(Dialogs& dialogs);
  static constexpr std::string_view kPasteNulMessage =
      "Copy&Paste: the text on the clipboard holds a NUL character (code 0), which a translation "
      "cannot hold. Nothing was pasted.";
  // The selected text as the editor copies it (a column selection gives
  // its pieces, each followed by a line break).
  QString SelectedText() const;

  SelectionMode GetSelectionMode() const { return mode_; }
  void SetSelectionMode(SelectionMode mode);

  // Whether typing overwrites: the pane's insert mode as the indicator
  // shows it, toggled by Insert alone (see insertModeChanged); never read
  // back from the editor.
  bool Overwrite() const { return overwrite_; }
  static QString InsertModeText(bool overwrite) { return overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"); }

 signals:
  // Before the pane handles a key, and after its release (key, modifiers).
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);
  void keyReleased(int key, Qt::KeyboardModifiers modifiers);
  void mouseReleased();
  // Insert alone, with no modifier key and no mouse button held: the pane
  // toggles insert and overwrite, and so does Overwrite().
  void insertModeChanged(bool overwrite);
  void bookmarkPlaced(int number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  void Configure();
  // The numbered pictures are drawn when the first bookmark is placed: their
  // bold digits would load a font face before the window first shows.
  void DefineBookmarkMarkers();
  void InstallKeyTable();
  bool HandleKey(QKeyEvent* event);
  void TextModified(int position, int modificationType, int length, int linesAdded);

  // Moves the caret as a command does, extending the selection in the
  // current mode: target answers the new caret position for a caret.
  void Extend(const std::function<long(long caret)>& target);
  long MovedBy(unsigned int command, long caret);
  long PageTopOrBottom(bool bottom, long caret) const;
  void SelectLines(long anchor, long caret);
  void InsertLine();
  void BlockIndent(bool indent);
  void MatchBracket();

  QsciScintilla* pane_;
  // The watched objects as plain identities: the filter still sees events
  // while ~QsciScintilla runs, when nothing of the pane may be called.
  const QObject* paneObject_;
  const QObject* viewport_;
  LngLexer* lexer_;
  Hooks hooks_;
  std::array<int, kBookmarkCount> columns_{};  // 1-based character column of each set bookmark
  bool markersDefined_ = false;
  bool overwrite_ = false;
  SelectionMode mode_ = SelectionMode::Normal;
  // Line mode keeps its own ends: the selection shown covers whole lines.
  long lineAnchor_ = 0, lineCaret_ = 0;
  long lineSelStart_ = -1, lineSelEnd_ = -1;
};
