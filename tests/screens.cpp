// Shows the main window with a page and the dialogs, each in its own place on the screen, and
// saves a picture of every window: for people to look at the layout at any scale and in a dark
// palette. Fails when a picture has the wrong size or a speed button's face does not stand out
// from its background.
//   orvel_screens <output folder> <tag> [--dark]   writes <tag>-<window>.png

#include "ColourPicture.h"
#include "TestSupport.h"
#include "core/PageTemplate.h"
#include "mainwindow/PageDialogs.h"

#include <QDialog>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 84));
    dark.setColor(QPalette::Midlight, QColor(65, 65, 68));
    dark.setColor(QPalette::Mid, QColor(100, 100, 104));
    dark.setColor(QPalette::Dark, QColor(20, 20, 20));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    return dark;
}

double luminance(QRgb pixel)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The strongest contrast ratio between any pixel of `face` and its corner, the background the
// button is drawn on: below 3 to 1 nothing on the button is plainly visible.
double strongestContrast(const QImage &face)
{
    const double background = luminance(face.pixel(0, 0));
    double strongest = 1.0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const double l = luminance(face.pixel(x, y));
            strongest = std::max(strongest, (std::max(l, background) + 0.05) / (std::min(l, background) + 0.05));
        }
    }
    return strongest;
}

QStringList faintButtons()
{
    QStringList faint;
    for (QToolButton *button : FmHTML->findChildren<QToolButton *>()) {
        if (button->isHidden())
            continue;
        const QImage face = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (strongestContrast(face) < 3.0)
            faint << button->objectName();
    }
    return faint;
}

// A line of HTML shows at least three colours of its roles, and plain text none but the text's.
bool colourShows(const QString &folder, const QString &tag)
{
    TMemo *const area = memo();
    const QColor base = area->palette().color(QPalette::Base);
    const QColor text = area->palette().color(QPalette::Text);
    setDocument(QStringLiteral("<p class=\"x\">texto</p>"));
    area->repaint();
    const QImage coloured = ColourPicture::pictureOf(area);
    coloured.save(QStringLiteral("%1/%2-colour.png").arg(folder, tag));
    const int roles = int(ColourPicture::rolesShown(coloured, base, text).size());
    setDocument(QStringLiteral("texto simples, sem marcas"));
    area->repaint();
    const QImage plain = ColourPicture::pictureOf(area);
    const int others = ColourPicture::pixelsOfOtherColours(plain, base, text);
    if (roles >= 3 && others == 0)
        return true;
    std::fprintf(stderr, "%s: %d colours of HTML roles in a coloured line, %d other pixels in plain text\n",
                 qPrintable(tag), roles, others);
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: orvel_screens <output folder> <tag> [--dark]\n");
        return 2;
    }
    const QString folder = args.at(1);
    const QString tag = args.at(2);
    if (args.contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    EditorFixture editor;
    editor.start();
    const PageFields page{QStringLiteral("Título da Página"), QStringLiteral("#FFFFFF"), QStringLiteral("#000000"),
                          QStringLiteral("#0000FF"), QStringLiteral("#FF0000"), QStringLiteral("#00FF00"), QString()};
    setDocument(PageTemplate(page).join(QStringLiteral("\r\n")));
    // The find, go to line, problems, modern page and table windows are made when first asked for.
    FmHTML->findChild<QAction *>(QStringLiteral("AtalhoLocalizar"))->trigger();
    FmHTML->findChild<QAction *>(QStringLiteral("AtalhoIrParaLinha"))->trigger();
    FmHTML->findChild<QAction *>(QStringLiteral("AtalhoVerificarPagina"))->trigger();
    static_cast<void>(FmHTML->pageDialogs().html5PageWindow());
    static_cast<void>(FmHTML->pageDialogs().tableWindow());
    QList<QWidget *> windows{FmHTML};
    for (QDialog *dialog : FmHTML->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        dialog->show();
        windows << dialog;
    }
    QTest::qWait(500);
    QDir().mkpath(folder);
    int status = 0;
    for (QWidget *window : windows) {
        const QPixmap picture = window->grab();
        // The picture has the window's size in device pixels: the scale took effect.
        const QSize expected = window->size() * window->devicePixelRatio();
        const QString path = QStringLiteral("%1/%2-%3.png").arg(folder, tag, window->objectName());
        if (!picture.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            status = 1;
        } else if (picture.size() != expected) {
            std::fprintf(stderr, "%s is %dx%d, not %dx%d\n", qPrintable(path), picture.width(), picture.height(),
                         expected.width(), expected.height());
            status = 1;
        }
    }
    // The disabled ones too: they show what a command will do once a document allows it.
    const QStringList faint = faintButtons();
    if (!faint.isEmpty()) {
        std::fprintf(stderr, "%s: hardly visible on their background: %s\n", qPrintable(tag),
                     qPrintable(faint.join(QStringLiteral(", "))));
        status = 1;
    }
    if (!colourShows(folder, tag))
        status = 1;
    editor.stop();
    return status;
}
