// The markup builders: insertion modes, the tag table's reach, entities and the cedilla rule.

#include "core/MarkupFragments.h"
#include "core/TagCommands.h"

#include <QTest>

Q_DECLARE_METATYPE(InsertionMode)
Q_DECLARE_METATYPE(Accent)

class TestCoreMarkup : public QObject
{
    Q_OBJECT

private slots:
    void insertionText_data();
    void insertionText();
    void controlsOfOtherCommandsHaveNoRow_data();
    void controlsOfOtherCommandsHaveNoRow();
    void latinEntity_data();
    void latinEntity();
    void cedillaAllowed_data();
    void cedillaAllowed();
};

void TestCoreMarkup::insertionText_data()
{
    QTest::addColumn<InsertionMode>("mode");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");

    const QString lines = QStringLiteral(" um\r\ndois ");
    QTest::newRow("wrap") << InsertionMode::Wrap << lines << "<a> um\r\ndois </z>";
    QTest::newRow("wrap, nothing selected") << InsertionMode::Wrap << QString() << "<a></z>";
    QTest::newRow("append") << InsertionMode::Append << lines << " um\r\ndois <a>";
    QTest::newRow("append, nothing selected") << InsertionMode::Append << QString() << "<a>";
    QTest::newRow("prepend") << InsertionMode::Prepend << lines << "<a> um\r\ndois ";
    QTest::newRow("prepend, nothing selected") << InsertionMode::Prepend << QString() << "<a>";
    QTest::newRow("replace") << InsertionMode::Replace << lines << "<a>";
}

void TestCoreMarkup::insertionText()
{
    QFETCH(InsertionMode, mode);
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    QCOMPARE(::insertionText(mode, QStringLiteral("<a>"), QStringLiteral("</z>"), selected), expected);
}

void TestCoreMarkup::controlsOfOtherCommandsHaveNoRow_data()
{
    QTest::addColumn<QString>("control");
    // Commands with a dialog of their own, the file menu's Fechar, a name in the wrong case.
    for (const char *control : {"Traohorizontal1", "Maiscores1", "BotCores", "Fechar1", "negrito1", ""})
        QTest::newRow(control) << QString::fromLatin1(control);
}

void TestCoreMarkup::controlsOfOtherCommandsHaveNoRow()
{
    QFETCH(QString, control);
    for (const TagCommand &command : tagCommands())
        QVERIFY2(tagCommandControl(command) != control, command.handler);
}

void TestCoreMarkup::latinEntity_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Accent>("accent");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a acute") << "a" << Accent::Acute << "&aacute;";
    QTest::newRow("E grave") << "E" << Accent::Grave << "&Egrave;";
    QTest::newRow("first character only") << "ab" << Accent::Circumflex << "&acirc;";
    QTest::newRow("n tilde") << "n" << Accent::Tilde << "&ntilde;";
    QTest::newRow("o umlaut") << "o" << Accent::Umlaut << "&ouml;";
    QTest::newRow("c cedilla") << "c" << Accent::Cedilla << "&ccedil;";
    QTest::newRow("blank first") << " a" << Accent::Acute << "& acute;";
    QTest::newRow("empty field") << "" << Accent::Acute << "";
    QTest::newRow("character of two units") << QString::fromUtf8("\xF0\x9D\x90\x80x") << Accent::Grave
                                            << QString::fromUtf8("&\xF0\x9D\x90\x80grave;");
}

void TestCoreMarkup::latinEntity()
{
    QFETCH(QString, field);
    QFETCH(Accent, accent);
    QFETCH(QString, expected);
    QCOMPARE(::latinEntity(field, accent), expected);
}

void TestCoreMarkup::cedillaAllowed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("c") << "c" << true;
    QTest::newRow("C") << "C" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("cc") << "cc" << false;
    QTest::newRow("c blank") << "c " << false;
    QTest::newRow("blank c") << " c" << false;
    QTest::newRow("c cedilla") << QStringLiteral("ç") << false;
    QTest::newRow("a") << "a" << false;
}

void TestCoreMarkup::cedillaAllowed()
{
    QFETCH(QString, field);
    QFETCH(bool, allowed);
    QCOMPARE(::cedillaAllowed(field), allowed);
}

QTEST_MAIN(TestCoreMarkup)
#include "tst_core_markup.moc"
