// What the editing area offers its owner beside the formats: ranges drawn on a background of their
// own until the text changes, and text that typing is completed with in the same undo step.

#include "codec/Windows1252.h"
#include "core/TextEncoding.h"
#include "editor/TextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

int pixelsExactly(const QImage &image, const QColor &colour, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

} // namespace

class TestEditorHighlights : public QObject
{
    Q_OBJECT

    editor::TextArea *area = nullptr;

    QImage picture() const { return area->viewport()->grab().toImage(); }

private slots:
    void init()
    {
        area = new editor::TextArea;
        area->setGate([](QStringView text) { return TextEncoding::admit(TextEncoding::Encoding::Windows1252, text); });
        area->resize(300, 200);
        area->show();
        area->activateWindow();
        area->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    void cleanup() { delete area; }

    void highlightsAreDrawnBeneathTheText()
    {
        area->load(editor::TextStore::fromText(u"<p>um</p> dois\r\n<li>tr\u00eas</li>"));
        area->setSelection(area->length(), area->length());
        const QImage plain = picture();
        const QColor yellow(255, 240, 0);
        // "<p>" on the first row and "</li>" on the second.
        area->setHighlights({{0, 3, yellow}, {area->length() - 5, area->length(), yellow}});
        const QImage lit = picture();
        const QRect first = area->cursorRectAt(0).united(area->cursorRectAt(3)).adjusted(1, 0, -1, -1);
        const QRect second = area->cursorRectAt(area->length() - 5).united(area->cursorRectAt(area->length()))
                                 .adjusted(1, 0, -2, -1);
        for (const QRect &box : {first, second}) {
            const int drawn = pixelsExactly(lit, yellow, box);
            QVERIFY2(drawn > box.width() * box.height() / 2, "the range is not drawn on its background");
            QVERIFY2(drawn < box.width() * box.height(), "the text is not drawn over the background");
        }
        // Nothing else changes: "um</p> dois" and the rows' margins are as they were.
        const int left = area->cursorRectAt(3).left() + 1;
        const QRect between(left, 0, area->cursorRectAt(14).left() - left, first.bottom());
        QCOMPARE(lit.copy(between), plain.copy(between));
        // ... and no background beyond the two ranges' boxes.
        const QRect firstBox = area->cursorRectAt(0).united(area->cursorRectAt(3));
        const QRect secondBox = area->cursorRectAt(area->length() - 5).united(area->cursorRectAt(area->length()));
        QCOMPARE(pixelsExactly(lit, yellow, lit.rect()),
                 pixelsExactly(lit, yellow, firstBox) + pixelsExactly(lit, yellow, secondBox));

        area->setHighlights({});
        QCOMPARE(picture(), plain);
    }

    void anEditDropsTheHighlights()
    {
        area->load(editor::TextStore::fromText(u"<b>x</b>"));
        const QImage plain = picture();
        area->setHighlights({{0, 3, QColor(Qt::yellow)}});
        QCOMPARE(area->highlights().size(), size_t(1));
        area->setSelection(8, 8);
        QCOMPARE(area->highlights().size(), size_t(1)); // a move keeps them: their owner decides
        QTest::keyClick(area, Qt::Key_Backspace);
        QVERIFY(area->highlights().empty());
        QTest::keyClicks(area, ">");
        QCOMPARE(area->text(0, area->length()), QStringLiteral("<b>x</b>"));
        area->setSelection(0, 0);
        QCOMPARE(picture(), plain);
    }

    void typingIsCompletedInTheSameStep()
    {
        QStringList asked;
        area->setTypingCompletion([&](qsizetype caret) {
            asked << area->text(0, caret);
            return caret > 0 && area->text(caret - 1, caret) == QLatin1String("(") ? QStringLiteral(")") : QString();
        });
        QTest::keyClicks(area, "f(");
        QCOMPARE(area->text(0, area->length()), QStringLiteral("f()"));
        QCOMPARE(area->caret(), 3);
        QCOMPARE(asked, QStringList({"f", "f("}));
        QTest::keyClicks(area, "x");
        QCOMPARE(area->text(0, area->length()), QStringLiteral("f()x"));
        area->undo();
        QCOMPARE(area->text(0, area->length()), QString()); // typing and completion: one step
        QVERIFY(!area->canUndo());

        // After a move, the new typing and its completion are a step of their own.
        area->load(editor::TextStore::fromText(u"ab"));
        area->setSelection(2, 2);
        QTest::keyClicks(area, "(");
        QCOMPARE(area->text(0, area->length()), QStringLiteral("ab()"));
        area->undo();
        QCOMPARE(area->text(0, area->length()), QStringLiteral("ab"));
        area->redo();
        QCOMPARE(area->text(0, area->length()), QStringLiteral("ab()"));

        // Only typing is completed: a paste is not.
        asked.clear();
        QApplication::clipboard()->setText(QStringLiteral("("));
        area->setSelection(0, 0);
        area->paste();
        QCOMPARE(area->text(0, area->length()), QStringLiteral("(ab()"));
        QVERIFY(asked.isEmpty());

        area->setTypingCompletion({});
        area->setSelection(0, 0);
        QTest::keyClicks(area, "(");
        QCOMPARE(area->text(0, area->length()), QStringLiteral("((ab()"));
    }
};

QTEST_MAIN(TestEditorHighlights)
#include "tst_editor_highlights.moc"
