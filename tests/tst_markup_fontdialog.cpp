// The real font dialog: sizes outside 1 to 7 refused, the last confirmed font offered again, and the
// font face and size command running it through both of its controls.

#include "TestSupport.h"

#include "widgets/QtCommonDialogs.h"
#include "widgets/SizeLimitedFontDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <functional>

namespace {

// Tests the font dialog itself, then the font command running it in its modal loop. The direct
// tests each make their own SizeLimitedFontDialog and work on its size field, size list and
// buttons. For the command, RealFontDialogs passes the font request to QtCommonDialogs, and a
// FontDialogDriver, set up before the command is activated, acts on the dialog from inside the
// loop. The last test keeps one sequence of three commands, in which each depends on the font
// confirmed before it.
QPushButton *dialogButton(const SizeLimitedFontDialog &dialog, QDialogButtonBox::StandardButton which)
{
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// What a click in the size list does: the field takes the size without the validator's say.
void pickSize(SizeLimitedFontDialog &dialog, const QString &size)
{
    dialog.sizeField()->setText(size);
}

// The scripted answers for everything but the font, which the real dialog gives.
struct RealFontDialogs : ScriptedDialogs
{
    // Lives as long as the test object, so every font command of the run goes through the same
    // QtCommonDialogs.
    QtCommonDialogs qt;
    std::optional<QFont> chooseFont() override
    {
        // Counted here because this override replaces the scripted answer; the last test checks
        // the total.
        ++fontCalls;
        return qt.chooseFont();
    }
};

// Acts on the font dialog once it is up in its modal loop; closes it if the act did not.
class FontDialogDriver : public QObject
{
public:
    // The filter sits on the application because the dialog appears only within the command, and
    // the test holds no pointer to it beforehand. The driver must exist before the command is
    // activated.
    explicit FontDialogDriver(std::function<void(SizeLimitedFontDialog &)> act) : m_act(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~FontDialogDriver() override { qApp->removeEventFilter(this); }

    // How many dialogs were acted on; tests compare it with 1 to be sure that the act, and the
    // checks inside it, ran at all.
    int acted = 0;

protected:
    // Watches for the dialog's Show event and queues the act instead of running it there, so that
    // it runs from the modal loop once showing is complete. Show events of other objects fail the
    // cast and are ignored.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<SizeLimitedFontDialog *>(watched)) {
                QMetaObject::invokeMethod(
                    this,
                    [this, dialog] {
                        ++acted;
                        m_act(*dialog);
                        // Without this a dialog left open would keep the modal loop, and so the
                        // test, waiting for ever. A failed check inside the act returns from the
                        // act only, so this still runs.
                        if (dialog->isVisible())
                            dialog->reject();
                    },
                    Qt::QueuedConnection);
            }
        }
        // The event is only observed; returning true would keep it from the dialog.
        return false;
    }

private:
    std::function<void(SizeLimitedFontDialog &)> m_act;
};

} // namespace

// Creates the windows itself instead of using EditorFixture, so that the commands get m_dialogs
// and with it the real font dialog.
class TestMarkupFontDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpApplication(*qApp);
        createWindows(m_dialogs);
        FmHTML->show();
    }
    void cleanupTestCase() { destroyWindows(); }

    void startsOnPlainSizeThreeOfAnInstalledFamily();
    void refusesSizesOutsideOneToSeven_data();
    void refusesSizesOutsideOneToSeven();
    void offersOnlySizesOneToSevenAndNoEffects();
    void offersEverySizeFromOneToSeven();
    void cancelGoesBackToTheLastConfirmedFont();

    void commandRunsTheRealDialogFromBothControls();

private:
    // Given to the windows in initTestCase and used by their commands, so it has to outlive them;
    // cleanupTestCase destroys the windows while this object still exists.
    RealFontDialogs m_dialogs;
};

// The starting font is upright, of normal weight and size 3. Its family must be one that is
// installed, and is "MS Sans Serif" wherever that exists.
void TestMarkupFontDialog::startsOnPlainSizeThreeOfAnInstalledFamily()
{
    SizeLimitedFontDialog dialog;
    QVERIFY(dialog.sizeField());
    QCOMPARE(dialog.sizeField()->text(), QStringLiteral("3"));
    QCOMPARE(dialog.currentFont().pointSize(), 3);
    QCOMPARE(dialog.currentFont().style(), QFont::StyleNormal);
    QCOMPARE(dialog.currentFont().weight(), QFont::Normal);
    QVERIFY2(QFontDatabase::families().contains(dialog.currentFont().family()),
             qPrintable(dialog.currentFont().family()));
    if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
        QCOMPARE(dialog.currentFont().family(), QStringLiteral("MS Sans Serif"));
}

// Covers both sides of each limit, 0 and 1, 7 and 8, besides an empty field and larger sizes that
// ordinary font lists offer.
void TestMarkupFontDialog::refusesSizesOutsideOneToSeven_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("4") << "4" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("8") << "8" << false;
    QTest::newRow("12") << "12" << false;
    QTest::newRow("72") << "72" << false;
}

void TestMarkupFontDialog::refusesSizesOutsideOneToSeven()
{
    QFETCH(QString, size);
    QFETCH(bool, accepted);

    SizeLimitedFontDialog dialog;
    dialog.show();
    // Setting the text directly brings even "12" into the field, which typing could not do, so the
    // refusal itself is tested.
    pickSize(dialog, size);
    QPushButton *ok = dialogButton(dialog, QDialogButtonBox::Ok);
    QVERIFY(ok);
    QCOMPARE(ok->isEnabled(), accepted);

    // Enter in the family list accepts without the OK button: the dialog itself must refuse.
    dialog.accept();
    // A refused accept() leaves the dialog open and its result unset; an accepted one closes it.
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    if (accepted) {
        QCOMPARE(dialog.selectedFont().pointSize(), size.toInt());
        QCOMPARE(dialog.confirmedFont().pointSize(), size.toInt());
    } else {
        // Size 3 is the starting font's, so a refused size has not replaced the confirmed font.
        QCOMPARE(dialog.confirmedFont().pointSize(), 3);
    }
}

void TestMarkupFontDialog::offersOnlySizesOneToSevenAndNoEffects()
{
    SizeLimitedFontDialog dialog;
    dialog.show();

    // No size of two digits can be typed; a single digit out of range is refused on OK.
    QLineEdit *field = dialog.sizeField();
    for (const char *typed : {"12", "70", "64"}) {
        field->clear();
        QTest::keyClicks(field, QLatin1String(typed));
        // The second digit is dropped as it is typed: "12" leaves "1", "70" leaves "7" and "64"
        // leaves "6".
        QCOMPARE(field->text(), QString(QLatin1Char(typed[0])));
    }

    int sizeLists = 0;
    for (const QListView *list : dialog.findChildren<QListView *>()) {
        const QAbstractItemModel *model = list->model();
        // The size list is recognised by its contents: it has rows and all of them parse as
        // integers. The first row that does not parse clears the flag and ends the loop, which
        // rules out lists of names.
        bool numbers = model->rowCount() > 0;
        for (int row = 0; numbers && row < model->rowCount(); ++row)
            model->index(row, 0).data().toString().toInt(&numbers);
        if (!numbers)
            continue;
        ++sizeLists;
        for (int row = 0; row < model->rowCount(); ++row) {
            const int size = model->index(row, 0).data().toInt();
            // Checked in both directions: sizes outside 1 to 7 must be hidden, and those inside
            // must not be.
            QCOMPARE(list->isRowHidden(row), size < 1 || size > 7);
        }
    }
    QCOMPARE(sizeLists, 1);

    // isVisibleTo tells whether the box would show together with the dialog, so the result does
    // not depend on the dialog's own state.
    for (const QCheckBox *effect : dialog.findChildren<QCheckBox *>())
        QVERIFY(!effect->isVisibleTo(&dialog));
}

namespace {

// Finds the size list by its all-integer rows, or returns null when no list qualifies.
QListView *sizeList(const SizeLimitedFontDialog &dialog)
{
    for (QListView *list : dialog.findChildren<QListView *>()) {
        const QAbstractItemModel *model = list->model();
        bool numbers = model->rowCount() > 0;
        for (int row = 0; numbers && row < model->rowCount(); ++row)
            model->index(row, 0).data().toString().toInt(&numbers);
        if (numbers)
            return list;
    }
    return nullptr;
}

// Collects the rows a user can see, in list order; hidden rows are left out.
QStringList shownSizes(const QListView *list)
{
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (!list->isRowHidden(row))
            shown << list->model()->index(row, 0).data().toString();
    }
    return shown;
}

} // namespace

// Every size the dialog accepts is there to pick, whichever family and style is chosen, and a
// pick in the list is the size taken.
void TestMarkupFontDialog::offersEverySizeFromOneToSeven()
{
    SizeLimitedFontDialog dialog;
    dialog.show();
    QListView *list = sizeList(dialog);
    QVERIFY(list);
    const QStringList all{"1", "2", "3", "4", "5", "6", "7"};
    // Retried, because the list may be brought up to date only after control returns to the event
    // loop.
    QTRY_COMPARE(shownSizes(list), all);
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("3"));

    QStringList families = QFontDatabase::families();
    // The current family is removed so that the font set below really changes family, which is
    // when the sizes on offer could change.
    families.removeAll(dialog.currentFont().family());
    QVERIFY(!families.isEmpty());
    QFont other(families.first());
    other.setPointSize(6);
    dialog.setCurrentFont(other);
    QTRY_COMPARE(shownSizes(list), all);
    QTRY_COMPARE(list->currentIndex().data().toString(), QStringLiteral("6"));
    QCOMPARE(dialog.sizeField()->text(), QStringLiteral("6"));

    for (const QString &size : {QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("1")}) {
        // Relies on the sizes 1 to 7 being the model's first seven rows, so that "7" is row 6; the
        // comparison below confirms it for each pick.
        const QModelIndex index = list->model()->index(int(all.indexOf(size)), 0);
        QCOMPARE(index.data().toString(), size);
        // A row outside the visible area has no usable rectangle to click, so it is scrolled into
        // view first. The click goes to the viewport, the widget that receives an item view's
        // mouse events.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QCOMPARE(dialog.sizeField()->text(), size);
        QCOMPARE(dialog.currentFont().pointSize(), size.toInt());
        QVERIFY(dialogButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    }
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    // The last size picked in the loop was 1.
    QCOMPARE(dialog.selectedFont().pointSize(), 1);
}

// Size 5 is confirmed with OK and size 2 then abandoned with Cancel on the same dialog object. The
// next showing must offer 5 again, in the field as well as in the current font.
void TestMarkupFontDialog::cancelGoesBackToTheLastConfirmedFont()
{
    SizeLimitedFontDialog dialog;
    dialog.show();
    pickSize(dialog, QStringLiteral("5"));
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    const QFont confirmed = dialog.selectedFont();
    QCOMPARE(confirmed.pointSize(), 5);

    dialog.show();
    QCOMPARE(dialog.sizeField()->text(), QStringLiteral("5"));
    pickSize(dialog, QStringLiteral("2"));
    QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    dialog.show();
    QCOMPARE(dialog.sizeField()->text(), QStringLiteral("5"));
    QCOMPARE(dialog.currentFont().family(), confirmed.family());
    QCOMPARE(dialog.currentFont().pointSize(), 5);
}

void TestMarkupFontDialog::commandRunsTheRealDialogFromBothControls()
{
    QString face;
    {
        // Each block limits the life of its driver. A driver still alive at the next command would
        // act on that dialog too.
        setDocument(QStringLiteral("a texto b"), 2, 7);
        FontDialogDriver driver([&face](SizeLimitedFontDialog &dialog) {
            QCOMPARE(dialog.sizeField()->text(), QStringLiteral("3"));
            QPushButton *ok = dialogButton(dialog, QDialogButtonBox::Ok);
            // Size 9 makes OK refuse, so the click leaves the dialog open and the act can go on
            // with a valid size.
            pickSize(dialog, QStringLiteral("9"));
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            pickSize(dialog, QStringLiteral("5"));
            // Which family is offered depends on the fonts installed, so it is noted here for the
            // text expected later.
            face = dialog.currentFont().family();
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        // Returns only when the modal dialog has closed, so the act has run by the next line.
        ACTIVATE("FonteTamanho1");
        QCOMPARE(driver.acted, 1);
    }
    QVERIFY(!face.isEmpty());
    const QString written = QStringLiteral("<Font Face=\"%1\" Size=\"5\">texto</font>").arg(face);
    QCOMPARE(memo()->WholeText(), QStringLiteral("a ") + written + QStringLiteral(" b"));

    // The button's dialog is the same one: it offers the font the menu item confirmed.
    {
        setDocument(QStringLiteral("xy"), 0, 1);
        FontDialogDriver driver([&face](SizeLimitedFontDialog &dialog) {
            QCOMPARE(dialog.currentFont().family(), face);
            QCOMPARE(dialog.sizeField()->text(), QStringLiteral("5"));
            pickSize(dialog, QStringLiteral("2"));
            QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        ACTIVATE("BotFontes");
        QCOMPARE(driver.acted, 1);
        QCOMPARE(memo()->WholeText(), QStringLiteral("xy"));
        // The cancelled command leaves "x" selected, and the next block wraps that selection
        // without setting the document again.
        QCOMPARE(memo()->SelectedText(), QStringLiteral("x"));
    }
    {
        FontDialogDriver driver([](SizeLimitedFontDialog &dialog) {
            // Still 5: the 2 picked before Cancel was not kept.
            QCOMPARE(dialog.sizeField()->text(), QStringLiteral("5"));
            QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ACTIVATE("BotFontes");
        QCOMPARE(driver.acted, 1);
    }
    QCOMPARE(memo()->WholeText(), QStringLiteral("<Font Face=\"%1\" Size=\"5\">x</font>y").arg(face));
    // One request from the menu item and two from the button. The count is never reset in this
    // class, and no other test here activates the command.
    QCOMPARE(m_dialogs.fontCalls, 3);
}

QTEST_MAIN(TestMarkupFontDialog)
#include "tst_markup_fontdialog.moc"
