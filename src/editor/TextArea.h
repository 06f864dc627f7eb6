#pragma once
// The editing area: a text store that holds any text, laid out only where it is seen.
// Positions are UTF-16 code units of the document, where a line break (CR LF) counts two.

#include "editor/PrimarySelection.h"
#include "editor/SliceLayouts.h"
#include "editor/TextDocument.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QBrush>
#include <QElapsedTimer>
#include <QTextLayout>
#include <QTextOption>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QLineF;
class QPainter;
class QMimeData;
class QTextLayout;
class QTextLine;

namespace editor {

class TextFormatter;
class ColouredRows;
class LineNumberMargin;

class TextArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TextArea(QWidget *parent = nullptr);
    ~TextArea() override;

    // The document shown: store, undo history and the gate, usable without this widget.
    [[nodiscard]] TextDocument &document() { return m_document; }
    [[nodiscard]] const TextStore &store() const { return m_store; }
    [[nodiscard]] qsizetype length() const { return m_store.size(); }
    // The characters of [start, end) as they stand in the document (CR LF breaks).
    [[nodiscard]] QString text(qsizetype start, qsizetype end) const;
    // The same with every break a single LF, as other programs and assistive technology take text.
    [[nodiscard]] QString plainText(qsizetype start, qsizetype end) const;

    // Replaces the whole document without undo (every break already CR LF); caret and view at the
    // start, and the text loaded is the save point.
    void load(TextStore store);
    // Replaces the whole document with `store` as one undo step (not inside an edit group); the
    // caret goes to `caret`, or to the end of a shorter text.
    void replaceWhole(TextStore store, qsizetype caret, std::shared_ptr<EditCompanion> companion = {});
    // Replaces [start, end) with `text`, let in through the gate with its breaks made CR LF;
    // the caret goes after the new text. One undo step unless an edit group is open.
    void replaceRange(qsizetype start, qsizetype end, const QString &text);

    [[nodiscard]] qsizetype caret() const { return m_caret; }
    [[nodiscard]] qsizetype anchor() const { return m_anchor; }
    [[nodiscard]] qsizetype selectionStart() const { return qMin(m_anchor, m_caret); }
    [[nodiscard]] qsizetype selectionEnd() const { return qMax(m_anchor, m_caret); }
    [[nodiscard]] bool hasSelection() const { return m_anchor != m_caret; }
    // Positions are kept inside the text and never between the CR and LF of a break.
    void setSelection(qsizetype anchor, qsizetype caret);

    // Replaces each [start, start + length) with `text` (through the gate) as one undo step, from
    // the last to the first; `starts` ascend and the ranges do not overlap (TextAreaReplace.cpp).
    void replaceEach(const std::vector<qsizetype> &starts, qsizetype length, const QString &text);
    // The same with a range and a text of its own for each, each text through the gate.
    void replaceEach(std::vector<TextReplacement> replacements);

    // Who tells the formats of the text drawn (null: none); not owned. After a change of the
    // formats of [start, end), formatsChanged lays that text out again.
    void setFormatter(TextFormatter *formatter);
    [[nodiscard]] TextFormatter *formatter() const { return m_layouts.formatter(); }
    void formatsChanged(qsizetype start, qsizetype end);

    // Ranges of the document drawn with a wavy line under them, in `colour`; sorted, apart. They
    // move with the text an edit moves; one an edit touches is dropped (TextAreaUnderlines.cpp).
    void setUnderlines(std::vector<std::pair<qsizetype, qsizetype>> ranges, const QColor &colour);
    [[nodiscard]] const std::vector<std::pair<qsizetype, qsizetype>> &underlines() const { return m_underlines; }
    // The document's stretch on screen: from the top row's start to the last shown row's end.
    [[nodiscard]] std::pair<qsizetype, qsizetype> visibleRange() const;

    // Ranges drawn on a background of their own beneath the text, until the next change of the
    // text drops them all (their owner tells them again for the text as it then is).
    struct Highlight
    {
        qsizetype start;
        qsizetype end;
        QBrush background;
    };
    void setHighlights(std::vector<Highlight> highlights);
    [[nodiscard]] const std::vector<Highlight> &highlights() const { return m_highlights; }

    // Asked after each piece of text typed, with the caret after it: text to put at the caret as
    // part of the same typing, so that one undo takes both back; empty for none.
    using TypingCompletion = std::function<QString(qsizetype caret)>;
    void setTypingCompletion(TypingCompletion completion) { m_typingCompletion = std::move(completion); }

    // Every edit between these is one undo step; they nest.
    void beginEditGroup();
    void endEditGroup();

    [[nodiscard]] bool canUndo() const { return m_document.canUndo(); }
    [[nodiscard]] bool canRedo() const { return m_document.canRedo(); }

    // Whether the text differs from what was last loaded or marked saved, as undo and redo reach it.
    [[nodiscard]] bool isModified() const { return m_document.isModified(); }
    // The document now equals its file.
    void setSavePoint() { m_document.setSavePoint(); }
    // The document equals no file (a recovered copy), until the next save point.
    void forgetSavePoint() { m_document.forgetSavePoint(); }

    // The font the text is shown in at 100 %; the area draws it scaled by the zoom.
    void setBaseFont(const QFont &font);
    [[nodiscard]] const QFont &baseFont() const { return m_baseFont; }
    // The zoom in percent, from kLeastZoom to kMostZoom. Ctrl++ and Ctrl+= go a step larger, Ctrl+-
    // a step smaller, Ctrl+0 back to 100 %, Ctrl with the wheel a step a notch (TextAreaZoom.cpp).
    static constexpr int kLeastZoom = 50;
    static constexpr int kMostZoom = 400;
    [[nodiscard]] int zoom() const { return m_zoom; }
    // Clamped to the range; zoomChanged when the zoom changes.
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();

    // Enter also inserts the blanks and tabs that begin the caret's line, up to the caret, in the
    // same undo step (TextAreaIndent.cpp). Off: Enter inserts the break alone.
    void setAutoIndent(bool on) { m_autoIndent = on; }
    [[nodiscard]] bool autoIndent() const { return m_autoIndent; }
    // Tab inserts the text's indentation unit (Indentation.h) and, over several lines, indents each;
    // Shift+Tab takes one unit off; Ctrl+Tab and Ctrl+Shift+Tab move the focus. Off: Tab and
    // Shift+Tab move the focus and nothing is inserted.
    void setTabIndents(bool on) { m_tabIndents = on; }
    [[nodiscard]] bool tabIndents() const { return m_tabIndents; }
    // Indents each line the selection touches, or takes one unit off each, as Tab and Shift+Tab do;
    // one undo step.
    void indentLines();
    void unindentLines();

    // A margin at the left with each line's number at its first row, the caret's line in bold; a
    // click there selects the line (TextAreaMargin.cpp). Off: no margin at all.
    void setLineNumbersShown(bool on);
    [[nodiscard]] bool lineNumbersShown() const { return m_margin != nullptr && m_lineNumbers; }
    // A row on screen: its line, whether it is the line's first row, and its top (viewport y).
    struct ScreenRow
    {
        qsizetype line;
        bool firstOfLine;
        int top;
    };
    // The rows on screen from the top one down; a screen's worth at most.
    [[nodiscard]] std::vector<ScreenRow> screenRows() const;
    [[nodiscard]] int rowHeightOnScreen() const { return rowHeight(); }

    // How rows break: at word boundaries, anywhere inside a run that has none.
    [[nodiscard]] QTextOption::WrapMode wordWrapMode() const { return QTextOption::WrapAtWordBoundaryOrAnywhere; }

    // Geometry in viewport coordinates: the caret rectangle at `pos` (null when off screen), and the
    // position nearest to a point.
    [[nodiscard]] QRect cursorRectAt(qsizetype pos) const;
    [[nodiscard]] qsizetype positionAt(const QPoint &point) const;
    // Scrolls the least needed to show the caret, or any position.
    void ensureCaretVisible() { ensureVisible(m_caret); }
    void ensureVisible(qsizetype pos);
    // The document position at the start of the top row on screen.
    [[nodiscard]] qsizetype topPosition() const { return m_topPos; }

    // A document position as an offset of the accessible text, where a break counts one, and back.
    [[nodiscard]] qsizetype accessibleOffset(qsizetype pos) const;
    [[nodiscard]] qsizetype positionOfAccessibleOffset(qsizetype offset) const;

    // Nominal length of a slice of a line that is laid out as one piece (a slice ends at a row's
    // end, so it is a row longer at most): a key typed in a long line lays out a few slices again.
    static constexpr qsizetype kSliceLength = SliceLayouts::kSliceLength;

    // What the document makes of text that comes in: every break CR LF, and each character it cannot
    // hold in a form it can. The document's side sets it; without one only the breaks change.
    using Gate = TextDocument::Gate;
    void setGate(Gate gate) { m_document.setGate(std::move(gate)); }
    // Text as the document holds it, through the gate.
    [[nodiscard]] QString admitted(QStringView text) const { return m_document.admitted(text); }

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void deleteSelection();

signals:
    void textChanged();
    void selectionChanged();
    // Once per edit applied to the store (typing, commands, undo, redo, load), after the change.
    void contentsChange(qsizetype position, qsizetype removed, qsizetype added);
    void modificationChanged(bool modified);
    // Whatever changed the zoom: a key, the wheel or setZoom.
    void zoomChanged(int percent);
    // What is on screen moved to other text (scrolling, a new size), seen when it is next drawn.
    void viewMoved();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Text that comes from outside (paste, drop): through the gate, breaks made CR LF.
    virtual void insertFromMimeData(const QMimeData *source);
    [[nodiscard]] virtual QMimeData *mimeDataOfSelection() const;
    // Puts dropped text at `pos`: moved when `move`, else copied. Text dragged from this area's
    // own selection (`ownSelection`) and released inside it or at either edge changes nothing
    // (returns false).
    bool dropText(qsizetype pos, const QString &text, bool ownSelection, bool move);

private:
    using Row = SliceLayouts::Row;
    using RowLine = SliceLayouts::RowLine;

    // Editing (TextArea.cpp)
    void edit(qsizetype start, qsizetype end, const QString &text, UndoStep::Kind kind);
    // Replace All's one step, its texts already through the gate (TextAreaReplace.cpp).
    void replaceAdmitted(const std::vector<TextReplacement> &replacements);
    // The same, the selection after it from `anchorAfter` to `caretAfter` (undo and redo keep it).
    void editSelecting(qsizetype start, qsizetype end, const QString &text, UndoStep::Kind kind,
                       qsizetype anchorAfter, qsizetype caretAfter);
    // The view's side of every change of the document: layouts, the top row, accessibility events.
    void documentAboutToChange(qsizetype position, qsizetype removed, qsizetype added);
    void documentChanged(qsizetype position, qsizetype removed, qsizetype added);
    void typeText(const QString &text);
    void eraseTo(qsizetype pos);
    void moveCaret(qsizetype pos, bool extend);
    [[nodiscard]] qsizetype snapped(qsizetype pos) const;
    [[nodiscard]] QString accessibleText(qsizetype start, qsizetype end) const;
    void notifyCaret(qsizetype oldAnchor, qsizetype oldCaret);
    // Puts back the selection an undo or redo step recorded, and tells the view and listeners.
    void restoreSelection(qsizetype anchor, qsizetype caret);
    // The X primary selection: claimed by every selection, its text kept before the text changes.
    void claimPrimarySelection();
    void keepPrimarySelection();
    void pastePrimarySelection(qsizetype pos);

    // Movement (TextAreaInput.cpp)
    [[nodiscard]] int charClass(qsizetype pos) const;
    [[nodiscard]] qsizetype nextChar(qsizetype pos) const;
    [[nodiscard]] qsizetype previousChar(qsizetype pos) const;
    [[nodiscard]] qsizetype nextWord(qsizetype pos) const;
    [[nodiscard]] qsizetype previousWord(qsizetype pos) const;
    [[nodiscard]] std::pair<qsizetype, qsizetype> wordAt(qsizetype pos) const;
    [[nodiscard]] qsizetype verticalTarget(int rows);
    bool handleMovement(QKeyEvent *event);
    bool handleEditingKey(QKeyEvent *event);
    [[nodiscard]] bool isEditingShortcut(QKeyEvent *event) const;
    void extendMouseSelection(const QPoint &point);
    void startDrag();

    // Indentation (TextAreaIndent.cpp)
    bool handleIndentKey(QKeyEvent *event);
    void changeIndentation(bool deeper);

    // Margin (TextAreaMargin.cpp)
    void placeMargin();
    void fitMarginWidth();

    // Zoom (TextAreaZoom.cpp)
    [[nodiscard]] static bool isZoomKey(const QKeyEvent *event);
    bool handleZoomKey(const QKeyEvent *event);
    bool handleZoomWheel(const QWheelEvent *event);

    // View (TextAreaView.cpp)
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int visibleRows() const;
    [[nodiscard]] int wrapWidth() const;
    // The row's top in viewport coordinates, if it is within `limit` rows of the top one.
    [[nodiscard]] std::optional<int> rowTop(const Row &row, int limit) const;
    void setTop(qsizetype pos);
    void keepTopInRange();
    [[nodiscard]] bool documentFits() const;
    void syncScrollBar();
    [[nodiscard]] qsizetype scrollUnit(qsizetype pos) const;
    [[nodiscard]] qsizetype positionOfScrollUnit(qsizetype unit) const;
    void scrollRows(int rows);
    void restartCaretBlink();
    void drawHighlights(QPainter &painter, const QTextLayout &layout, const QPointF &origin, qsizetype start,
                        qsizetype end, const QRect &clip) const;

    // Underlines (TextAreaUnderlines.cpp)
    void moveUnderlines(qsizetype position, qsizetype removed, qsizetype added);
    // Where the wavy lines go under the ranges in the slice [start, end) drawn at `origin`: one
    // line along the bottom of each stretch of a row.
    void addUnderlines(std::vector<QLineF> &waves, const QTextLayout &layout, const QPointF &origin,
                       qsizetype start, qsizetype end) const;
    void drawWaves(QPainter &painter, const std::vector<QLineF> &waves) const;

    TextDocument m_document;
    const TextStore &m_store = m_document.store();
    UndoHistory &m_history = m_document.history();
    // What documentAboutToChange saw for documentChanged.
    struct PendingChange
    {
        qsizetype line = 0;
        qsizetype lastLine = 0; // the line that held the end of the removed text
        bool tellAccessibility = false;
        qsizetype accessibleOffset = 0;
        QString accessibleRemoved;
    } m_change;
    bool m_loading = false;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    qreal m_desiredX = -1; // kept by Up and Down across rows of different lengths

    qsizetype m_topPos = 0;
    bool m_syncingScrollBar = false;
    // What the last paint showed, to tell viewMoved.
    qsizetype m_paintedTop = -1;
    QSize m_paintedSize;

    std::vector<std::pair<qsizetype, qsizetype>> m_underlines;
    QColor m_underlineColour;

    QPointer<PrimarySelection> m_primary;

    QFont m_baseFont;
    int m_zoom = 100;
    int m_wheelZoom = 0; // the wheel's turn towards the next zoom step, in eighths of a degree

    bool m_autoIndent = false;
    bool m_tabIndents = false;
    bool m_lineNumbers = false;
    LineNumberMargin *m_margin = nullptr; // made the first time the numbers are shown
    int m_marginDigits = 0;

    QString m_preedit;
    int m_preeditCursor = 0;

    QBasicTimer m_blink;
    bool m_caretShown = true;
    QBasicTimer m_autoScroll;
    QPoint m_lastMouse;
    bool m_selecting = false;
    bool m_selectingWords = false;
    bool m_dragCandidate = false;
    bool m_droppedHere = false;
    QPoint m_pressPoint;
    QElapsedTimer m_lastDoubleClick;
    QPoint m_doubleClickPoint;
    qsizetype m_dropCaret = -1;
    std::pair<qsizetype, qsizetype> m_wordAnchor{0, 0};
    std::vector<Highlight> m_highlights;
    TypingCompletion m_typingCompletion;

    // After the store, the text being composed and the caret, which it reads.
    SliceLayouts m_layouts{m_store, m_preedit, m_caret};
};

} // namespace editor
