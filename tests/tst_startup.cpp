// Start-up, the main window's controls, the error text, and the menu's shortcuts in every window.

#include "TestSupport.h"

#include "widgets/OrvelDialog.h"
#include "dialogs/Novo.h"
#include "dialogs/sobre.h"
#include "core/ErrorText.h"

#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

// Starts the program once and checks the main window as the user meets it: its dialogs, icon,
// layout, menu, tool buttons, shortcuts and clipboard commands. The tests share that one running
// window, and Qt Test calls them in the order declared, which matters at the start: the first
// needs a window with no dialogs, and the second then makes the rest and checks their order.
// Dialogs must be hidden again before onlyMainWindowVisible runs. Most checks compare what the
// live widgets report with literal tables, so a changed caption, name or position has to be
// changed here too.
class TestStartup : public QObject
{
    Q_OBJECT

    EditorFixture editor;

private slots:
    // The dialogs are left to be made as the program makes them: when first opened.
    void initTestCase() { editor.start(false); }
    // Runs after the last test, also when some have failed.
    void cleanupTestCase() { editor.stop(); }

    void dialogsAreMadeWhenFirstOpened(); // first: before any dialog is made
    void windowsInOrder();
    void windowIconOffersItsOwnSizeAndTwice();
    void onlyMainWindowVisible();
    void mainWindowLayout();
    void menuTree();
    void everyCommandIsBound();
    void toolButtons_data();
    void toolButtons();
    void fullStop_data();
    void fullStop();
    void shortcutInDialogField_data();
    void shortcutInDialogField();
    void clipboardCommands();
    void aboutBox();
};

namespace {

QStringList dialogsMade()
{
    // Goes by the direct children of the main window, so it sees the dialogs that really exist
    // without going through their global names. Children are listed in the order they were made.
    QStringList made;
    for (QObject *child : FmHTML->children()) {
        if (auto *dialog = qobject_cast<OrvelDialog *>(child))
            made << dialog->objectName();
    }
    return made;
}

} // namespace

// Start-up makes the main window alone; a dialog is made, with its name and caption, when the user
// first opens it, and opened again it is the same window, as it was left.
void TestStartup::dialogsAreMadeWhenFirstOpened()
{
    // No dialog may exist yet, so a test placed before this one must not open any.
    QCOMPARE(dialogsMade(), QStringList());
    QVERIFY(!FmNovo.made());
    ACTIVATE("Novo1");
    QCOMPARE(dialogsMade(), QStringList{QStringLiteral("FmNovo")});
    QVERIFY(FmNovo.made());
    QWidget *novo = FmNovo;
    QVERIFY(novo->isVisible());
    QCOMPARE(novo->windowTitle(), QStringLiteral("Novo"));
    QCOMPARE(novo->parentWidget(), FmHTML);
    auto *title = novo->findChild<QLineEdit *>(QStringLiteral("EditTitulo"));
    QVERIFY(title);
    // Text typed by the user serves as a marker: a dialog that was made again or reset on its
    // second opening would lose it.
    title->setText(QStringLiteral("deixado assim"));
    novo->hide();
    ACTIVATE("Novo1");
    // The same address and a list that still has one entry show that the second opening reused the
    // window.
    QCOMPARE(static_cast<QWidget *>(FmNovo), novo);
    QCOMPARE(title->text(), QStringLiteral("deixado assim"));
    QCOMPARE(dialogsMade(), QStringList{QStringLiteral("FmNovo")});
    // Left open, the dialog would fail onlyMainWindowVisible further on.
    novo->hide();
}

void TestStartup::windowsInOrder()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Orvelara HTML"));
    // Qt returns the application name here when no display name has been set, so this fails only
    // if a different one was set.
    QVERIFY(QGuiApplication::applicationDisplayName() == QApplication::applicationName());
    QCOMPARE(FmHTML->objectName(), QStringLiteral("FmHTML"));
    QCOMPARE(FmHTML->windowTitle(), QStringLiteral("Orvel HTML 2.5"));

    // Object names and captions in the order the dialogs are made. FmNovo was already made by the
    // first test, and it also comes first in this table, so opening it early does not disturb the
    // order.
    const QList<QPair<QString, QString>> expected = {
        {"FmNovo", "Novo"},
        {"FmFechar", "Fechar"},
        {"FmHiperlink", "Hiperlink"},
        {"FmAncora", "Inserir Ancora"},
        {"FmLatinos", "Inserir Caracteres Latinos"},
        {"FmCorFonte", "Cor de Fonte"},
        {"FmFigura", "Inserir figura"},
        {"FmCor", "Inserir Cor"},
        {"FmComentario", "Inserir Comentário"},
        {"AboutBox", "Sobre..."},
        {"FmReferencia", "Inserir Referência para a âncora"},
        {"FmEmail", "Inserir E-mail"},
        {"FmTraco", "Traço Horizontal"},
        {"FmFTPanonimo", "Servidor FTP anônimo"},
        {"FmFTPsenha", "Servidor FTP com senha"},
    };
    // Makes the dialogs that do not exist yet. Without it the list below would hold FmNovo alone.
    makeEveryWindow();
    // Children keep their creation order: the one opened first, then the others as designed.
    QList<QPair<QString, QString>> created;
    for (QObject *child : FmHTML->children()) {
        if (auto *dialog = qobject_cast<OrvelDialog *>(child))
            created.append({dialog->objectName(), dialog->windowTitle()});
    }
    // Comparing whole lists also catches a dialog that is missing, made twice or not in the table.
    QCOMPARE(created, expected);
}

// The window system is offered the picture's own 32 pixels and 64 for a screen at 200 %, drawn as
// the window is shown; any other size is drawn when asked for.
void TestStartup::windowIconOffersItsOwnSizeAndTwice()
{
    const QIcon icon = FmHTML->windowIcon();
    // availableSizes gives what the icon offers unasked. The loop below also asks for 16 and 128,
    // which are not offered and have to be drawn on request.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
    // The point looked at is given on the picture's 32-pixel grid, at 6 across and 28 down, and
    // scaled to the size: 3, 14 at 16 pixels and 24, 112 at 128. An exact colour match there means
    // that the point must fall inside the flat cyan area at each of these sizes.
    for (const int side : {16, 32, 64, 128}) {
        const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(drawn.size(), QSize(side, side));
        // The page's cyan below its words, drawn at every size.
        QCOMPARE(drawn.pixelColor(side * 6 / 32, side * 28 / 32), QColor(0x00, 0xFF, 0xFF));
    }
}

void TestStartup::onlyMainWindowVisible()
{
    QStringList visible;
    // Dialogs are top-level widgets even though the main window is their parent, so they are in
    // this list and drop out only by being hidden. A forgotten popup would show up as an extra
    // name.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            visible << window->objectName();
    }
    QCOMPARE(visible, QStringList{QStringLiteral("FmHTML")});
}

void TestStartup::mainWindowLayout()
{
    // The status bar is outside the central widget, so its height is added to reach 420. The menu
    // bar is not counted in that figure.
    QCOMPARE(FmHTML->centralWidget()->size() + QSize(0, FmHTML->statusBar()->height()), QSize(626, 420));
    // Equal minimum and maximum sizes are what keep the user from resizing the window, and the
    // fixed positions checked below rely on that.
    QCOMPARE(FmHTML->minimumSize(), FmHTML->maximumSize());
    auto *toolBar = FmHTML->findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar);
    // Geometry is relative to the parent widget, so 0, 0 is the corner of the area that holds the
    // tool bar, not of the window frame.
    QCOMPARE(toolBar->geometry(), QRect(0, 0, 626, 33));
    auto *panel = FmHTML->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    QVERIFY(panel);
    QCOMPARE(panel->title(), QStringLiteral("Ferramentas"));
    // The panel starts at 31, two pixels above the lower edge of the 33-pixel tool bar, and ends
    // at 625, one short of the full width of 626.
    QCOMPARE(panel->geometry(), QRect(520, 31, 105, 370));
    auto *status = FmHTML->statusBar();
    QCOMPARE(status->objectName(), QStringLiteral("StatusBar1"));
    QCOMPARE(status->currentMessage(), QString());
    // Hovering a menu item must not write its hint into the status bar.
    for (QAction *action : FmHTML->findChildren<QAction *>())
        QCOMPARE(action->statusTip(), QString());
}

// Walks the menu as the user sees it: caption, shortcut and name of every item, indented by depth.
static void describeMenu(const QList<QAction *> &actions, int depth, QStringList &lines)
{
    // Goes depth first: an item's line is added before those of its submenu, so the list reads
    // like the opened menu from top to bottom.
    for (QAction *action : actions) {
        // Two spaces for each level, then caption, shortcut and object name. Negrito, at depth 2,
        // gives "    Negrito|Ctrl+N|Negrito1". An item without a shortcut leaves an empty field
        // between two bars.
        QString line = QString(depth * 2, QLatin1Char(' ')) + action->text() + QLatin1Char('|')
            + action->shortcut().toString() + QLatin1Char('|') + action->objectName();
        // An item without a stored hint reports its caption, less "&" and a final "...", as its tool tip.
        const QString captionTip = QString(action->text()).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
        // A fourth field appears only for a hint of its own. "Salvar Como..." reports "Salvar
        // Como" and gets none, while "Item de lista" carries "Inserir Item de Lista".
        if (action->toolTip() != captionTip)
            line += QLatin1Char('|') + action->toolTip();
        lines << line;
        if (action->menu())
            describeMenu(action->menu()->actions(), depth + 1, lines);
    }
}

void TestStartup::menuTree()
{
    QStringList lines;
    // Starts from the menu bar at depth 0, so the top menus are the lines without indent.
    describeMenu(FmHTML->menuBar()->actions(), 0, lines);
    // The whole tree in one list, so an item moved, renamed or added shows as a difference. The
    // texts are compared letter by letter, spelling included, and a separator would appear as a
    // line with nothing but its two bars.
    const QStringList expected = {
        "&Arquivo||Arquivo1",
        "  Novo||Novo1",
        "  Abrir||Abrir1",
        "  Salvar|Ctrl+B|Salvar1",
        "  Salvar Como...||SalvarComo1",
        "  Fechar||Fechar1",
        "&Editar||Editar1",
        "  Recortar|Ctrl+X|Recortar1",
        "  Copiar|Ctrl+C|Copiar1",
        "  Colar|Ctrl+V|Colar1",
        "&Inserir||Inserir1",
        "  Hiperlink||Hiperlink1",
        "    Hiperlink|Ctrl+H|Hiperlink2",
        "    Âncora|Ctrl+A|ncora1",
        "    Nome da âncora|Ctrl+R|Nomedancora1",
        "    E-Mail|Ctrl+E|EMail1",
        "  Separadores||Separadores1",
        "    Quebra de Linha|Ctrl+L|QuebradeLinha1",
        "    Parágrafo|Ctrl+K|Pargrafo1",
        "    Traço horizontal|Ctrl+J|Traohorizontal1",
        "  Figura||Imagem1",
        "  Lista||Lista1",
        "    Ordenada||Ordenada1|Tipos de marcadores",
        "      1,2,3...||Numeros1|Numéricos",
        "      I,II,III...||NRomanos1|Romanos Maiúsculos",
        "      i,ii,iii...||NRomanosminus1|Romanos Minúsculos",
        "      A,B,C...||Letras1|Letras Maiúsculas",
        "      a,b,c...||LetrasMinus1|Letras Minúsculas",
        "      Fechar||fechar2|Fechar Lista Ordenada",
        "    Não ordenada||Noordenada1",
        "      disco||disco1|Marcador Disco",
        "      quadrado||quadrado1|Marcador quadrado",
        "      círculo||crculo1|Círculos vazios",
        "      Fechar||Fechar3|Fechar Lista Não Ordenada",
        "    Item de lista|Ctrl+G|Itemdelista1|Inserir Item de Lista",
        "  Comentário||Comentrio1",
        "&Formatar||Formatar1",
        "  Fonte||Fonte1",
        "    Fonte/Tamanho||FonteTamanho1",
        "    Cor||Cor2",
        "  Cor||Cor1",
        "    P/B||PB1",
        "      Preto||Preto1",
        "      Branco||Branco1",
        "    Arco-íris||Arcoris1",
        "      Vermelho||Vermelho1",
        "      Laranja||Laranja1",
        "      Amarelo||Amarelo1",
        "      Verde||Verde1",
        "      Azul||Azul1",
        "      Anil||Anil1",
        "      Violeta||Violeta1",
        "    Mais cores...||Maiscores1",
        "  Alinhamento||Alinhamento1",
        "    Esquerda||Esquerda1",
        "    Centro||Centro1",
        "    Direita||Direita1",
        "    Bloco||Bloco1|Citação em Bloco",
        "  Formatação||Formatao1",
        "    Negrito|Ctrl+N|Negrito1",
        "    Itálico|Ctrl+I|Itlico1",
        "    Sublinhado|Ctrl+S|Sublinhado1",
        "    Mais Formatação...||MaisFormatao1",
        "      Tachado||Tachado1",
        "      Sobrescrito||Sobrescrito1",
        "      Subescrito||Subescrito1",
        "      Espaço Regular||EspaoRegular1",
        "      Forte||Forte1",
        "      Grande||Grande1",
        "      Pequeno||Pequeno1",
        "      Pré-Formatado||PrFormatado1",
        "      Piscante||Piscante1",
        "  Cabeçalhos||Cabealhos1",
        "    <H1>||H11",
        "    <H2>||H21",
        "    <H3>||H31",
        "    <H4>||H41",
        "    <H5>||H51",
        "    <H6>||H61",
        "&Latinos|Ctrl+T|Latinos1|Inserir Caracteres Latinos (Crtl + T)",
        "&Sobre||Sobre1",
        "  Orvel HTML||OrvelHTML1",
    };
    // On a mismatch QCOMPARE names the first index that differs, which leads straight to the line
    // in the table.
    QCOMPARE(lines, expected);
    // Every item that runs a command (no submenu) has its shortcut in every window of the program.
    for (QAction *action : FmHTML->findChildren<QAction *>()) {
        // Qt's default context lets a shortcut act only while its own window is active. The
        // application context is what lets the menu's keys work while a dialog has the focus, as
        // shortcutInDialogField tries out.
        if (!action->shortcut().isEmpty())
            QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
    }
}

void TestStartup::everyCommandIsBound()
{
    // Names are gathered first and reported together, so one run shows every command that fails
    // instead of stopping at the first.
    QStringList unbound;
    for (QAction *action : FmHTML->findChildren<QAction *>()) {
        // A disabled item counts as unbound. Items that open a submenu run nothing themselves, and
        // unnamed actions are not the menu's own commands, so both are passed over.
        if (!action->menu() && !action->objectName().isEmpty() && !action->isEnabled())
            unbound << action->objectName();
    }
    for (QToolButton *button : FmHTML->findChildren<QToolButton *>()) {
        const QString name = button->objectName();
        // Buttons whose names start with "ToolButton" are left out, and so are those starting with
        // "qt_", the prefix Qt gives to its internal widgets.
        if (!name.startsWith(QLatin1String("ToolButton")) && !name.startsWith(QLatin1String("qt_"))
            && !button->isEnabled())
            unbound << name;
    }
    QVERIFY2(unbound.isEmpty(), qPrintable(unbound.join(QLatin1Char(' '))));
}

void TestStartup::toolButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    // Positions are relative to the parent named in the column before, so a button in a group box
    // is measured from that box.
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("hint");
    // This column also picks the check: with a caption the text is compared, and without one the
    // icon must show something.
    QTest::addColumn<QString>("caption"); // empty for a picture
    // A sample of the buttons from the tool bar and the group boxes, with pictures and captions
    // mixed. The hints repeat the program's texts exactly.
    QTest::newRow("BotNovo") << "BotNovo" << "ToolBar1" << QRect(0, 2, 25, 22) << "Novo" << "";
    QTest::newRow("BotExcluir") << "BotExcluir" << "ToolBar1" << QRect(249, 2, 25, 22) << "Excluir" << "";
    QTest::newRow("BotDireita1") << "BotDireita1" << "ToolBar1" << QRect(216, 2, 25, 22) << "Direita" << "";
    QTest::newRow("BotP") << "BotP" << "GroupBox1" << QRect(42, 15, 25, 25) << "Inserir Parágrafo" << "<p>";
    QTest::newRow("BotSublinhado") << "BotSublinhado" << "GroupBox2" << QRect(59, 43, 25, 25) << "Sublinhado"
                                   << "S";
    QTest::newRow("BotFTPSenha") << "BotFTPSenha" << "GroupBox3" << QRect(59, 41, 25, 25)
                                 << "Servidor FTP com senha" << "";
    QTest::newRow("Item") << "Item" << "GroupBox5" << QRect(7, 26, 25, 26) << "Adicionar item(Crtl+G)" << "";
    QTest::newRow("BotFontes") << "BotFontes" << "GroupBox4" << QRect(33, 16, 25, 25)
                               << "Estilo e tamanaho de fontes" << "";
    QTest::newRow("BotLatinos") << "BotLatinos" << "GroupBox4" << QRect(8, 41, 25, 25)
                                << "Caracteres latinos (Ctrl+T)" << "ã";
}

void TestStartup::toolButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, hint);
    QFETCH(QString, caption);
    auto *button = FmHTML->findChild<QToolButton *>(name);
    QVERIFY(button);
    // Checked along with the geometry because the same numbers under another parent would be
    // another place on screen.
    QCOMPARE(button->parentWidget()->objectName(), parentName);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->toolTip(), hint);
    // A button that took the focus on a click would draw it away from the editing area, where the
    // user is typing.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Screen readers get the same words as the tool tip, which matters most for the buttons that
    // have a picture and no text.
    QCOMPARE(button->accessibleName(), hint);
    QCOMPARE(button->text(), caption);
    if (caption.isEmpty()) {
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        QVERIFY2(!picture.isNull(), "no picture");
        // An icon can give a pixmap of the right size that is fully transparent, so a picture that
        // is not null proves little. One pixel with some opacity is enough, and both loops stop at
        // the first one found.
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY2(drawn, "the picture is blank");
    }
}

void TestStartup::fullStop_data()
{
    // The expected results follow the order of character codes around the full stop, 46. A last
    // character above it gets a stop added, such as "/" (47), "1" (49) or "?" (63). One at or
    // below it gets none, such as "!" (33), ")" (41), "," (44) or the stop itself. An empty text
    // stays empty.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path") << "Cannot open file /tmp/a.html" << "Cannot open file /tmp/a.html.";
    QTest::newRow("ends in a letter") << "Stream write error" << "Stream write error.";
    QTest::newRow("ends in a slash") << "Cannot create file /tmp/" << "Cannot create file /tmp/.";
    QTest::newRow("ends in a digit") << "a1" << "a1.";
    QTest::newRow("question mark comes after the stop") << "a?" << "a?.";
    QTest::newRow("already a stop") << "Done." << "Done.";
    QTest::newRow("exclamation comes before the stop") << "Ok!" << "Ok!";
    QTest::newRow("parenthesis comes before the stop") << "(x)" << "(x)";
    QTest::newRow("comma comes before the stop") << "a," << "a,";
    QTest::newRow("empty") << "" << "";
}

void TestStartup::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

void TestStartup::shortcutInDialogField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("documentAfter");
    // The field's own Ctrl+V, Ctrl+A and Ctrl+K would paste, select or delete there; the menu wins.
    QTest::newRow("Ctrl+V pastes into the editing area") << int(Qt::Key_V) << "ab<colado>c";
    // The test selects the "b" of "abc", so cutting leaves "ac". For pasting it puts the caret at
    // 2 with nothing selected, which is why the "b" survives in the row above.
    QTest::newRow("Ctrl+X cuts from the editing area") << int(Qt::Key_X) << "ac";
    QTest::newRow("Ctrl+C leaves the document") << int(Qt::Key_C) << "abc";
}

void TestStartup::shortcutInDialogField()
{
    QFETCH(int, key);
    QFETCH(QString, documentAfter);

    // A dialog of the test's own, destroyed when the function returns, so the program's dialogs
    // keep their state.
    OrvelDialog dialog(FmHTML, QStringLiteral("FmTeste"), QStringLiteral("Teste"), QSize(200, 80), QPoint(10, 10));
    auto *field = new QLineEdit(QStringLiteral("campo"), &dialog);
    // Selects "b", from 1 to 2. The clipboard is filled after that with a text found nowhere else,
    // so a paste can be recognised.
    setDocument(QStringLiteral("abc"), 1, 2);
    QApplication::clipboard()->setText(QStringLiteral("<colado>"));
    if (key == Qt::Key_V)
        memo()->select(2, 2);

    dialog.showModeless();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    // With the whole field selected, a key handled by the field would show: a cut or paste would
    // change its text, and a copy would put "campo" on the clipboard.
    field->selectAll();
    // Shortcuts are matched against the active window, so the key must not be sent before the
    // dialog really is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // A QLineEdit normally claims these keys for itself before shortcuts are tried, so the menu's
    // command has to win over that here.
    QTest::keyClick(field, Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(memo()->WholeText(), documentAfter);
    QCOMPARE(field->text(), QStringLiteral("campo"));
    // Cutting and copying must take the "b" of the document. The paste row leaves the clipboard as
    // it was, so it is not checked.
    if (key == Qt::Key_X || key == Qt::Key_C)
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b"));
    dialog.hide();
}

void TestStartup::clipboardCommands()
{
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    setDocument(QStringLiteral("abc"), 1);
    ACTIVATE("BotRecortar"); // nothing selected: clipboard and document stay
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));

    // From here the steps build on one another: "ab" is copied, pasted at the end to give "abcab",
    // and cutting the first three letters leaves "ab" with "abc" on the clipboard. Tool buttons
    // and menu items are both used, so both ways to the commands are tried.
    memo()->select(0, 2);
    ACTIVATE("BotCopiar");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    memo()->select(3, 3);
    ACTIVATE("BotColar");
    QCOMPARE(memo()->WholeText(), QStringLiteral("abcab"));
    memo()->select(0, 3);
    ACTIVATE("Recortar1");
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));

    QApplication::clipboard()->clear();
    ACTIVATE("Colar1"); // no text on the clipboard: nothing happens
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
}

void TestStartup::aboutBox()
{
    ACTIVATE("OrvelHTML1");
    QVERIFY(AboutBox->isVisible());
    QCOMPARE(AboutBox->size(), QSize(298, 155));
    // Kept to compare after the second opening: the box must come back where it was.
    const QPoint placed = AboutBox->pos();
    auto *ok = AboutBox->findChild<QPushButton *>(QStringLiteral("OKButton"));
    // Being the default button is what lets Return, sent to the box and not to the button, close
    // it just below. The null test comes first so that a missing button fails instead of crashing.
    QVERIFY(ok && ok->isDefault());
    QTest::keyClick(AboutBox, Qt::Key_Return);
    QVERIFY(!AboutBox->isVisible());
    // Opened again to try the second way of closing it, a click on the button.
    ACTIVATE("OrvelHTML1");
    QCOMPARE(AboutBox->pos(), placed);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!AboutBox->isVisible());
}

// The tests need a QApplication for their widgets, which this main function makes. The class is
// declared in a source file, so the meta-object code for its slots is included right after.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
