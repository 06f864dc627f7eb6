// The floor for the benchmarks: a bare window around Qt's own plain text area, opened the way the
// editor opens a page (menu, file dialog, whole file read and decoded), so that bench/run.sh can
// drive both programs with the same keys and clicks and compare.

#include "codec/Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace {

// The page's text as the editor reads it: a page that declares UTF-8 through QString::fromUtf8,
// any other with every byte through the Windows-1252 table; CR LF as one break (the plain text
// area's own line break).
QString readPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    if (bytes.first(qMin<qsizetype>(bytes.size(), 1024)).toLower().contains("charset=utf-8"))
        return QString::fromUtf8(bytes);
    return Windows1252::decode(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The editor's face and size: layout work depends on both.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // The editor's client area (626 x 420 below the menu bar, the status bar its last 19) with the
    // text area where the editor has its own, so coordinates and the visible text are the same.
    auto *client = new QWidget(&window);
    client->setFixedSize(626, 401);
    window.setCentralWidget(client);
    auto *edit = new QPlainTextEdit(client);
    edit->setGeometry(0, 32, 521, 369);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *status = new QStatusBar(&window);
    status->setFixedHeight(19);
    status->setSizeGripEnabled(false);
    window.setStatusBar(status);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    // "Abrir" second under "&Arquivo", as in the editor: Alt+A, Down, Enter reaches it in both.
    QMenu *fileMenu = window.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    fileMenu->addAction(QStringLiteral("Novo"));
    QAction *open = fileMenu->addAction(QStringLiteral("Abrir"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QObject::connect(open, &QAction::triggered, &window, [&window, edit] {
        QFileDialog dialog(&window);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({QStringLiteral("Documento HTML (*.html *.htm)"), QStringLiteral("Qualquer arquivo (*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        edit->setPlainText(readPage(dialog.selectedFiles().constFirst()));
    });

    window.show();
    edit->setFocus();
    return app.exec();
}
