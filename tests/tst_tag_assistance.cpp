// The editing area's help with tags, as typing and moving the caret meet it: "</" completed when the
// closing is on, and the tag at the caret drawn with its partner.

#include "core/TextEncoding.h"
#include "editor/TextArea.h"
#include "mainwindow/TagAssistance.h"

#include <QTest>

namespace {

using Ranges = QList<std::pair<qsizetype, qsizetype>>;

Ranges rangesOf(const editor::TextArea &area)
{
    Ranges ranges;
    for (const editor::TextArea::Highlight &highlight : area.highlights())
        ranges.append({highlight.start, highlight.end});
    return ranges;
}

} // namespace

class TestTagAssistance : public QObject
{
    Q_OBJECT

    editor::TextArea *area = nullptr;
    TagAssistance *tags = nullptr;

    QString text() const { return area->text(0, area->length()); }
    void load(const QString &page)
    {
        area->load(editor::TextStore::fromText(page));
        area->setSelection(area->length(), area->length());
    }

private slots:
    void init()
    {
        area = new editor::TextArea;
        area->setGate([](QStringView text) { return TextEncoding::admit(TextEncoding::Encoding::Windows1252, text); });
        area->resize(400, 300);
        area->show();
        area->setFocus();
        tags = new TagAssistance(*area);
        QVERIFY(!tags->closesTags());
    }
    void cleanup() { delete area; }

    void closingCompletesWhatWasTyped_data()
    {
        QTest::addColumn<QString>("page");  // the caret at its end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("list item") << "" << "<ul><li>x</" << "<ul><li>x</li>";
        QTest::newRow("then the list") << "<ul><li>x</li>" << "</" << "<ul><li>x</li></ul>";
        QTest::newRow("uppercase") << "<TD>" << "1</" << "<TD>1</TD>";
        QTest::newRow("a break between") << "<p>\r\num" << "\r</" << "<p>\r\num\r\n</p>";
        QTest::newRow("after a void element") << "<p>a<br>" << "</" << "<p>a<br></p>";
        QTest::newRow("in a comment") << "<p><!-- " << "</" << "<p><!-- </";
        QTest::newRow("in a value") << "<p title=\"" << "</" << "<p title=\"</";
        QTest::newRow("in a script") << "<p><script>s = 1;" << "</" << "<p><script>s = 1;</script>";
        QTest::newRow("nothing open") << "<p>a</p>" << "</" << "<p>a</p></";
        QTest::newRow("a slash alone") << "<p>a" << "/" << "<p>a/";
    }
    void closingCompletesWhatWasTyped()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        tags->setClosesTags(true);
        load(page);
        QTest::keyClicks(area, typed);
        QCOMPARE(text(), expected);
        QCOMPARE(area->caret(), area->length());
    }

    void completionIsUndoneWithTheTyping()
    {
        tags->setClosesTags(true);
        QTest::keyClicks(area, "<ul><li>x</");
        QCOMPARE(text(), QStringLiteral("<ul><li>x</li>"));
        area->undo();
        QCOMPARE(text(), QString());
        QVERIFY(!area->canUndo());
        area->redo();
        QCOMPARE(text(), QStringLiteral("<ul><li>x</li>"));

        // Typed after a move, "</" and its completion are the step of their own that typing is.
        load(QStringLiteral("<ul><li>x"));
        QTest::keyClicks(area, "</");
        QCOMPARE(text(), QStringLiteral("<ul><li>x</li>"));
        area->undo();
        QCOMPARE(text(), QStringLiteral("<ul><li>x"));
    }

    void offTypesAsToday()
    {
        tags->setClosesTags(true);
        tags->setClosesTags(false);
        QTest::keyClicks(area, "<ul><li>x</");
        QCOMPARE(text(), QStringLiteral("<ul><li>x</"));
    }

    void partnerDrawnWhileTheCaretIsInAName()
    {
        load(QStringLiteral("<ul>\r\n<li>um</li>\r\n</ul>"));
        const auto at = [&](qsizetype caret) {
            area->setSelection(caret, caret);
            QCoreApplication::processEvents();
            return rangesOf(*area);
        };
        QCOMPARE(at(8), Ranges({{6, 10}, {12, 17}}));  // "<l|i>"
        QCOMPARE(at(14), Ranges({{6, 10}, {12, 17}})); // "</l|i>"
        QCOMPARE(at(1), Ranges({{0, 4}, {19, 24}}));   // "<|ul>"
        QCOMPARE(at(24), Ranges());                    // after the last ">"
        QCOMPARE(at(11), Ranges());                    // in the text
        QCOMPARE(at(0), Ranges());
        // A selection draws no match.
        area->setSelection(7, 8);
        QCoreApplication::processEvents();
        QCOMPARE(rangesOf(*area), Ranges());

        // Typing in the name: the tag no longer pairs, then pairs again.
        area->setSelection(9, 9);
        QTest::keyClicks(area, "x");
        QCoreApplication::processEvents();
        QCOMPARE(rangesOf(*area), Ranges());
        QTest::keyClick(area, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QCOMPARE(rangesOf(*area), Ranges({{6, 10}, {12, 17}}));
        // An edit elsewhere that keeps the caret where it is: the match moves with the text.
        area->setSelection(0, 0);
        QTest::keyClicks(area, "<div>");
        area->setSelection(13, 13);
        QCoreApplication::processEvents();
        QCOMPARE(rangesOf(*area), Ranges({{11, 15}, {17, 22}}));
    }

    // At the end of a page of megabytes the tag pairs with what is near, lexed from a state a short
    // way back: nothing walks the page from its start.
    void farIntoALargePage()
    {
        const QString block = QStringLiteral("<p>Texto <b>negrito</b> e <i>it\u00e1lico</i>.</p>\r\n");
        load(block.repeated(100'000) + QStringLiteral("<div><p>fim</p></div>"));
        const qsizetype end = area->length();
        area->setSelection(end - 4, end - 4); // "</d|iv>"
        QCoreApplication::processEvents();
        QCOMPARE(rangesOf(*area), Ranges({{end - 21, end - 16}, {end - 6, end}}));
        tags->setClosesTags(true);
        area->setSelection(end - 6, end - 6);
        QTest::keyClicks(area, "</");
        QCOMPARE(area->text(end - 6, end + 6), QStringLiteral("</div></div>"));
    }
};

QTEST_MAIN(TestTagAssistance)
#include "tst_tag_assistance.moc"
