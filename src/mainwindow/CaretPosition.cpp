/*
 * Converts between a store position and a line and column counted in characters, and keeps a
 * status bar label showing the caret's place. Both conversions walk the runs of a single line and
 * carry the previous UTF-16 unit from run to run, so they must go on counting surrogate pairs
 * alike. The label reads the caret when its timer fires, not when the area's signals start it.
 */
#include "mainwindow/CaretPosition.h"
#include "mainwindow/StatusText.h"

#include "editor/TextArea.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

qsizetype charactersIn(const editor::TextRun &run, char16_t &previous)
{
    if (run.windows1252) {
        // Without this, a low half opening a later run would pair with a high half from before
        // these bytes.
        previous = 0;
        return run.length; // one byte, one character
    }
    // A surrogate pair is one character: its second half is not counted.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < run.length; ++i) {
        const char16_t unit = run.utf16[i];
        if (!(QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous)))
            ++characters;
        previous = unit;
    }
    return characters;
}

CaretPlace caretPlace(const editor::TextStore &store, qsizetype pos)
{
    const qsizetype line = store.lineOf(pos);
    qsizetype characters = 0;
    char16_t previous = 0;
    store.forEachRun(store.lineStart(line), pos, [&](const editor::TextRun &run) {
        characters += charactersIn(run, previous);
        return true;
    });
    return {line + 1, characters + 1};
}

qsizetype positionOfPlace(const editor::TextStore &store, CaretPlace place)
{
    const qsizetype line = qBound<qsizetype>(0, place.line - 1, store.lineCount() - 1);
    qsizetype pos = store.lineStart(line);
    qsizetype left = qMax<qsizetype>(0, place.column - 1); // characters still to pass
    char16_t previous = 0;
    store.forEachRun(pos, store.lineEnd(line), [&](const editor::TextRun &run) {
        if (run.windows1252) {
            const qsizetype step = qMin(left, run.length);
            pos += step;
            left -= step;
            previous = 0;
            return left > 0;
        }
        for (qsizetype i = 0; i < run.length; ++i) {
            const char16_t unit = run.utf16[i];
            // The low half of a pair is passed with its high half.
            if (!(QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous))) {
                // Tested only at a unit that starts a character. For column 2 on a line opening
                // with an emoji, the high half takes `left` from 1 to 0, the low half still moves
                // `pos`, and the walk stops 2 units in.
                if (left == 0)
                    return false;
                --left;
            }
            previous = unit;
            ++pos;
        }
        // Goes on even when `left` is 0: the next run may open with the low half of the pair just
        // counted.
        return true;
    });
    return pos;
}

void addCaretPosition(QStatusBar &bar, editor::TextArea &area)
{
    auto *label = new QLabel(&bar);
    label->setObjectName(QStringLiteral("PosicaoCursor"));
    label->setAccessibleName(QStringLiteral("Posição do cursor"));
    bar.addWidget(label);
    // Once per pass of the event loop, however many moves a command or a held key makes.
    auto *pending = new QTimer(label);
    pending->setSingleShot(true);
    pending->setInterval(0);
    // The area is captured by reference, so it must live as long as this timer can fire.
    QObject::connect(pending, &QTimer::timeout, label, [label, &area] {
        const CaretPlace place = caretPlace(area.store(), area.caret());
        showStatusText(*label, QStringLiteral("Linha %1, Coluna %2").arg(place.line).arg(place.column));
    });
    QObject::connect(&area, &editor::TextArea::selectionChanged, pending, qOverload<>(&QTimer::start));
    QObject::connect(&area, &editor::TextArea::textChanged, pending, qOverload<>(&QTimer::start));
    showStatusText(*label, QStringLiteral("Linha 1, Coluna 1"));
}
