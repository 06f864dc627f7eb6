/*
 * Builds a small window with a sunken panel, which holds an icon and three lines of text, and an
 * OK button that hides it. All of it is set up once in the constructor, and nothing changes it
 * later.
 */
#include "dialogs/sobre.h"
#include "widgets/SvgPicture.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

MadeOnFirstUse<TAboutBox> AboutBox;

TAboutBox::TAboutBox(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("AboutBox"), QStringLiteral("Sobre..."), QSize(298, 155),
                  QPoint()) // centred the first time, where it was left afterwards
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(8, 8, 281, 105);

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Measured from the panel, not the window: the panel stands at (8, 8), so the icon appears at
    // (32, 32). The labels below are placed the same way.
    icon->setGeometry(24, 24, 33, 33);
    icon->setScaledContents(true);
    icon->setPixmap(svgPicture(QStringLiteral(":/icons/orvelhtml.svg")).pixmap(32, 32));

    // Both strings are read as Latin-1 below, so entries should keep to ASCII: an accented letter
    // saved as UTF-8 would show as two characters.
    const struct { const char *name; const char *text; int left, top; } labels[] = {
        {"ProductName", "Orvel HTML", 88, 16},
        {"Version", "2.5", 88, 40},
        {"Copyright", "Orvel Software", 8, 80},
    };
    for (const auto &entry : labels) {
        auto *label = new QLabel(QString::fromLatin1(entry.text), panel);
        label->setObjectName(QString::fromLatin1(entry.name));
        label->move(entry.left, entry.top);
    }

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(111, 124, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    hide();
}
