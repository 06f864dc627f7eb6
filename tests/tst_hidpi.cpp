// At the scale QT_SCALE_FACTOR asks for (CTest runs this at 100 % and 200 %): every window is
// scaled, every picture is drawn at the screen's resolution rather than blown up from a small
// bitmap, and no caption is wider than the control that shows it.

#include "TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>

namespace {

qreal scale()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

QString nameOf(const QWidget *widget)
{
    return widget->window()->objectName() + QLatin1Char('/') + widget->objectName();
}

// Width the caption needs beyond what the control gives it, or 0 when it fits.
int overflow(QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    auto advance = [&](QString text) { return metrics.horizontalAdvance(text.remove(QLatin1Char('&'))); };
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return 0;
        return qMax(0, advance(label->text()) - label->contentsRect().width());
    }
    if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The caption may run to the box's right edge.
        return qMax(0, title.left() + advance(box->title()) - box->width());
    }
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button || button->text().isEmpty() || qobject_cast<QToolButton *>(button))
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return qMax(0, advance(button->text()) - room.width());
}

} // namespace

class TestHighDpi : public QObject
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

    void windowsAreScaled()
    {
        for (QWidget *window : programWindows())
            QVERIFY2(qFuzzyCompare(window->devicePixelRatio(), scale()), qPrintable(window->objectName()));
    }

    // A bitmap icon would come back at its own size; one drawn from SVG fills the device pixels.
    void buttonPicturesAreDrawnAtFullResolution()
    {
        int pictures = 0;
        for (QWidget *window : programWindows()) {
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (button->icon().isNull() || button->isHidden())
                    continue;
                ++pictures;
                const QPixmap drawn = button->icon().pixmap(button->iconSize(), button->devicePixelRatio());
                QVERIFY2(drawn.size() == button->iconSize() * scale(),
                         qPrintable(nameOf(button) + QStringLiteral(": %1x%2").arg(drawn.width()).arg(drawn.height())));
            }
        }
        QVERIFY(pictures > 0); // the check above ran over the toolbar and the tool panel at least
    }

    void labelPicturesAreDrawnAtFullResolution()
    {
        for (QWidget *window : programWindows()) {
            for (QLabel *label : window->findChildren<QLabel *>()) {
                const QPixmap picture = label->pixmap();
                if (picture.isNull())
                    continue;
                QVERIFY2(picture.devicePixelRatio() >= scale(), qPrintable(nameOf(label)));
            }
        }
    }

    void noCaptionIsClipped_data()
    {
        QTest::addColumn<QString>("window");
        for (QWidget *window : programWindows())
            QTest::newRow(qPrintable(window->objectName())) << window->objectName();
    }
    void noCaptionIsClipped()
    {
        QFETCH(QString, window);
        QWidget *shown = nullptr;
        for (QWidget *candidate : programWindows())
            if (candidate->objectName() == window)
                shown = candidate;
        QVERIFY(shown);
        QStringList clipped;
        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            if (widget->isHidden() || widget->window() != shown)
                continue; // the dialogs are the main window's children, each checked on its own
            if (const int beyond = overflow(widget))
                clipped << QStringLiteral("%1 (%2 px)").arg(nameOf(widget)).arg(beyond);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_hidpi.moc"
