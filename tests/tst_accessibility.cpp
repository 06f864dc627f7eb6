// What a screen reader finds in every window: a name on each control a person can operate, the
// toolbar's separators as separators, and the colour swatches named with their colour code.

#include "TestSupport.h"
#include "widgets/ColourSwatch.h"
#include "dialogs/Cor.h"
#include "core/Colour.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QDialog>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Decides which nodes collectNameless holds to having a name. A role that is not listed is passed
// over there, though the children of such a node are still walked, so a new kind of control is
// checked only once its role is added here.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
    // The list as a whole needs a name; its single items have a role of their own that is not
    // listed here.
    case QAccessible::List:
        return true;
    default:
        return false;
    }
}

// A scroll area's own bars are parts of the area, which carries the name.
bool isScrollAreaPart(QObject *object)
{
    // An accessible node need not have a QObject behind it; the cast of a null object gives null,
    // and such a node is then no scroll area part.
    auto *bar = qobject_cast<QScrollBar *>(object);
    if (!bar)
        return false;
    // Qt keeps a scroll area's bars inside a container widget, so the direct parent is not the
    // area itself and the climb is needed. The nearest scroll area above decides: a bar that
    // merely lies somewhere inside an area is not one of its two own bars and must have a name.
    for (QWidget *up = bar->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
            return area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar;
    }
    // No scroll area above: a free-standing bar, such as the red bar of FmCor, which needs a name
    // like other controls.
    return false;
}

// Makes the failure message point at a control that has no accessible name to be known by. The
// path runs from the outermost parent down to the object, with the class name where the object
// name is empty. A field Edit4 placed directly in FmCor would read "FmHTML/FmCor/Edit4 (role 42)".
QString describe(QAccessibleInterface *node)
{
    // Null for a node without an object; the loop then does nothing and the message holds an empty
    // path and the role.
    QObject *object = node->object();
    QStringList path;
    for (QObject *up = object; up; up = up->parent())
        path.prepend(up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className())
                                                : up->objectName());
    return QStringLiteral("%1 (role %2)").arg(path.join(QLatin1Char('/'))).arg(int(node->role()));
}

// Collects every shown interactive element below `node` that has no name.
void collectNameless(QAccessibleInterface *node, QStringList &nameless, int depth = 0)
{
    // A child interface may be null. The depth limit ends the walk should the tree be very deep or
    // lead back into itself; the window is depth 0, so nodes down to depth 40 are looked at.
    if (!node || depth > 40)
        return;
    // An invisible node cuts off its whole subtree. A window must therefore be shown before it is
    // walked, or the walk would find nothing to complain about.
    if (node->state().invisible)
        return;
    // A name made of blanks alone counts as no name, since there is nothing in it to read out.
    if (isInteractive(node->role()) && !isScrollAreaPart(node->object())
        && node->text(QAccessible::Name).trimmed().isEmpty())
        nameless << describe(node);
    // The children are walked even when the node itself was reported or is not interactive, so one
    // failure lists the nameless controls of a window together.
    for (int i = 0; i < node->childCount(); ++i)
        collectNameless(node->child(i), nameless, depth + 1);
}

// Finds a control by the object names of its window and itself. The result is null when either is
// not found, so callers verify it before use.
QAccessibleInterface *accessibleOf(const QString &windowName, const QString &objectName)
{
    for (QWidget *window : programWindows()) {
        if (window->objectName() != windowName)
            continue;
        // The search goes down through all descendants, and the dialogs are children of the main
        // window: a name looked up in FmHTML should be one that no dialog uses too. Equal names
        // mean the window itself is wanted.
        QWidget *widget = window->objectName() == objectName ? window : window->findChild<QWidget *>(objectName);
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    return nullptr;
}

} // namespace

// The tests share one running editor, and Qt Test runs them in the order they are declared, so
// what one leaves in the document or the dialogs is there for the next.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    // The windows are created with this fixture's scripted dialogs, so it is a member: it outlives
    // cleanupTestCase, which ends the windows.
    EditorFixture m_editor;

private slots:
    void initTestCase()
    {
        // Called without an argument, start makes every dialog now; the window list and the tables
        // built from programWindows depend on that.
        m_editor.start();
        QVERIFY(QTest::qWaitForWindowExposed(FmHTML));
    }
    void cleanupTestCase() { m_editor.stop(); }

    // The names must match exactly, so a dialog added or removed fails here until the list is
    // changed. Windows made only when first asked for, such as the find window, are not in it; a
    // test that opens one must not run before this.
    void everyWindowIsWalked()
    {
        // The walk below means something only if it reaches all sixteen windows.
        QStringList names;
        for (QWidget *window : programWindows())
            names << window->objectName();
        // Both lists are sorted because the order in which the dialogs were created does not
        // matter.
        names.sort();
        QStringList expected{QStringLiteral("AboutBox"),     QStringLiteral("FmAncora"),
                             QStringLiteral("FmComentario"), QStringLiteral("FmCor"),
                             QStringLiteral("FmCorFonte"),   QStringLiteral("FmEmail"),
                             QStringLiteral("FmFTPanonimo"), QStringLiteral("FmFTPsenha"),
                             QStringLiteral("FmFechar"),     QStringLiteral("FmFigura"),
                             QStringLiteral("FmHTML"),       QStringLiteral("FmHiperlink"),
                             QStringLiteral("FmLatinos"),    QStringLiteral("FmNovo"),
                             QStringLiteral("FmReferencia"), QStringLiteral("FmTraco")};
        expected.sort();
        QCOMPARE(names, expected);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("window");
        // The rows come from the live windows, so a new dialog gets its own check without a change
        // here.
        for (QWidget *window : programWindows())
            QTest::newRow(qPrintable(window->objectName())) << window->objectName();
    }
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        QWidget *shown = nullptr;
        for (QWidget *candidate : programWindows())
            if (candidate->objectName() == window)
                shown = candidate;
        QVERIFY(shown);
        // The main window is already up and must stay up for the later tests; only a dialog that
        // was hidden is hidden again below.
        const bool wasVisible = shown->isVisible();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QStringList nameless;
        collectNameless(QAccessible::queryAccessibleInterface(shown), nameless);
        // Hiding comes before the verdict because a failing QVERIFY2 returns from the function at
        // once and would leave the dialog open.
        if (!wasVisible)
            shown->hide();
        QVERIFY2(nameless.isEmpty(), qPrintable(QStringLiteral("without a name: ") + nameless.join(QStringLiteral(", "))));
    }

    // Controls whose name comes from a caption nearby, not from text of their own.
    void controlNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // Names are compared whole, so a colon in a caption, as in "Login:", is part of the
        // expected name.
        QTest::newRow("Memo1") << "FmHTML" << "Memo1" << "Documento";
        QTest::newRow("tool button: hint") << "FmHTML" << "BotHiperlink" << "Inserir Hiperlink (Crtl+H)";
        QTest::newRow("caption face: hint") << "FmHTML" << "BotNegrito" << "Negrito";
        QTest::newRow("toolbar button") << "FmHTML" << "BotSalvar" << "Salvar";
        QTest::newRow("Cor red bar") << "FmCor" << "ScrollBar1" << "Vermelho";
        QTest::newRow("Cor blue decimal") << "FmCor" << "Edit3" << "Azul (decimal)";
        QTest::newRow("Cor colour code") << "FmCor" << "Edit4" << "Código da cor";
        QTest::newRow("CorFonte green bar") << "FmCorFonte" << "BarVerde" << "Verde";
        QTest::newRow("Novo red bar") << "FmNovo" << "BarVerm" << "Vermelho";
        QTest::newRow("Novo link colour") << "FmNovo" << "EditCorLink" << "Cor de Link";
        QTest::newRow("Novo title") << "FmNovo" << "EditTitulo" << "Título da Página";
        QTest::newRow("boxed field") << "FmHiperlink" << "Edit1" << "Endereço do Link";
        QTest::newRow("Figura height") << "FmFigura" << "Edit3" << "Altura";
        QTest::newRow("Figura width") << "FmFigura" << "Edit4" << "Largura";
        QTest::newRow("Figura border") << "FmFigura" << "SpinEdit1" << "Borda";
        QTest::newRow("FTP login") << "FmFTPsenha" << "Edit3" << "Login:";
        QTest::newRow("FTP field with label") << "FmFTPanonimo" << "Edit1" << "Endereço do servidor FTP";
    }
    void controlNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface *node = accessibleOf(window, control);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
    }

    // What a sighted user reads in the hint, a screen reader reads as the name, on every speed
    // button of the toolbar and the tool panel.
    void speedButtonsAreNamedByTheirHint()
    {
        const QList<QToolButton *> buttons = FmHTML->findChildren<QToolButton *>();
        // Without this check an empty list would let the loop pass with nothing tested.
        QVERIFY(!buttons.isEmpty());
        for (QToolButton *button : buttons) {
            if (button->objectName().startsWith(QLatin1String("qt_")))
                continue; // Qt's own toolbar extension arrow
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
            QVERIFY(node);
            // An empty hint must fail first: with an empty name beside it, the comparison below
            // would succeed.
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(node->text(QAccessible::Name), button->toolTip());
        }
    }

    // The caption on a caption face is what sighted users see; a screen reader gets it as the
    // description, beside the hint as the name.
    void captionFacesDescribeTheirCaption_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        // These are the descriptions only; the name of the same button is its hint, so BotNegrito
        // is named "Negrito" and described as "N".
        QTest::newRow("BotP") << "BotP" << "<p>";
        QTest::newRow("BotNegrito") << "BotNegrito" << "N";
        QTest::newRow("BotLatinos") << "BotLatinos" << "ã";
    }
    void captionFacesDescribeTheirCaption()
    {
        QFETCH(QString, control);
        QFETCH(QString, description);
        QAccessibleInterface *node = accessibleOf(QStringLiteral("FmHTML"), control);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Description), description);
    }

    // The editing area's text, caret and selection as a screen reader reads them: a line break is
    // one character there, as in Qt's own text widgets.
    void editingAreaText_data()
    {
        QTest::addColumn<QString>("document"); // CR LF breaks, as the document holds it
        QTest::addColumn<int>("anchor");        // in the document's characters
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("caret");         // what the screen reader gets
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");  // equal to the start: no selection
        QTest::newRow("caret at the start") << "ab\r\ncd" << 0 << 0 << 0 << 0 << 0;
        // Document position 6 lies after "d", with one CR LF before it; that pair counts as one
        // character, so the caret is read at 6 - 1 = 5.
        QTest::newRow("caret on the second line") << "ab\r\ncd\r\nef" << 6 << 6 << 5 << 0 << 0;
        // Two breaks lie before the end, hence 10 - 2 = 8.
        QTest::newRow("caret at the end") << "ab\r\ncd\r\nef" << 10 << 10 << 8 << 0 << 0;
        QTest::newRow("selection across a break") << "ab\r\ncd" << 1 << 5 << 4 << 1 << 4;
        // The caret is at the anchor's left, at 1, yet the selection is still given with its lower
        // end first, 1 to 4.
        QTest::newRow("selection made backwards") << "ab\r\ncd" << 5 << 1 << 1 << 1 << 4;
        QTest::newRow("accented letters") << "ação\r\né" << 2 << 7 << 6 << 2 << 6;
    }
    void editingAreaText()
    {
        QFETCH(QString, document);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(int, caret);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        setDocument(document, anchor, position);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(memo());
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QAccessibleTextInterface *text = node->textInterface();
        QVERIFY(text);
        QString expected = document;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(text->characterCount(), int(expected.size()));
        QString read = text->text(0, text->characterCount());
        read.replace(QChar::ParagraphSeparator, QLatin1Char('\n')); // either break character will do
        QCOMPARE(read, expected);
        QCOMPARE(text->cursorPosition(), caret);
        // In rows without a selection both ends are 0 whatever the caret's place; they only mark
        // that none is expected.
        if (selectionStart == selectionEnd) {
            QCOMPARE(text->selectionCount(), 0);
        } else {
            QCOMPARE(text->selectionCount(), 1);
            // Starting from -1 makes the comparisons fail if the interface leaves the values
            // untouched.
            int start = -1, end = -1;
            text->selection(0, &start, &end);
            QCOMPARE(start, selectionStart);
            QCOMPARE(end, selectionEnd);
        }
    }

    void toolBarSeparatorsAreSeparators_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("ToolButton1") << "ToolButton1" << QRect(75, 2, 8, 22);
        QTest::newRow("ToolButton2") << "ToolButton2" << QRect(158, 2, 8, 22);
        QTest::newRow("ToolButton3") << "ToolButton3" << QRect(241, 2, 8, 22);
    }
    void toolBarSeparatorsAreSeparators()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto *separator = FmHTML->findChild<QWidget *>(name);
        QVERIFY(separator);
        // The geometry is relative to the parent, so it means a place on the toolbar only together
        // with the parent check that follows.
        QCOMPARE(separator->geometry(), geometry);
        QCOMPARE(separator->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(separator);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Separator);
        QVERIFY(!qobject_cast<QAbstractButton *>(separator)); // nothing to press
    }

    // Every swatch of every colour dialog is named and describes the colour it shows, also after
    // a bar moved.
    // A screen reader reads each label of the status bar by its name and hears what it shows as
    // its description, which follows the document: the caret's place, the encoding, the breaks.
    void statusLabelsGiveTheirValues()
    {
        // Joins name and description so that one comparison covers both. The label is looked up
        // afresh at each call, and a missing one gives a readable mismatch.
        const auto described = [](const char *label) {
            QAccessibleInterface *node = accessibleOf(QStringLiteral("FmHTML"), QString::fromLatin1(label));
            return node ? node->text(QAccessible::Name) + QStringLiteral(": ") + node->text(QAccessible::Description)
                        : QStringLiteral("no such label");
        };
        setDocument(QStringLiteral("ab\r\ncd"));
        memo()->setEncoding(TextEncoding::Encoding::Windows1252);
        memo()->select(5, 5);
        // QTRY_COMPARE repeats the reading while events run, which gives the label time to follow
        // the caret.
        QTRY_COMPARE(described("PosicaoCursor"), QStringLiteral("Posição do cursor: Linha 2, Coluna 2"));
        QCOMPARE(described("Codificacao"), QStringLiteral("Codificação: Windows-1252"));
        QCOMPARE(described("QuebrasDeLinha"), QStringLiteral("Quebras de linha: CR LF"));

        memo()->select(1, 1);
        memo()->setEncoding(TextEncoding::Encoding::Utf8Bom);
        memo()->setLineBreaks(LineBreaks::Style::Lf);
        QTRY_COMPARE(described("PosicaoCursor"), QStringLiteral("Posição do cursor: Linha 1, Coluna 2"));
        QCOMPARE(described("Codificacao"), QStringLiteral("Codificação: UTF-8 com BOM"));
        QCOMPARE(described("QuebrasDeLinha"), QStringLiteral("Quebras de linha: LF"));
        // setDocument resets the line breaks but not the encoding, so UTF-8 would otherwise carry
        // over into later tests.
        memo()->setEncoding(TextEncoding::Encoding::Windows1252);
        memo()->setLineBreaks(LineBreaks::Style::CrLf);
    }

    void swatchesDescribeTheirColour_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("black") << 0 << 0 << 0;
        // Three different values reveal channels that have been swapped, which black and white
        // cannot.
        QTest::newRow("mixed") << 255 << 10 << 128;
        QTest::newRow("white") << 255 << 255 << 255;
    }
    void swatchesDescribeTheirColour()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        // Moving the bars is what changes the colours; the swatches are not set directly.
        FmCor->ScrollBar1->setValue(red);
        FmCor->ScrollBar2->setValue(green);
        FmCor->ScrollBar3->setValue(blue);
        const QList<ColourSwatch *> mine = FmCor->findChildren<ColourSwatch *>();
        QCOMPARE(mine.size(), 4);
        QStringList descriptions;
        for (ColourSwatch *swatch : mine) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(swatch);
            QVERIFY(node);
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(swatch->objectName()));
            QCOMPARE(node->role(), QAccessible::Graphic);
            // The object name in front ties each description to its swatch, so sorting makes the
            // search order irrelevant without hiding a mix-up.
            descriptions << swatch->objectName() + QLatin1Char('=') + node->text(QAccessible::Description);
        }
        descriptions.sort();
        // The first three swatches show one channel each and the fourth the mixture: for the row
        // "mixed" they are (255, 0, 0), (0, 10, 0), (0, 0, 128) and (255, 10, 128).
        const QStringList expected{
            QStringLiteral("Shape1=") + ColourText(red, 0, 0),
            QStringLiteral("Shape2=") + ColourText(0, green, 0),
            QStringLiteral("Shape3=") + ColourText(0, 0, blue),
            QStringLiteral("Shape4=") + ColourText(red, green, blue),
        };
        QCOMPARE(descriptions, expected);
        // The other dialogs' swatches too.
        for (QWidget *window : programWindows()) {
            for (ColourSwatch *swatch : window->findChildren<ColourSwatch *>()) {
                QAccessibleInterface *node = QAccessible::queryAccessibleInterface(swatch);
                // No colour was chosen here for these swatches, so the description is held against
                // the fill that each one reports.
                const QColor fill = swatch->fill();
                QCOMPARE(node->text(QAccessible::Description), ColourText(fill.red(), fill.green(), fill.blue()));
                QVERIFY(!node->text(QAccessible::Name).isEmpty());
            }
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
