// The fixed-tag commands, each run through its own menu item or button.

#include "TestSupport.h"

// Runs the fixed-tag commands through their menu items and buttons and checks the text and the
// caret afterwards. One table gives each control the text it writes around, after, before or
// instead of a selected word. A second table takes a few controls through line breaks, backward
// selections, empty selections and an empty document. One editor serves the whole run, so each
// case sets its document and selection before it activates a control. After each command in the
// two tables the caret must stand behind the written text with nothing selected.
class TestMarkupTags : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }

    void everyControlWritesItsRow_data();
    void everyControlWritesItsRow();
    void edgeCases_data();
    void edgeCases();
    void secondBoldAfterEmptyOneAddsAnotherPair();

private:
    EditorFixture m_editor;
};

void TestMarkupTags::everyControlWritesItsRow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("written"); // what replaces "texto" in "x texto y"

    // The rows fall into four shapes: tags on both sides of the selection, a tag after it, a tag
    // before it, and a colour value that replaces it. Where a command has a menu item and buttons,
    // each has its own row, so a control wired to the wrong command shows up by itself.
    const char *const rows[][2] = {
        {"Negrito1", "<B>texto</B>"},
        {"BotNegrito", "<B>texto</B>"},
        {"Itlico1", "<I>texto</I>"},
        {"BotItalico", "<I>texto</I>"},
        {"Sublinhado1", "<U>texto</U>"},
        {"BotSublinhado", "<U>texto</U>"},
        {"Tachado1", "<S>texto</S>"},
        {"Sobrescrito1", "<SUB>texto</SUB>"},
        {"Subescrito1", "<SUP>texto</SUP>"},
        {"EspaoRegular1", "<TT>texto</TT>"},
        {"Forte1", "<STRONG>texto</STRONG>"},
        {"Grande1", "<BIG>texto</BIG>"},
        {"Pequeno1", "<SMALL>texto</SMALL>"},
        {"PrFormatado1", "<PRE>texto</PRE>"},
        {"Piscante1", "<BLINK>texto</BLINK>"},
        {"H11", "<H1>texto</H1>"},
        {"H21", "<H2>texto</H2>"},
        {"H31", "<H3>texto</H3>"},
        {"H41", "<H4>texto</H4>"},
        {"H51", "<H5>texto</H5>"},
        {"H61", "<H6>texto</H6>"},
        {"Esquerda1", "<div align=\"left\">texto</div>"},
        {"BotEsquerda1", "<div align=\"left\">texto</div>"},
        {"BotEsquerda2", "<div align=\"left\">texto</div>"},
        {"Centro1", "<CENTER>texto</CENTER>"},
        {"BotCentro1", "<CENTER>texto</CENTER>"},
        {"BotCentro2", "<CENTER>texto</CENTER>"},
        {"Direita1", "<div align=\"right\">texto</div>"},
        {"BotDireita1", "<div align=\"right\">texto</div>"},
        {"BotDireita2", "<div align=\"right\">texto</div>"},
        {"Bloco1", "<BLOCKQUOTE>texto</BLOCKQUOTE>"},
        {"QuebradeLinha1", "texto<br>"},
        {"BotBr", "texto<br>"},
        {"Pargrafo1", "texto<p>"},
        {"BotP", "texto<p>"},
        {"BotTraco", "texto<hr>"},
        {"fechar2", "texto</OL>"},
        {"BotFecharOrd", "texto</OL>"},
        {"Fechar3", "texto</UL>"},
        {"BotFecharNOrd", "texto</UL>"},
        {"Numeros1", "<OL TYPE=1>texto"},
        {"NRomanos1", "<OL TYPE=I>texto"},
        {"NRomanosminus1", "<OL TYPE=i>texto"},
        {"Letras1", "<OL TYPE=A>texto"},
        {"LetrasMinus1", "<OL TYPE=a>texto"},
        {"disco1", "<UL TYPE=disc>texto"},
        {"quadrado1", "<UL TYPE=square>texto"},
        {"crculo1", "<UL TYPE=circle>texto"},
        {"BotOrd", "<OL>texto"},
        {"BotNOrd", "<UL>texto"},
        {"Itemdelista1", "<LI>texto"},
        {"Item", "<LI>texto"},
        {"Preto1", "#000000"},
        {"Branco1", "#FFFFFF"},
        {"Vermelho1", "#FF0000"},
        {"Laranja1", "#FF8000"},
        {"Amarelo1", "#FFFF00"},
        {"Verde1", "#00FF00"},
        {"Azul1", "#0000FF"},
        {"Anil1", "#000080"},
        {"Violeta1", "#800080"},
    };
    // The control's name doubles as the row name, so a failure names the control.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

// "texto" selected between neighbours: the row's text takes its place and the caret follows it.
void TestMarkupTags::everyControlWritesItsRow()
{
    QFETCH(QString, control);
    QFETCH(QString, written);

    // Positions 2 to 7 cover exactly the five letters of texto.
    setDocument(QStringLiteral("x texto y"), 2, 7);
    // Stops here if the control could not be used; otherwise the unchanged document would be
    // reported as wrong text.
    QVERIFY2(activateControl(control), "control missing or disabled");

    QCOMPARE(memo()->WholeText(), QStringLiteral("x ") + written + QStringLiteral(" y"));
    // For bold the written text is 3 + 5 + 4 = 12 characters, so the caret belongs at 14.
    QCOMPARE(memo()->caretPosition(), 2 + int(written.size()));
    QCOMPARE(memo()->SelectedText(), QString());
}

void TestMarkupTags::edgeCases_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    // The anchor is where the selection starts and the position is where the caret ends; an anchor
    // after the position means a backward selection, and equal values mean none.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    // A line break counts as two positions, so this text is 2 + 2 + 4 = 8 long and the range 0 to
    // 8 selects all of it.
    const QString twoLines = QStringLiteral("um\r\ndois");
    // The caret ends at 4 + 8 + 5 = 17; the break inside the selection is kept.
    QTest::newRow("wrap across a line break") << "H11" << twoLines << 0 << 8
                                               << "<H1>um\r\ndois</H1>" << 17;
    QTest::newRow("append across a line break") << "BotBr" << twoLines << 0 << 8 << "um\r\ndois<br>" << 12;
    QTest::newRow("prepend across a line break") << "Itemdelista1" << twoLines << 0 << 8
                                                  << "<LI>um\r\ndois" << 12;
    // The eight selected characters, break included, give way to seven, so the caret ends at 2 + 7
    // = 9 and the two lines become one.
    QTest::newRow("replace across a line break") << "Vermelho1" << QStringLiteral("a um\r\ndois b") << 2 << 10
                                                  << "a #FF0000 b" << 9;
    // Anchor 3 and caret 1 select bc just as 1 to 3 would. The caret still ends behind the closing
    // tag, at 1 + 9 = 10, and not at the end where it started.
    QTest::newRow("selection made backwards") << "BotNegrito" << QStringLiteral("abcd") << 3 << 1
                                               << "a<B>bc</B>d" << 10;
    // With nothing selected the caret goes behind the empty pair, at 1 + 7 = 8, not between the
    // tags.
    QTest::newRow("wrap, nothing selected") << "Negrito1" << QStringLiteral("ab") << 1 << 1 << "a<B></B>b" << 8;
    QTest::newRow("append, nothing selected") << "Pargrafo1" << QStringLiteral("ab") << 1 << 1 << "a<p>b" << 4;
    QTest::newRow("prepend, nothing selected") << "BotOrd" << QStringLiteral("ab") << 1 << 1 << "a<OL>b" << 5;
    QTest::newRow("replace, nothing selected") << "Preto1" << QStringLiteral("ab") << 1 << 1
                                                << "a#000000b" << 8;
    QTest::newRow("empty document") << "BotCentro2" << QString() << 0 << 0 << "<CENTER></CENTER>" << 17;
    // The command wraps again instead of removing the pair: 3 + 8 + 4 = 15.
    QTest::newRow("tags already there are not looked at") << "BotNegrito" << QStringLiteral("<B>x</B>") << 0 << 8
                                                            << "<B><B>x</B></B>" << 15;
}

void TestMarkupTags::edgeCases()
{
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, after);
    QFETCH(int, caret);

    setDocument(before, anchor, position);
    QVERIFY2(activateControl(control), "control missing or disabled");

    QCOMPARE(memo()->WholeText(), after);
    QCOMPARE(memo()->caretPosition(), caret);
    QCOMPARE(memo()->SelectedText(), QString());
}

void TestMarkupTags::secondBoldAfterEmptyOneAddsAnotherPair()
{
    // An empty document with the caret at 0. The first command leaves the caret at 7, behind its
    // pair, so the second pair follows the first instead of nesting in it, and the caret ends at
    // 14.
    setDocument(QString(), 0);
    ACTIVATE("Negrito1");
    ACTIVATE("Negrito1");
    QCOMPARE(memo()->WholeText(), QStringLiteral("<B></B><B></B>"));
    QCOMPARE(memo()->caretPosition(), 14);
}

QTEST_MAIN(TestMarkupTags)
#include "tst_markup_tags.moc"
