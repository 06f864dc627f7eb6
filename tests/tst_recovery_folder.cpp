// A recovery folder that cannot be written: the user is told once per run, the last good copy
// stays, later changes try again quietly, and copies that can be read are still offered.

#include "RecoveryFixtures.h"
#include "TestSupport.h"

#include "document/DocumentRecovery.h"
#include "core/RecoveryStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using RecoveryCopy::Content;
using namespace RecoveryFixtures;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DocumentRecovery &recovery() { return FmHTML->recovery(); }

std::optional<Content> ownCopy()
{
    return RecoveryCopy::parse(readAll(recovery().store().ownPath()));
}

// A small disk of its own for the recovery folder, gone with the test.
struct Disk
{
    QByteArray target;
    ~Disk()
    {
        if (!target.isEmpty())
            ::umount2(target.constData(), MNT_DETACH);
    }
};

} // namespace

class TestRecoveryFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unusableFolder_data();
    void unusableFolder();
    void retriedAtTheNextChange();
    void readOnlyFolderStillOffersCopies();

private:
    QString folder() const { return m_state.path() + QStringLiteral("/orvelhtml"); }
    void type(const QString &keys);
    bool mountDisk(Disk &disk, const char *options);
    QString warning(const QString &reason) const;

    QTemporaryDir m_state;
    EditorFixture m_editor;
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
};

void TestRecoveryFolder::initTestCase()
{
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
}

// A window of its own for each test: the warning comes once per run of the program.
void TestRecoveryFolder::init()
{
    QDir(folder()).removeRecursively();
    QFile::remove(folder());
    m_editor.start();
    m_dialogs.reset();
}

void TestRecoveryFolder::cleanup()
{
    m_editor.stop();
}

void TestRecoveryFolder::type(const QString &keys)
{
    memo()->setFocus();
    QTest::keyClicks(memo(), keys);
    recovery().flush();
    QCoreApplication::processEvents(); // the warning waits for the event loop
}

bool TestRecoveryFolder::mountDisk(Disk &disk, const char *options)
{
    if (!QDir().mkpath(folder()))
        return false;
    const QByteArray target = QFile::encodeName(folder());
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, options) != 0)
        return false;
    disk.target = target;
    return true;
}

QString TestRecoveryFolder::warning(const QString &reason) const
{
    return QStringLiteral("Não foi possível guardar a cópia de recuperação em %1: %2. "
                          "Salve o documento para não perder o trabalho.")
        .arg(folder(), reason);
}

// how: "file" (a regular file stands where the folder should be), "read-only" (its disk is
// mounted read-only), "full" (its disk has no room left).
void TestRecoveryFolder::unusableFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("keptWhileBroken"); // this instance's copy while the folder fails

    QTest::newRow("a file in its place") << "file" << "um arquivo está no lugar de uma pasta" << "";
    QTest::newRow("read-only disk") << "read-only" << "o sistema de arquivos é somente leitura" << "";
    QTest::newRow("full disk: the last good copy stays") << "full" << "não há espaço livre no disco" << "abc";
}

void TestRecoveryFolder::unusableFolder()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    QFETCH(QString, keptWhileBroken);

    Disk disk;
    const QString filler = folder() + QStringLiteral("/filler");
    if (how == QLatin1String("file")) {
        QVERIFY(writeFile(folder(), "not a folder"));
    } else if (how == QLatin1String("read-only")) {
        if (!mountDisk(disk, "size=1m"))
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs (%1); this needs root").arg(std::strerror(errno))));
        QVERIFY(::mount("tmpfs", disk.target.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    } else {
        if (!mountDisk(disk, "size=64k"))
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs (%1); this needs root").arg(std::strerror(errno))));
        type(QStringLiteral("abc"));
        QCOMPARE(ownCopy()->text, QStringLiteral("abc"));
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
        fill.close();
        QVERIFY(ownCopy()); // the filler took every free block; the copy is still whole
        type(QStringLiteral("def"));
    }
    if (how != QLatin1String("full"))
        type(QStringLiteral("abcdef"));

    QCOMPARE(m_dialogs.warnings, QStringList{warning(reason)});
    const std::optional<Content> kept = ownCopy();
    QCOMPARE(kept ? kept->text : QString(), keptWhileBroken);

    // Later failures are quiet.
    type(QStringLiteral("g"));
    QCOMPARE(m_dialogs.warnings.size(), 1);

    // Once the folder can be used again, the next change keeps the whole text, without a word.
    if (how == QLatin1String("file")) {
        QVERIFY(QFile::remove(folder()));
    } else if (how == QLatin1String("read-only")) {
        QVERIFY(::mount("tmpfs", disk.target.constData(), "tmpfs", MS_REMOUNT, nullptr) == 0);
    } else {
        QVERIFY(QFile::remove(filler));
    }
    type(QStringLiteral("h"));
    QVERIFY(ownCopy());
    QCOMPARE(ownCopy()->text, QStringLiteral("abcdefgh"));
    QCOMPARE(m_dialogs.warnings.size(), 1);
}

// Not only at the long retry after a failure: a change brings the next try within the usual delay.
void TestRecoveryFolder::retriedAtTheNextChange()
{
    QVERIFY(writeFile(folder(), "not a folder"));
    type(QStringLiteral("abc"));
    QVERIFY(!ownCopy());
    QVERIFY(QFile::remove(folder()));
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("d"));
    QTRY_VERIFY_WITH_TIMEOUT(ownCopy().has_value(), DocumentRecovery::kRetryMs / 2);
    QCOMPARE(ownCopy()->text, QStringLiteral("abcd"));
}

void TestRecoveryFolder::readOnlyFolderStillOffersCopies()
{
    Disk disk;
    if (!mountDisk(disk, "size=1m"))
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs (%1); this needs root").arg(std::strerror(errno))));
    QVERIFY(plantCopy(folder(), QStringLiteral("morto"), {QStringLiteral("<p>salvo</p>"), QString()}, 60));
    QVERIFY(plantCopy(folder(), QStringLiteral("semtrava"), {QStringLiteral("<p>sem trava</p>"), QString()}, 120,
                      false));
    // A copy whose lock a live instance holds is that instance's, even here.
    QVERIFY(plantCopy(folder(), QStringLiteral("vivo"), {QStringLiteral("<p>vivo</p>"), QString()}, 30, false));
    QVERIFY(writeFile(folder() + QStringLiteral("/vivo.lock"),
                      QByteArray::number(QCoreApplication::applicationPid()) + "\norvelhtml\n\n"));
    // A damaged copy cannot be moved aside here: it is told of where it stays.
    QVERIFY(plantCopy(folder(), QStringLiteral("cortado"), {QStringLiteral("<p>cortado</p>"), QString()}, 10));
    const QString cut = folder() + QStringLiteral("/cortado.recovery");
    QVERIFY(writeFile(cut, readAll(cut).chopped(1)));
    QVERIFY(::mount("tmpfs", disk.target.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0);

    QStringList offered;
    for (const std::unique_ptr<Recovery::OrphanCopy> &copy : recovery().store().orphans()) {
        if (copy->state() == Recovery::OrphanCopy::State::Usable)
            offered << copy->read()->text;
    }
    QCOMPARE(offered, QStringList({QStringLiteral("<p>salvo</p>"), QStringLiteral("<p>sem trava</p>")}));

    m_dialogs.askAnswers = {true};
    QVERIFY(FmHTML->offerRecoveryCopies());
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>salvo</p>"));
    QCOMPARE(m_dialogs.warnings, QStringList{QStringLiteral("A cópia de recuperação do documento sem nome está danificada e "
                                                            "não pode ser recuperada. A cópia foi deixada em %1.")
                                                 .arg(cut)});
    QVERIFY(QFile::exists(cut));
    QCoreApplication::processEvents();
    // Recovered, but no copy of it can be kept here: the user is told.
    QCOMPARE(m_dialogs.warnings.size(), 2);
}

QTEST_MAIN(TestRecoveryFolder)
#include "tst_recovery_folder.moc"
