// The image and horizontal rule fragments, from the fields to the text the pieces make together.

#include "core/ObjectFragments.h"

#include <QTest>

Q_DECLARE_METATYPE(FigureFields)
Q_DECLARE_METATYPE(RuleFields)

class TestCoreObjects : public QObject
{
    Q_OBJECT

private slots:
    void figure_data();
    void figure();
    void rule_data();
    void rule();
};

void TestCoreObjects::figure_data()
{
    using A = FigureAlignment;
    QTest::addColumn<FigureFields>("fields");
    QTest::addColumn<QString>("expected");

    // address, alt, alignment on, alignment, dimensions on, height, width, border
    QTest::newRow("address only") << FigureFields{"foto.gif", "", false, A::Left, false, "", "", 0}
                                  << R"(<img src="foto.gif">)";
    QTest::newRow("alt is last: one blank before >")
        << FigureFields{"foto.gif", "Logotipo", false, A::Left, false, "", "", 0}
        << R"(<img src="foto.gif" ALT="Logotipo" >)";
    QTest::newRow("alt then align: two blanks")
        << FigureFields{"foto.gif", "Logotipo", true, A::Middle, false, "", "", 0}
        << R"(<img src="foto.gif" ALT="Logotipo"  ALIGN="Middle">)";
    QTest::newRow("dimensions and border") << FigureFields{"foto.gif", "", false, A::Left, true, "40", "120", 2}
                                           << R"(<img src="foto.gif" Height="40" Width="120" Border="2">)";
    QTest::newRow("everything empty") << FigureFields{} << R"(<img src="">)";
    QTest::newRow("dimensions on, both empty") << FigureFields{"", "", false, A::Left, true, "", "", 0}
                                               << R"(<img src="" Height="" Width="">)";
    QTest::newRow("dimensions off: edits ignored") << FigureFields{"a.png", "", false, A::Left, false, "4", "5", 0}
                                                   << R"(<img src="a.png">)";
    QTest::newRow("alignment off: Top ignored") << FigureFields{"a.png", "", false, A::Top, false, "", "", 0}
                                                << R"(<img src="a.png">)";
    QTest::newRow("Left") << FigureFields{"a.png", "", true, A::Left, false, "", "", 0}
                          << R"(<img src="a.png" ALIGN="Left">)";
    QTest::newRow("Right") << FigureFields{"a.png", "", true, A::Right, false, "", "", 0}
                           << R"(<img src="a.png" ALIGN="Right">)";
    QTest::newRow("Bottom, capital B") << FigureFields{"a.png", "", true, A::Bottom, false, "", "", 0}
                                       << R"(<img src="a.png" ALIGN="Bottom">)";
    QTest::newRow("TextTop") << FigureFields{"a.png", "", true, A::TextTop, false, "", "", 0}
                             << R"(<img src="a.png" ALIGN="TextTop">)";
    QTest::newRow("Top") << FigureFields{"a.png", "", true, A::Top, false, "", "", 0}
                         << R"(<img src="a.png" ALIGN="Top">)";
    QTest::newRow("border 10") << FigureFields{"a.png", "", false, A::Left, false, "", "", 10}
                               << R"(<img src="a.png" Border="10">)";
    QTest::newRow("alt then dimensions") << FigureFields{"a.png", "x", false, A::Left, true, "50%", "1", 0}
                                         << R"(<img src="a.png" ALT="x"  Height="50%" Width="1">)";
    QTest::newRow("alt then border") << FigureFields{"a.png", "x", false, A::Left, false, "", "", 3}
                                     << R"(<img src="a.png" ALT="x"  Border="3">)";
    QTest::newRow("all attributes, texts verbatim")
        << FigureFields{" dir/a b.png ", R"(Tom & "Jerry")", true, A::TextTop, true, " 7", "8 ", 1}
        << R"(<img src=" dir/a b.png " ALT="Tom & "Jerry""  ALIGN="TextTop" Height=" 7" Width="8 " Border="1">)";
}

void TestCoreObjects::figure()
{
    QFETCH(FigureFields, fields);
    QFETCH(QString, expected);
    const QStringList pieces = figurePieces(fields);
    QCOMPARE(pieces.join(QString()), expected);
    QCOMPARE(pieces.first(), QStringLiteral("<img src=\"") + fields.address + QLatin1Char('"'));
    QCOMPARE(pieces.last(), QStringLiteral(">"));
}

void TestCoreObjects::rule_data()
{
    using A = RuleAlignment;
    QTest::addColumn<RuleFields>("fields");
    QTest::addColumn<QString>("expected");

    // selected text, alignment, width, thickness
    QTest::newRow("defaults, nothing selected") << RuleFields{"", A::Centre, 100, 1} << "<hr>";
    QTest::newRow("selection kept, all attributes") << RuleFields{"Fim", A::Left, 50, 3}
                                                    << R"(Fim<hr align="left" width="50%" size="3">)";
    QTest::newRow("right only") << RuleFields{"", A::Right, 100, 1} << R"(<hr align="right">)";
    QTest::newRow("centre, widest, size 10") << RuleFields{"", A::Centre, 200, 10}
                                             << R"(<hr width="200%" size="10">)";
    QTest::newRow("narrowest") << RuleFields{"", A::Centre, 1, 1} << R"(<hr width="1%">)";
    QTest::newRow("thickest") << RuleFields{"", A::Centre, 100, 100} << R"(<hr size="100">)";
    QTest::newRow("selection over a line break") << RuleFields{"a\r\nb ", A::Centre, 99, 2}
                                                 << "a\r\nb <hr width=\"99%\" size=\"2\">";
}

void TestCoreObjects::rule()
{
    QFETCH(RuleFields, fields);
    QFETCH(QString, expected);
    const QStringList pieces = rulePieces(fields);
    QCOMPARE(pieces.join(QString()), expected);
    QCOMPARE(pieces.first(), fields.selectedText + QStringLiteral("<hr"));
    QCOMPARE(pieces.last(), QStringLiteral(">"));
}

QTEST_GUILESS_MAIN(TestCoreObjects)
#include "tst_core_objects.moc"
