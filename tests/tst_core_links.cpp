// The link fragment builders: fields in, fragment out.

#include "core/LinkFragments.h"

#include <QTest>

namespace {

// A table's stand-in for "nothing is inserted".
const QString kNothing = QStringLiteral("(nothing)");

QString orNothing(const std::optional<QString> &fragment)
{
    return fragment.value_or(kNothing);
}

} // namespace

class TestCoreLinks : public QObject
{
    Q_OBJECT

private slots:
    void hyperlink_data();
    void hyperlink();
    void anchorLink_data();
    void anchorLink();
    void anchorName_data();
    void anchorName();
    void email_data();
    void email();
    void anonymousFtp_data();
    void anonymousFtp();
    void passwordFtp_data();
    void passwordFtp();
};

void TestCoreLinks::hyperlink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("address and text") << "pagina2.html" << "Próxima" << "<a href=\"pagina2.html\">Próxima</a>";
    QTest::newRow("empty address") << "" << "Início" << "<a href=\"\">Início</a>";
    QTest::newRow("empty text") << "http://exemplo.com" << "" << "<a href=\"http://exemplo.com\"></a>";
    QTest::newRow("both empty") << "" << "" << "<a href=\"\"></a>";
    QTest::newRow("quote ends the attribute") << "a\"b.html" << "t" << "<a href=\"a\"b.html\">t</a>";
    QTest::newRow("blanks and markup kept") << " x y " << "<b>&amp;</b> " << "<a href=\" x y \"><b>&amp;</b> </a>";
    QTest::newRow("line break in text") << "a.html" << "um\r\ndois" << "<a href=\"a.html\">um\r\ndois</a>";
}

void TestCoreLinks::hyperlink()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QCOMPARE(hyperlinkFragment(address, text), fragment);
}

void TestCoreLinks::anchorLink_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("anchor and text") << "topo" << "Voltar" << "<a href=\"#topo\">Voltar</a>";
    QTest::newRow("hash typed: written twice") << "#topo" << "Voltar" << "<a href=\"##topo\">Voltar</a>";
    QTest::newRow("both empty") << "" << "" << "<a href=\"#\"></a>";
    QTest::newRow("blank kept") << " topo" << "x " << "<a href=\"# topo\">x </a>";
}

void TestCoreLinks::anchorLink()
{
    QFETCH(QString, anchor);
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QCOMPARE(anchorLinkFragment(anchor, text), fragment);
}

void TestCoreLinks::anchorName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("name: start tag alone") << "topo" << "<a NAME=\"topo\">";
    QTest::newRow("empty name") << "" << kNothing;
    QTest::newRow("a blank is a name") << " " << "<a NAME=\" \">";
    QTest::newRow("hash kept") << "#topo" << "<a NAME=\"#topo\">";
}

void TestCoreLinks::anchorName()
{
    QFETCH(QString, name);
    QFETCH(QString, fragment);
    QCOMPARE(orNothing(anchorNameFragment(name)), fragment);
}

void TestCoreLinks::email_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("address and text") << "contato@exemplo.com.br" << "Fale conosco"
                                      << "<a href=\"mailto:contato@exemplo.com.br\">Fale conosco</a>";
    QTest::newRow("both empty") << "" << "" << "<a href=\"mailto:\"></a>";
    QTest::newRow("scheme typed: written twice") << "mailto:a@b" << "a" << "<a href=\"mailto:mailto:a@b\">a</a>";
    QTest::newRow("query kept") << "a@b?subject=Olá mundo" << "x" << "<a href=\"mailto:a@b?subject=Olá mundo\">x</a>";
}

void TestCoreLinks::email()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QCOMPARE(emailFragment(address, text), fragment);
}

void TestCoreLinks::anonymousFtp_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("host and text") << "servidor" << "Arquivos" << "<a href=\"ftp://servidor\">Arquivos</a>";
    QTest::newRow("empty text") << "ftp.exemplo.com/pub" << "" << "<a href=\"ftp://ftp.exemplo.com/pub\"></a>";
    QTest::newRow("scheme typed: written twice") << "ftp://servidor" << "x" << "<a href=\"ftp://ftp://servidor\">x</a>";
    QTest::newRow("empty host") << "" << "Arquivos" << kNothing;
    QTest::newRow("blank host is a host") << " " << "" << "<a href=\"ftp:// \"></a>";
}

void TestCoreLinks::anonymousFtp()
{
    QFETCH(QString, host);
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QCOMPARE(orNothing(anonymousFtpFragment(host, text)), fragment);
}

void TestCoreLinks::passwordFtp_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("all fields") << "servidor" << "ana" << "segredo" << "Arquivos"
                                << "<a href=\"ftp://ana:segredo@servidor\">Arquivos</a>";
    QTest::newRow("empty text") << "servidor" << "ana" << "segredo" << ""
                                << "<a href=\"ftp://ana:segredo@servidor\"></a>";
    QTest::newRow("colon and at sign unchanged") << "servidor" << "a:b@c" << "p@ss:w" << "x"
                                                 << "<a href=\"ftp://a:b@c:p@ss:w@servidor\">x</a>";
    QTest::newRow("scheme typed: written twice") << "ftp://servidor" << "l" << "p" << "x"
                                                 << "<a href=\"ftp://l:p@ftp://servidor\">x</a>";
    QTest::newRow("empty host") << "" << "ana" << "segredo" << "x" << kNothing;
    QTest::newRow("empty login") << "servidor" << "" << "segredo" << "x" << kNothing;
    QTest::newRow("empty password") << "servidor" << "ana" << "" << "x" << kNothing;
    QTest::newRow("all empty") << "" << "" << "" << "" << kNothing;
}

void TestCoreLinks::passwordFtp()
{
    QFETCH(QString, host);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QCOMPARE(orNothing(passwordFtpFragment(host, login, password, text)), fragment);
}

QTEST_MAIN(TestCoreLinks)
#include "tst_core_links.moc"
