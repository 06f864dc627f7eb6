#include "mainwindow/Startup.h"

#include "mainwindow/Version.h"
#include "dialogs/Fechar.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/sobre.h"
#include "core/linux/EndSignals.h"
#include "document/DocumentRecovery.h"
#include "dialogs/Cor.h"
#include "dialogs/CorFonte.h"
#include "dialogs/Novo.h"
#include "core/linux/ProcessSignals.h"
#include "dialogs/Email.h"
#include "dialogs/FTPanonimo.h"
#include "dialogs/FTPsenha.h"
#include "dialogs/Figura.h"
#include "dialogs/Hiperlink.h"
#include "dialogs/Referencia.h"
#include "dialogs/TracoHorizontal.h"
#include "dialogs/ancora.h"
#include "dialogs/Comentario.h"
#include "dialogs/Latinos.h"

#include <QApplication>
#include <QSessionManager>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <utility>

namespace {

void installTranslation(QApplication &app, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(name, folder))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

// exit() runs only what it finds registered: the copy it should write while the window lives.
DocumentRecovery *g_copyAtExit = nullptr;

void writeCopyAtExit()
{
    if (DocumentRecovery *recovery = std::exchange(g_copyAtExit, nullptr))
        recovery->flush();
}

} // namespace

void setApplicationIdentity()
{
    // The title names the program and captions its error box; no display name, so the window
    // system shows each window's own caption unchanged.
    QCoreApplication::setApplicationName(QStringLiteral("Orvelara HTML"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVEL_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral(ORVEL_ORGANISATION));
}

void setUpApplication(QApplication &app)
{
    // Before the first file is written, on this thread or the recovery copy's.
    ProcessSignals::ignoreFileSizeLimit();
    // The program speaks Brazilian Portuguese whatever the session's language: dates and sizes
    // too.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The common dialogs speak it too, where Qt's translations are installed; ours comes last, so
    // it is asked first and fills the strings Qt's own translation leaves in English.
    installTranslation(app, QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installTranslation(app, QStringLiteral("orvelhtml_pt_BR"), QStringLiteral(":/translations"));

    setApplicationIdentity();
    // The designed positions assume a narrow sans serif of 11 pixels; Liberation Sans comes closest
    // where the designed face is missing.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);
    // Group box captions sit on the frame line, so the designed positions inside the boxes hold.
    app.setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
        " padding: 0 2px; }"));
}

void createWindows(CommonDialogs &dialogs)
{
    FmHTML = new TFmHTML(dialogs);
    // The dialogs are made when first opened, in the order they are reached, as children of the
    // main window.
    FmNovo.setMaker([] { return new TFmNovo(FmHTML, *FmHTML); });
    FmFechar.setMaker([] { return new TFmFechar(FmHTML, *FmHTML); });
    FmHiperlink.setMaker([] { return new TFmHiperlink(FmHTML, *FmHTML->Memo1); });
    FmAncora.setMaker([] { return new TFmAncora(FmHTML, *FmHTML->Memo1); });
    FmLatinos.setMaker([] { return new TFmLatinos(FmHTML, *FmHTML->Memo1); });
    FmCorFonte.setMaker([] { return new TFmCorFonte(FmHTML, *FmHTML->Memo1); });
    FmFigura.setMaker([] { return new TFmFigura(FmHTML, *FmHTML->Memo1); });
    FmCor.setMaker([] { return new TFmCor(FmHTML, *FmHTML->Memo1); });
    FmComentario.setMaker([] { return new TFmComentario(FmHTML, *FmHTML->Memo1); });
    AboutBox.setMaker([] { return new TAboutBox(FmHTML); });
    FmReferencia.setMaker([] { return new TFmReferencia(FmHTML, *FmHTML->Memo1); });
    FmEmail.setMaker([] { return new TFmEmail(FmHTML, *FmHTML->Memo1); });
    FmTraco.setMaker([] { return new TFmTraco(FmHTML, *FmHTML->Memo1); });
    FmFTPanonimo.setMaker([] { return new TFmFTPanonimo(FmHTML, *FmHTML->Memo1); });
    FmFTPsenha.setMaker([&dialogs] { return new TFmFTPsenha(FmHTML, *FmHTML->Memo1, dialogs); });
}

void makeEveryWindow()
{
    FmNovo.get();
    FmFechar.get();
    FmHiperlink.get();
    FmAncora.get();
    FmLatinos.get();
    FmCorFonte.get();
    FmFigura.get();
    FmCor.get();
    FmComentario.get();
    AboutBox.get();
    FmReferencia.get();
    FmEmail.get();
    FmTraco.get();
    FmFTPanonimo.get();
    FmFTPsenha.get();
}

void destroyWindows()
{
    delete FmHTML; // the dialogs are its children
    FmHTML = nullptr;
    FmNovo.forget();
    FmFechar.forget();
    FmHiperlink.forget();
    FmAncora.forget();
    FmLatinos.forget();
    FmCorFonte.forget();
    FmFigura.forget();
    FmCor.forget();
    FmComentario.forget();
    AboutBox.forget();
    FmReferencia.forget();
    FmEmail.forget();
    FmTraco.forget();
    FmFTPanonimo.forget();
    FmFTPsenha.forget();
}

void writeCopyAtSessionEnd(QApplication &app, EndSignals &endSignals, DocumentRecovery &recovery)
{
    QObject::connect(&endSignals, &EndSignals::received, &recovery, [&recovery](int number) {
        recovery.flush();
        // exit(), not quit(): quit() would close the windows, and the main window would ask
        // about the unsaved document.
        QCoreApplication::exit(128 + number);
    });
    const auto write = [&recovery](QSessionManager &) { recovery.flush(); };
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &recovery, write);
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &recovery, write);
    static const bool registered = std::atexit(writeCopyAtExit) == 0;
    if (registered)
        g_copyAtExit = &recovery;
}

void stopWritingCopyAtExit()
{
    g_copyAtExit = nullptr;
}
