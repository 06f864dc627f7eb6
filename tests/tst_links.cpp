// The link and FTP link dialogs, driven through their real openers and buttons.

#include "TestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// In a table of typed texts: leave the field as the opener left it.
const QString kKeep;

const char *const kLinkDialogs[] = {"FmHiperlink", "FmAncora", "FmReferencia", "FmEmail", "FmFTPanonimo", "FmFTPsenha"};

QDialog *dialogNamed(const QString &name)
{
    auto *dialog = FmHTML->findChild<QDialog *>(name, Qt::FindDirectChildrenOnly);
    if (!dialog)
        qFatal("no dialog %s", qPrintable(name));
    return dialog;
}

QLineEdit *field(QWidget *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(name);
    if (!edit)
        qFatal("%s has no field %s", qPrintable(dialog->objectName()), qPrintable(name));
    return edit;
}

QPushButton *pushButton(QWidget *dialog, const QString &name)
{
    auto *button = dialog->findChild<QPushButton *>(name);
    if (!button)
        qFatal("%s has no button %s", qPrintable(dialog->objectName()), qPrintable(name));
    return button;
}

// Edit1, Edit2, ... of `dialog`, as many as `count`.
QStringList fieldTexts(QWidget *dialog, int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << field(dialog, QStringLiteral("Edit%1").arg(i))->text();
    return texts;
}

// Types `texts` into Edit1, Edit2, ...; a kKeep entry leaves its field alone.
void typeFields(QWidget *dialog, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (!texts[i].isNull())
            field(dialog, QStringLiteral("Edit%1").arg(i + 1))->setText(texts[i]);
    }
}

} // namespace

class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture.start(); }
    void cleanupTestCase() { m_fixture.stop(); }
    void init();

    void initialTexts_data();
    void initialTexts(); // first: before any use of the dialogs
    void openers_data();
    void openers();
    void buttons_data();
    void buttons();
    void closeBoxChangesNothing_data();
    void closeBoxChangesNothing();
    void secondUse_data();
    void secondUse();
    void hyperlinkTextComesBackAfterUse();
    void enterPressesNoButton_data();
    void enterPressesNoButton();
    void passwordIsMasked();
    void passwordDialogControlsStayWhenResized();

private:
    EditorFixture m_fixture;
};

void TestLinks::init()
{
    for (const char *name : kLinkDialogs)
        dialogNamed(QString::fromLatin1(name))->hide();
    m_fixture.dialogs.messages.clear();
    setDocument(QString());
}

void TestLinks::initialTexts_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("hyperlink") << "FmHiperlink" << QStringList{"", "Insira aqui o Texto"};
    QTest::newRow("anchor") << "FmAncora" << QStringList{"", ""};
    QTest::newRow("anchor name") << "FmReferencia" << QStringList{""};
    QTest::newRow("e-mail") << "FmEmail" << QStringList{"", ""};
    QTest::newRow("anonymous FTP") << "FmFTPanonimo" << QStringList{"", ""};
    QTest::newRow("FTP with password") << "FmFTPsenha" << QStringList{"", "", "", ""};
}

void TestLinks::initialTexts()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, texts);
    QCOMPARE(fieldTexts(dialogNamed(dialog), texts.size()), texts);
}

void TestLinks::openers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("alreadyOpen");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after");

    const QString page = QStringLiteral("Ir à Próxima página");
    const QString longText(40000, QLatin1Char('x'));

    // The hyperlink openers test the document, not the selection.
    QTest::newRow("Hiperlink2, selection") << "Hiperlink2" << "FmHiperlink" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("BotHiperlink, selection") << "BotHiperlink" << "FmHiperlink" << "Edit2" << false << "antes" << page << 12 << 5 << "Próxima";
    QTest::newRow("Hiperlink2, text but no selection") << "Hiperlink2" << "FmHiperlink" << "Edit2" << false << "Insira aqui o Texto" << page << 3 << 3 << "";
    QTest::newRow("BotHiperlink, text but no selection") << "BotHiperlink" << "FmHiperlink" << "Edit2" << false << "antes" << page << 0 << 0 << "";
    QTest::newRow("Hiperlink2, empty document") << "Hiperlink2" << "FmHiperlink" << "Edit2" << false << "Insira aqui o Texto" << "" << 0 << 0 << "Insira aqui o Texto";
    QTest::newRow("BotHiperlink, empty document") << "BotHiperlink" << "FmHiperlink" << "Edit2" << false << "antes" << "" << 0 << 0 << "antes";
    QTest::newRow("Hiperlink2, long selection whole") << "Hiperlink2" << "FmHiperlink" << "Edit2" << false << "antes" << longText << 0 << 40000 << longText;

    // The other link openers test the selection.
    QTest::newRow("ncora1, selection") << "ncora1" << "FmAncora" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("BotAncora, selection") << "BotAncora" << "FmAncora" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("ncora1, no selection") << "ncora1" << "FmAncora" << "Edit2" << false << "antes" << page << 5 << 5 << "antes";
    QTest::newRow("BotAncora, no selection") << "BotAncora" << "FmAncora" << "Edit2" << false << "antes" << page << 5 << 5 << "antes";
    QTest::newRow("ncora1, already open") << "ncora1" << "FmAncora" << "Edit2" << true << "antes" << page << 0 << 2 << "Ir";
    QTest::newRow("ncora1, selection over a line break") << "ncora1" << "FmAncora" << "Edit2" << false << "" << "um\r\ndois" << 1 << 5 << "m\r\nd";
    QTest::newRow("Nomedancora1, selection") << "Nomedancora1" << "FmReferencia" << "Edit1" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("BotNome, selection") << "BotNome" << "FmReferencia" << "Edit1" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("Nomedancora1, no selection") << "Nomedancora1" << "FmReferencia" << "Edit1" << false << "antes" << page << 0 << 0 << "antes";
    QTest::newRow("BotNome, empty document") << "BotNome" << "FmReferencia" << "Edit1" << false << "antes" << "" << 0 << 0 << "antes";
    QTest::newRow("EMail1, selection") << "EMail1" << "FmEmail" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("BotEmail, selection") << "BotEmail" << "FmEmail" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("EMail1, no selection") << "EMail1" << "FmEmail" << "Edit2" << false << "antes" << page << 19 << 19 << "antes";
    QTest::newRow("BotEmail, no selection") << "BotEmail" << "FmEmail" << "Edit2" << false << "antes" << page << 1 << 1 << "antes";

    // The FTP openers always copy.
    QTest::newRow("BotFTPanonimo, selection") << "BotFTPanonimo" << "FmFTPanonimo" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("BotFTPanonimo, no selection") << "BotFTPanonimo" << "FmFTPanonimo" << "Edit2" << false << "antes" << page << 5 << 5 << "";
    QTest::newRow("BotFTPanonimo, empty document") << "BotFTPanonimo" << "FmFTPanonimo" << "Edit2" << false << "antes" << "" << 0 << 0 << "";
    QTest::newRow("BotFTPSenha, selection") << "BotFTPSenha" << "FmFTPsenha" << "Edit2" << false << "antes" << page << 5 << 12 << "Próxima";
    QTest::newRow("BotFTPSenha, no selection") << "BotFTPSenha" << "FmFTPsenha" << "Edit2" << false << "antes" << page << 5 << 5 << "";
    QTest::newRow("BotFTPSenha, already open") << "BotFTPSenha" << "FmFTPsenha" << "Edit2" << true << "antes" << page << 0 << 2 << "Ir";
}

void TestLinks::openers()
{
    QFETCH(QString, control);
    QFETCH(QString, dialog);
    QFETCH(QString, edit);
    QFETCH(bool, alreadyOpen);
    QFETCH(QString, before);
    QFETCH(QString, document);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, after);

    QDialog *window = dialogNamed(dialog);
    if (alreadyOpen)
        window->show();
    field(window, edit)->setText(before);
    setDocument(document, anchor, position);

    QVERIFY2(activateControl(control), "control missing or disabled");

    QVERIFY(window->isVisible());
    QCOMPARE(field(window, edit)->text(), after);
    QCOMPARE(memo()->WholeText(), document);
    QCOMPARE(memo()->selectionStart(), qMin(anchor, position));
    QCOMPARE(memo()->selectionEnd(), qMax(anchor, position));
}

void TestLinks::buttons_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("openStart"); // selection when the opener runs
    QTest::addColumn<int>("openEnd");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("pressStart"); // selection when the button is pressed
    QTest::addColumn<int>("pressEnd");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("fieldsAfter");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QString page = QStringLiteral("Ir à Próxima página");
    const QString incomplete = QStringLiteral("Complete os campos");

    QTest::newRow("hyperlink inserted")
        << "Hiperlink2" << "FmHiperlink" << page << 5 << 12 << QStringList{"pagina2.html", kKeep} << 5 << 12
        << "Button1" << "Ir à <a href=\"pagina2.html\">Próxima</a> página"
        << QStringList{"", "Insira aqui o Texto"} << none;
    QTest::newRow("hyperlink, selection changed after opening")
        << "BotHiperlink" << "FmHiperlink" << "um dois tres" << 0 << 2 << QStringList{"x.html", kKeep} << 8 << 12
        << "Button1" << "um dois <a href=\"x.html\">um</a>" << QStringList{"", "Insira aqui o Texto"} << none;
    QTest::newRow("hyperlink at the caret")
        << "Hiperlink2" << "FmHiperlink" << "ab" << 1 << 1 << QStringList{"", "t"} << 1 << 1
        << "Button1" << "a<a href=\"\">t</a>b" << QStringList{"", "Insira aqui o Texto"} << none;
    QTest::newRow("hyperlink cancelled")
        << "Hiperlink2" << "FmHiperlink" << page << 5 << 12 << QStringList{"pagina2.html", "texto"} << 5 << 12
        << "Button2" << page << QStringList{"", "Insira aqui o Texto"} << none;

    QTest::newRow("anchor link inserted")
        << "ncora1" << "FmAncora" << "Voltar" << 0 << 6 << QStringList{"topo", kKeep} << 0 << 6
        << "Button1" << "<a href=\"#topo\">Voltar</a>" << QStringList{"", ""} << none;
    QTest::newRow("anchor link, selection changed after opening")
        << "BotAncora" << "FmAncora" << "Voltar ao topo" << 0 << 6 << QStringList{"#topo", kKeep} << 10 << 14
        << "Button1" << "Voltar ao <a href=\"##topo\">Voltar</a>" << QStringList{"", ""} << none;
    QTest::newRow("anchor link cancelled")
        << "ncora1" << "FmAncora" << "Voltar" << 0 << 6 << QStringList{"topo", kKeep} << 0 << 6
        << "Button2" << "Voltar" << QStringList{"", ""} << none;

    QTest::newRow("anchor name inserted")
        << "Nomedancora1" << "FmReferencia" << "o topo aqui" << 2 << 6 << QStringList{kKeep} << 2 << 6
        << "Button1" << "o <a NAME=\"topo\"> aqui" << QStringList{""} << none;
    QTest::newRow("anchor name, selection changed after opening")
        << "BotNome" << "FmReferencia" << "o topo aqui" << 2 << 6 << QStringList{kKeep} << 11 << 11
        << "Button1" << "o topo aqui<a NAME=\"topo\">" << QStringList{""} << none;
    QTest::newRow("anchor name empty")
        << "Nomedancora1" << "FmReferencia" << "o topo aqui" << 2 << 6 << QStringList{""} << 2 << 6
        << "Button1" << "o topo aqui" << QStringList{""} << none;
    QTest::newRow("anchor name cancelled")
        << "Nomedancora1" << "FmReferencia" << "o topo aqui" << 2 << 6 << QStringList{kKeep} << 2 << 6
        << "Button2" << "o topo aqui" << QStringList{""} << none;

    QTest::newRow("e-mail inserted")
        << "EMail1" << "FmEmail" << "Fale conosco" << 0 << 12 << QStringList{"contato@exemplo.com.br", kKeep} << 0 << 12
        << "Button1" << "<a href=\"mailto:contato@exemplo.com.br\">Fale conosco</a>"
        << QStringList{"contato@exemplo.com.br", "Fale conosco"} << none;
    QTest::newRow("e-mail with empty fields")
        << "BotEmail" << "FmEmail" << "x" << 1 << 1 << QStringList{"", ""} << 1 << 1
        << "Button1" << "x<a href=\"mailto:\"></a>" << QStringList{"", ""} << none;
    QTest::newRow("e-mail cancelled")
        << "EMail1" << "FmEmail" << "Fale conosco" << 0 << 12 << QStringList{"a@b", kKeep} << 0 << 12
        << "Button2" << "Fale conosco" << QStringList{"a@b", "Fale conosco"} << none;

    QTest::newRow("anonymous FTP inserted")
        << "BotFTPanonimo" << "FmFTPanonimo" << "Arquivos" << 0 << 8 << QStringList{"servidor", kKeep} << 0 << 8
        << "Button1" << "<a href=\"ftp://servidor\">Arquivos</a>" << QStringList{"servidor", "Arquivos"} << none;
    QTest::newRow("anonymous FTP, selection changed after opening")
        << "BotFTPanonimo" << "FmFTPanonimo" << "Arquivos aqui" << 0 << 8 << QStringList{"ftp://s", kKeep} << 9 << 13
        << "Button1" << "Arquivos <a href=\"ftp://ftp://s\">Arquivos</a>" << QStringList{"ftp://s", "Arquivos"} << none;
    QTest::newRow("anonymous FTP, empty host")
        << "BotFTPanonimo" << "FmFTPanonimo" << "Arquivos" << 0 << 8 << QStringList{"", kKeep} << 0 << 8
        << "Button1" << "Arquivos" << QStringList{"", "Arquivos"} << none;
    QTest::newRow("anonymous FTP cancelled")
        << "BotFTPanonimo" << "FmFTPanonimo" << "Arquivos" << 0 << 8 << QStringList{"servidor", kKeep} << 0 << 8
        << "Button2" << "Arquivos" << QStringList{"servidor", "Arquivos"} << none;

    QTest::newRow("FTP with password inserted")
        << "BotFTPSenha" << "FmFTPsenha" << "Arquivos" << 0 << 8 << QStringList{"servidor", kKeep, "ana", "segredo"} << 0 << 8
        << "Button1" << "<a href=\"ftp://ana:segredo@servidor\">Arquivos</a>"
        << QStringList{"servidor", "Arquivos", "ana", "segredo"} << none;
    QTest::newRow("FTP with password, empty link text, selection changed")
        << "BotFTPSenha" << "FmFTPsenha" << "x y" << 3 << 3 << QStringList{"h", kKeep, "l:1", "p@2"} << 0 << 1
        << "Button1" << "<a href=\"ftp://l:1:p@2@h\"></a> y" << QStringList{"h", "", "l:1", "p@2"} << none;
    QTest::newRow("FTP with password, empty host")
        << "BotFTPSenha" << "FmFTPsenha" << "Arquivos" << 0 << 8 << QStringList{"", kKeep, "ana", "segredo"} << 0 << 8
        << "Button1" << "Arquivos" << QStringList{"", "Arquivos", "ana", "segredo"} << QStringList{incomplete};
    QTest::newRow("FTP with password, empty login")
        << "BotFTPSenha" << "FmFTPsenha" << "Arquivos" << 0 << 8 << QStringList{"servidor", kKeep, "", "segredo"} << 0 << 8
        << "Button1" << "Arquivos" << QStringList{"servidor", "Arquivos", "", "segredo"} << QStringList{incomplete};
    QTest::newRow("FTP with password, empty password")
        << "BotFTPSenha" << "FmFTPsenha" << "Arquivos" << 0 << 8 << QStringList{"servidor", kKeep, "ana", ""} << 0 << 8
        << "Button1" << "Arquivos" << QStringList{"servidor", "Arquivos", "ana", ""} << QStringList{incomplete};
    QTest::newRow("FTP with password, all three empty: one message")
        << "BotFTPSenha" << "FmFTPsenha" << "Arquivos" << 0 << 8 << QStringList{"", kKeep, "", ""} << 0 << 8
        << "Button1" << "Arquivos" << QStringList{"", "Arquivos", "", ""} << QStringList{incomplete};
    QTest::newRow("FTP with password cancelled")
        << "BotFTPSenha" << "FmFTPsenha" << "Arquivos" << 0 << 8 << QStringList{"servidor", kKeep, "ana", ""} << 0 << 8
        << "Button2" << "Arquivos" << QStringList{"servidor", "Arquivos", "ana", ""} << none;
}

void TestLinks::buttons()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, document);
    QFETCH(int, openStart);
    QFETCH(int, openEnd);
    QFETCH(QStringList, typed);
    QFETCH(int, pressStart);
    QFETCH(int, pressEnd);
    QFETCH(QString, button);
    QFETCH(QString, result);
    QFETCH(QStringList, fieldsAfter);
    QFETCH(QStringList, messages);

    QDialog *window = dialogNamed(dialog);
    setDocument(document, openStart, openEnd);
    QVERIFY2(activateControl(opener), "control missing or disabled");
    QVERIFY(window->isVisible());
    typeFields(window, typed);
    memo()->select(pressStart, pressEnd);

    QTest::mouseClick(pushButton(window, button), Qt::LeftButton);

    QCOMPARE(memo()->WholeText(), result);
    QVERIFY(!window->isVisible());
    QCOMPARE(fieldTexts(window, fieldsAfter.size()), fieldsAfter);
    QCOMPARE(m_fixture.dialogs.messages, messages);
}

void TestLinks::closeBoxChangesNothing_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("reopened"); // opened again with the document empty

    QTest::newRow("hyperlink") << "Hiperlink2" << "FmHiperlink" << QStringList{"a.html", "texto"}
                               << QStringList{"a.html", "texto"};
    QTest::newRow("anchor") << "ncora1" << "FmAncora" << QStringList{"topo", "texto"} << QStringList{"topo", "texto"};
    QTest::newRow("anchor name") << "Nomedancora1" << "FmReferencia" << QStringList{"topo"} << QStringList{"topo"};
    QTest::newRow("e-mail") << "EMail1" << "FmEmail" << QStringList{"a@b", "texto"} << QStringList{"a@b", "texto"};
    // The FTP openers always copy the selection, here nothing.
    QTest::newRow("anonymous FTP") << "BotFTPanonimo" << "FmFTPanonimo" << QStringList{"servidor", "texto"}
                                   << QStringList{"servidor", ""};
    QTest::newRow("FTP with password") << "BotFTPSenha" << "FmFTPsenha" << QStringList{"s", "texto", "l", "p"}
                                       << QStringList{"s", "", "l", "p"};
}

void TestLinks::closeBoxChangesNothing()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, reopened);

    QDialog *window = dialogNamed(dialog);
    QVERIFY2(activateControl(opener), "control missing or disabled");
    typeFields(window, typed);
    setDocument(QStringLiteral("abc"), 0, 3);

    QVERIFY(window->close());

    QVERIFY(!window->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    QCOMPARE(fieldTexts(window, typed.size()), typed);

    setDocument(QString());
    QVERIFY2(activateControl(opener), "control missing or disabled");
    QCOMPARE(fieldTexts(window, reopened.size()), reopened);
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void TestLinks::secondUse_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("typed");   // at the first use only
    QTest::addColumn<QString>("secondSelection"); // empty: the caret at the end
    QTest::addColumn<QString>("result");

    // The document is "um dois"; the first use links "um".
    QTest::newRow("e-mail keeps address and text")
        << "EMail1" << "FmEmail" << QStringList{"a@b", kKeep} << ""
        << "<a href=\"mailto:a@b\">um</a> dois<a href=\"mailto:a@b\">um</a>";
    QTest::newRow("e-mail takes a new selection")
        << "BotEmail" << "FmEmail" << QStringList{"a@b", kKeep} << "dois"
        << "<a href=\"mailto:a@b\">um</a> <a href=\"mailto:a@b\">dois</a>";
    QTest::newRow("anonymous FTP keeps the host")
        << "BotFTPanonimo" << "FmFTPanonimo" << QStringList{"servidor", kKeep} << "dois"
        << "<a href=\"ftp://servidor\">um</a> <a href=\"ftp://servidor\">dois</a>";
    QTest::newRow("FTP with password keeps host, login, password")
        << "BotFTPSenha" << "FmFTPsenha" << QStringList{"s", kKeep, "ana", "segredo"} << ""
        << "<a href=\"ftp://ana:segredo@s\">um</a> dois<a href=\"ftp://ana:segredo@s\"></a>";
}

void TestLinks::secondUse()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QStringList, typed);
    QFETCH(QString, secondSelection);
    QFETCH(QString, result);

    QDialog *window = dialogNamed(dialog);
    setDocument(QStringLiteral("um dois"), 0, 2);
    QVERIFY2(activateControl(opener), "control missing or disabled");
    typeFields(window, typed);
    QTest::mouseClick(pushButton(window, QStringLiteral("Button1")), Qt::LeftButton);

    const QString text = memo()->WholeText();
    const int start = secondSelection.isEmpty() ? text.size() : text.lastIndexOf(secondSelection);
    memo()->select(start, start + secondSelection.size());
    QVERIFY2(activateControl(opener), "control missing or disabled");
    QTest::mouseClick(pushButton(window, QStringLiteral("Button1")), Qt::LeftButton);

    QCOMPARE(memo()->WholeText(), result);
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void TestLinks::hyperlinkTextComesBackAfterUse()
{
    QDialog *window = dialogNamed(QStringLiteral("FmHiperlink"));
    setDocument(QStringLiteral("abc"), 0, 1);
    ACTIVATE("Hiperlink2");
    QCOMPARE(field(window, QStringLiteral("Edit2"))->text(), QStringLiteral("a"));
    QTest::mouseClick(pushButton(window, QStringLiteral("Button2")), Qt::LeftButton);

    // Empty document: nothing is copied, the link text is the one the reset put back.
    setDocument(QString());
    ACTIVATE("BotHiperlink");
    field(window, QStringLiteral("Edit1"))->setText(QStringLiteral("a.html"));
    QTest::mouseClick(pushButton(window, QStringLiteral("Button1")), Qt::LeftButton);

    QCOMPARE(memo()->WholeText(), QStringLiteral("<a href=\"a.html\">Insira aqui o Texto</a>"));
}

void TestLinks::enterPressesNoButton_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("hyperlink") << "Hiperlink2" << "FmHiperlink";
    QTest::newRow("anchor") << "ncora1" << "FmAncora";
    QTest::newRow("anchor name") << "Nomedancora1" << "FmReferencia";
    QTest::newRow("e-mail") << "EMail1" << "FmEmail";
    QTest::newRow("anonymous FTP") << "BotFTPanonimo" << "FmFTPanonimo";
    QTest::newRow("FTP with password") << "BotFTPSenha" << "FmFTPsenha";
}

void TestLinks::enterPressesNoButton()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);

    QDialog *window = dialogNamed(dialog);
    setDocument(QStringLiteral("abc"), 0, 3);
    QVERIFY2(activateControl(opener), "control missing or disabled");
    QLineEdit *edit1 = field(window, QStringLiteral("Edit1"));
    edit1->setText(QStringLiteral("x"));
    edit1->setFocus();

    QTest::keyClick(edit1, Qt::Key_Return);
    QTest::keyClick(edit1, Qt::Key_Enter);
    QTest::keyClick(edit1, Qt::Key_Escape);

    QVERIFY(window->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    QCOMPARE(edit1->text(), QStringLiteral("x"));
}

void TestLinks::passwordIsMasked()
{
    QDialog *window = dialogNamed(QStringLiteral("FmFTPsenha"));
    QLineEdit *password = field(window, QStringLiteral("Edit4"));
    password->setText(QStringLiteral("segredo"));

    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->displayText().size(), 7);
    QVERIFY(!password->displayText().contains(QStringLiteral("segredo")));
}

void TestLinks::passwordDialogControlsStayWhenResized()
{
    QDialog *window = dialogNamed(QStringLiteral("FmFTPsenha"));
    ACTIVATE("BotFTPSenha");
    QList<QRect> before;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const QWidget *control : controls)
        before << control->geometry();

    window->resize(window->size() + QSize(200, 150));
    QCoreApplication::processEvents();

    QVERIFY(window->width() > 500);
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
