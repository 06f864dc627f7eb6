// The Nova página HTML5 and Inserir tabela windows on the real editing area: their fields, Enter
// and Esc, the exact text they write, the question before a page replaces changes, one undo step,
// and the bytes a save then writes.

#include "TestSupport.h"

#include "mainwindow/CaretPosition.h"
#include "mainwindow/PageDialogs.h"
#include "dialogs/PaginaHtml5.h"
#include "dialogs/Tabela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Shows the window on each call, even when a test merely wants to read a field, so a test that
// doesn't end it by Ok or Esc hides it itself. It is modeless: the call returns at once and the
// test goes on to type into it.
TFmPaginaHtml5 *pageWindow()
{
    TFmPaginaHtml5 *window = FmHTML->pageDialogs().html5PageWindow();
    window->showModeless();
    return window;
}

// Works as pageWindow() does. The spin boxes and the check box keep their values from the last
// showing, which is why init() sets them.
TFmTabela *tableWindow()
{
    TFmTabela *window = FmHTML->pageDialogs().tableWindow();
    window->showModeless();
    return window;
}

// A file that can't be opened gives the same empty array as an empty one. The callers compare with
// text that isn't empty, so both fail there.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Marks: "|" the caret, "[" and "]" a selection.
void setMarkedDocument(QString text)
{
    // A "[" decides how the text is read, so a marked text holds either one "|" or one pair of
    // brackets and none of these characters as content.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    qsizetype anchor;
    qsizetype caret;
    if (open >= 0) {
        text.remove(open, 1);
        // Looked for after "[" is gone, so the offset already fits the clean text. For "a[bc]d":
        // open is 1, the text becomes "abc]d", close is 3, and "abcd" is left with "bc" selected
        // from 1 to 3.
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        text.remove(close, 1);
        anchor = open;
        caret = close;
    } else {
        anchor = caret = text.indexOf(QLatin1Char('|'));
        text.remove(caret, 1);
    }
    // The text goes in before the selection, because both offsets count in the unmarked text.
    setDocument(text);
    memo()->select(int(anchor), int(caret));
}

// The reverse of setMarkedDocument(), so that text and caret are compared as one string. The
// brackets don't tell at which end of the selection the caret is.
QString markedDocument()
{
    QString text = memo()->WholeText();
    if (memo()->hasSelection()) {
        // The end goes in first. Inserting "[" first would move the end by one: for 1 to 3 in
        // "abcd" the result would be "a[b]cd" and not "a[bc]d".
        text.insert(int(memo()->selectionEnd()), QLatin1Char(']'));
        text.insert(int(memo()->selectionStart()), QLatin1Char('['));
    } else {
        text.insert(memo()->caretPosition(), QLatin1Char('|'));
    }
    return text;
}

// The page as it must be written, with IDIOMA and TITULO to be replaced by the expected values.
// Its ninth line holds just two spaces, where the caret is to land.
const QString kModernPage = QStringLiteral(
    "<!DOCTYPE html>\r\n<html lang=\"IDIOMA\">\r\n<head>\r\n  <meta charset=\"utf-8\">\r\n"
    "  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n  <title>TITULO</title>\r\n"
    "</head>\r\n<body>\r\n  \r\n</body>\r\n</html>\r\n");

} // namespace

// One editor runs for the whole class, and init() puts document, encoding, scripted answers and
// window fields back before each test. A test opens one of the two windows, fills its fields, ends
// it by Ok, Enter or Esc, then compares the text, the caret and the questions asked. Answers to
// questions and save paths are queued in the fixture's dialogs before the action that needs them,
// so no real dialog is waited for.
class TestPageDialogs : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

private slots:
    void initTestCase()
    {
        m_editor.start();
        QVERIFY(QTest::qWaitForWindowExposed(FmHTML));
    }
    void cleanupTestCase() { m_editor.stop(); }
    // Runs before each data row too, so a row can change any of these without affecting the next
    // one.
    void init()
    {
        // Drops the questions recorded and the answers queued by the test before; the tests count
        // questions from zero.
        m_editor.dialogs.reset();
        memo()->setEncoding(TextEncoding::Encoding::Windows1252);
        setDocument(QString());
        // The windows keep their fields between showings; each test starts from the first ones.
        TFmTabela *table = FmHTML->pageDialogs().tableWindow();
        table->SpinLinhas->setValue(2);
        table->SpinColunas->setValue(2);
        table->CheckCabecalho->setChecked(true);
        FmHTML->pageDialogs().html5PageWindow()->EditIdioma->setText(QStringLiteral("pt-BR"));
    }

    void html5PageWindowAtFirst();
    void html5PageWritesTheModernPage_data();
    void html5PageWritesTheModernPage();
    void html5PageAsksBeforeReplacingChanges();
    void html5PageEscLeavesTheDocument();

    void tableWindowAtFirst();
    void tableReplacesTheSelection_data();
    void tableReplacesTheSelection();
    void tableTypedIntoTheFieldsThenEnter();
    void tableInAnLfPageIsSavedWithLf();
    void tableEscLeavesTheDocument();
};

void TestPageDialogs::html5PageWindowAtFirst()
{
    TFmPaginaHtml5 *window = pageWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Nova página HTML5"));
    QCOMPARE(window->objectName(), QStringLiteral("FmPaginaHtml5"));
    QVERIFY(window->EditTitulo->text().isEmpty());
    QCOMPARE(window->EditIdioma->text(), QStringLiteral("pt-BR"));
    QCOMPARE(window->BotOk->text(), QStringLiteral("Ok"));
    QCOMPARE(window->BotCancelar->text(), QStringLiteral("Cancelar"));
    QVERIFY(window->BotOk->isDefault());
    // The focus arrives with the window's activation, hence the wait. The title is the field to
    // start typing in.
    QTRY_COMPARE(QApplication::focusWidget(), window->EditTitulo);
    window->hide();
}

void TestPageDialogs::html5PageWritesTheModernPage_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("writtenTitle");
    QTest::addColumn<QString>("writtenLanguage");
    // The null language means "leave the field alone", so the written page must carry the pt-BR
    // that the field starts with.
    QTest::newRow("an empty title") << QString() << QString() << QString() << QStringLiteral("pt-BR");
    QTest::newRow("accents and an emoji in UTF-8") << QStringLiteral("Ação 😀") << QStringLiteral("en")
                                                   << QStringLiteral("Ação 😀") << QStringLiteral("en");
    // The characters <, >, & and " are written as references in the title and in the lang
    // attribute. An unescaped quote in x"< would end the attribute early.
    QTest::newRow("the four references") << QStringLiteral("<a> & \"b\"") << QStringLiteral("x\"<")
                                         << QStringLiteral("&lt;a&gt; &amp; &quot;b&quot;")
                                         << QStringLiteral("x&quot;&lt;");
}

void TestPageDialogs::html5PageWritesTheModernPage()
{
    QFETCH(QString, title);
    QFETCH(QString, language);
    QFETCH(QString, writtenTitle);
    QFETCH(QString, writtenLanguage);
    // An old page of Windows-1252 with LF breaks, saved: nothing to ask.
    memo()->setLineBreaks(LineBreaks::Style::Lf);
    memo()->ReplaceSelection(QStringLiteral("<p>antiga</p>"));
    // Marks the text as saved. Without it the page would count as changed and Ok would ask first,
    // as html5PageAsksBeforeReplacingChanges shows.
    memo()->setSavePoint();
    TFmPaginaHtml5 *window = pageWindow();
    // As typed (QTest types ASCII only; the real-window test types accents).
    window->EditTitulo->insert(title);
    // A null string tells "not typed" from a language given by the row.
    if (!language.isNull())
        window->EditIdioma->setText(language);
    QTest::keyClick(window->EditIdioma, Qt::Key_Return); // Enter is Ok

    QVERIFY(!window->isVisible());
    QVERIFY(m_editor.dialogs.questions.isEmpty());
    // Replaces in a copy, since the template is shared by the rows. The title goes in last, so
    // nothing typed as a title is searched for the other placeholder.
    const QString expected = QString(kModernPage).replace(QLatin1String("IDIOMA"), writtenLanguage)
                                 .replace(QLatin1String("TITULO"), writtenTitle);
    QCOMPARE(memo()->WholeText(), expected);
    // The old page was Windows-1252 with LF. The new one must bring its own encoding and breaks
    // and not inherit them.
    QCOMPARE(memo()->encoding(), TextEncoding::Encoding::Utf8);
    QCOMPARE(memo()->lineBreaks(), LineBreaks::Style::CrLf);
    QVERIFY(FmHTML->DocumentFileName.isEmpty());
    const CaretPlace place = caretPlace(memo()->store(), memo()->caret());
    QCOMPARE(place.line, 9);
    QCOMPARE(place.column, 3);
    QVERIFY(!memo()->hasSelection());
    QTRY_COMPARE(QApplication::focusWidget(), memo());

    // Saved as it is shown: UTF-8 without a mark, CR LF.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nova.html"));
    // The new page has no file name, so Salvar asks for one. The answer must be queued before the
    // button is activated.
    m_editor.dialogs.saveAnswers.push_back(path);
    ACTIVATE("BotSalvar");
    // toUtf8() adds no byte order mark, so this also proves that the save writes none.
    QCOMPARE(fileBytes(path), expected.toUtf8());

    // One undo: the old page with its encoding and breaks.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>antiga</p>"));
    // Encoding and breaks come back in the same step as the text. Restoring the text alone would
    // save the old page in the wrong form.
    QCOMPARE(memo()->encoding(), TextEncoding::Encoding::Windows1252);
    QCOMPARE(memo()->lineBreaks(), LineBreaks::Style::Lf);
    // The title is typed anew for the next page.
    QVERIFY(pageWindow()->EditTitulo->text().isEmpty());
    pageWindow()->hide();
}

void TestPageDialogs::html5PageAsksBeforeReplacingChanges()
{
    // Left without a save point on purpose: these are the unsaved changes that Ok must ask about.
    memo()->ReplaceSelection(QStringLiteral("<p>mudada</p>"));
    TFmPaginaHtml5 *window = pageWindow();
    QTest::keyClicks(window->EditTitulo, QStringLiteral("T"));
    // Cancelar: the document and the window stay, with what was typed.
    m_editor.dialogs.askAnswers.push_back(std::nullopt);
    QTest::mouseClick(window->BotOk, Qt::LeftButton);
    // One question for one press of Ok. Its answer, nullopt, stands for Cancelar, while false
    // below stands for Não.
    QCOMPARE(m_editor.dialogs.questions.size(), 1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>mudada</p>"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->EditTitulo->text(), QStringLiteral("T"));
    // Não: the changes are given up for the new page.
    m_editor.dialogs.askAnswers.push_back(false);
    QTest::mouseClick(window->BotOk, Qt::LeftButton);
    // The second Ok asks again, so the cancelled answer wasn't remembered.
    QCOMPARE(m_editor.dialogs.questions.size(), 2);
    QCOMPARE(memo()->WholeText(),
             QString(kModernPage).replace(QLatin1String("IDIOMA"), QLatin1String("pt-BR")).replace(QLatin1String("TITULO"), QLatin1String("T")));
    QVERIFY(!window->isVisible());
}

void TestPageDialogs::html5PageEscLeavesTheDocument()
{
    memo()->ReplaceSelection(QStringLiteral("<p>fica</p>"));
    TFmPaginaHtml5 *window = pageWindow();
    QTest::keyClicks(window->EditTitulo, QStringLiteral("x"));
    QTest::keyClick(window->EditTitulo, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>fica</p>"));
    // The document has unsaved changes here too, but Esc replaces nothing and so there is nothing
    // to ask.
    QVERIFY(m_editor.dialogs.questions.isEmpty());
}

void TestPageDialogs::tableWindowAtFirst()
{
    TFmTabela *window = tableWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Inserir tabela"));
    QCOMPARE(window->objectName(), QStringLiteral("FmTabela"));
    QCOMPARE(window->SpinLinhas->value(), 2);
    // The ranges are part of what is promised: 1 to 100 rows and 1 to 50 columns, so a table
    // without cells can't be asked for.
    QCOMPARE(window->SpinLinhas->minimum(), 1);
    QCOMPARE(window->SpinLinhas->maximum(), 100);
    QCOMPARE(window->SpinColunas->value(), 2);
    QCOMPARE(window->SpinColunas->minimum(), 1);
    QCOMPARE(window->SpinColunas->maximum(), 50);
    QVERIFY(window->CheckCabecalho->isChecked());
    // The & is the mnemonic mark before "c" and belongs to the text as it is compared.
    QCOMPARE(window->CheckCabecalho->text(), QStringLiteral("Primeira linha de &cabeçalho"));
    QVERIFY(window->BotOk->isDefault());
    QCOMPARE(window->BotCancelar->text(), QStringLiteral("Cancelar"));
    QTRY_COMPARE(QApplication::focusWidget(), window->SpinLinhas);
    window->hide();
}

void TestPageDialogs::tableReplacesTheSelection_data()
{
    QTest::addColumn<QString>("before"); // "|" the caret, "[...]" a selection
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("after");

    // The header counts as one of the rows: two rows give one in thead and one in tbody. The page
    // has no indented line, and the steps are two spaces.
    QTest::newRow("the issue's table, at the start of an unindented line")
        << QStringLiteral("<body>\r\n|\r\n</body>") << 2 << 2 << true
        << QStringLiteral("<body>\r\n<table>\r\n  <thead>\r\n    <tr><th>|</th><th></th></tr>\r\n  </thead>\r\n"
                          "  <tbody>\r\n    <tr><td></td><td></td></tr>\r\n  </tbody>\r\n</table>\r\n</body>");
    // The step is taken from the page, here a tab. The line already has two, so thead or tbody
    // gets three and the rows four. The table tag adds none, as the caret stands after the line's
    // indent.
    QTest::newRow("a page indented by tabs, inside an indented line")
        << QStringLiteral("<body>\r\n\t<div>\r\n\t\t|\r\n\t</div>") << 2 << 1 << false
        << QStringLiteral("<body>\r\n\t<div>\r\n\t\t<table>\r\n\t\t\t<tbody>\r\n\t\t\t\t<tr><td>|</td></tr>\r\n"
                          "\t\t\t\t<tr><td></td></tr>\r\n\t\t\t</tbody>\r\n\t\t</table>\r\n\t</div>");
    // One row with a header leaves no body row, so no tbody is written at all. The selection's
    // place, after four spaces, sets the base indent.
    QTest::newRow("a page indented by four spaces, a selection replaced")
        << QStringLiteral("<ul>\r\n    <li>um</li>\r\n    [<p>velho</p>]\r\n</ul>") << 1 << 3 << true
        << QStringLiteral("<ul>\r\n    <li>um</li>\r\n    <table>\r\n        <thead>\r\n"
                          "            <tr><th>|</th><th></th><th></th></tr>\r\n        </thead>\r\n    </table>\r\n</ul>");
    // The line has no indent, so the closing tag is at the margin and the "b" follows it directly,
    // with no break added around the table.
    QTest::newRow("the caret in the middle of text")
        << QStringLiteral("<p>a|b</p>") << 1 << 1 << false
        << QStringLiteral("<p>a<table>\r\n  <tbody>\r\n    <tr><td>|</td></tr>\r\n  </tbody>\r\n</table>b</p>");
}

void TestPageDialogs::tableReplacesTheSelection()
{
    QFETCH(QString, before);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, header);
    QFETCH(QString, after);
    setMarkedDocument(before);
    // Taken after the marks are removed: this is the text that undo must return to.
    const QString original = memo()->WholeText();
    TFmTabela *window = tableWindow();
    window->SpinLinhas->setValue(rows);
    window->SpinColunas->setValue(columns);
    window->CheckCabecalho->setChecked(header);
    QTest::mouseClick(window->BotOk, Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // Compares text and caret together. The caret must be inside the first cell, ready for typing,
    // and nothing may be selected.
    QCOMPARE(markedDocument(), after);
    // One undo step takes it all back.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), original);
}

void TestPageDialogs::tableTypedIntoTheFieldsThenEnter()
{
    setMarkedDocument(QStringLiteral("|"));
    TFmTabela *window = tableWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::focusWidget(), window->SpinLinhas);
    // The value erased and typed anew (that typing over the value selected at the start replaces it
    // is seen with real input in page_tools_xvfb: here the offscreen windows' activation comes and
    // goes with the earlier tests' windows).
    QTest::keyClick(window->SpinLinhas, Qt::Key_End);
    // The field holds the 2 set by init(). End and Backspace empty it, so the 3 typed next makes 3
    // and not 23 or 32.
    QTest::keyClick(window->SpinLinhas, Qt::Key_Backspace);
    QTest::keyClicks(window->SpinLinhas, QStringLiteral("3"));
    QTest::keyClick(window->SpinLinhas, Qt::Key_Tab);
    QTest::keyClick(window->SpinColunas, Qt::Key_End);
    QTest::keyClick(window->SpinColunas, Qt::Key_Backspace);
    QTest::keyClicks(window->SpinColunas, QStringLiteral("1"));
    QTest::keyClick(window->SpinColunas, Qt::Key_Tab);
    QTest::keyClick(window->CheckCabecalho, Qt::Key_Space); // off
    // Enter on the check box goes to the default button, Ok, and leaves the box as Space set it.
    QTest::keyClick(window->CheckCabecalho, Qt::Key_Return);
    QVERIFY(!window->isVisible());
    // Three rows of one column, all in tbody because the header is off.
    QCOMPARE(markedDocument(), QStringLiteral("<table>\r\n  <tbody>\r\n    <tr><td>|</td></tr>\r\n    <tr><td></td></tr>\r\n"
                                              "    <tr><td></td></tr>\r\n  </tbody>\r\n</table>"));
}

void TestPageDialogs::tableInAnLfPageIsSavedWithLf()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lf.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<body>\n  <p>x</p>\n\n</body>\n");
    // QFile buffers its writes, so the file must be closed before the editor opens it.
    file.close();
    QVERIFY(FmHTML->openDocumentFile(path));
    QCOMPARE(memo()->lineBreaks(), LineBreaks::Style::Lf);
    // Lines count from 0 here, so 2 is the empty third line. Both ends are equal, which sets the
    // caret and selects nothing.
    memo()->select(int(memo()->store().lineStart(2)), int(memo()->store().lineStart(2)));
    TFmTabela *window = tableWindow();
    // The header is still on from init(), so the single row goes to thead and the expected file
    // has no tbody.
    window->SpinLinhas->setValue(1);
    window->SpinColunas->setValue(1);
    QTest::mouseClick(window->BotOk, Qt::LeftButton);
    // No path is queued: the document was opened from a file, and the save goes back to that one.
    ACTIVATE("BotSalvar");
    // Compared as bytes, so a CR LF from the inserted table among the page's LF breaks would show.
    QCOMPARE(fileBytes(path), QByteArray("<body>\n  <p>x</p>\n<table>\n  <thead>\n    <tr><th></th></tr>\n  </thead>\n"
                                         "</table>\n</body>\n"));
}

void TestPageDialogs::tableEscLeavesTheDocument()
{
    setMarkedDocument(QStringLiteral("<p>|</p>"));
    TFmTabela *window = tableWindow();
    QTest::keyClick(window->SpinLinhas, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // The marks show that the caret stayed in place as well as the text.
    QCOMPARE(markedDocument(), QStringLiteral("<p>|</p>"));
}

QTEST_MAIN(TestPageDialogs)
#include "tst_page_dialogs.moc"
