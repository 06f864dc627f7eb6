// The settings file without a window: missing, damaged and unwritable files, what makes sense for
// each key, round trips, and that nothing is written until a value changes.

#include "FileBytes.h"

#include "core/Preferences.h"
#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The part before the slash is the group and the rest the key: this is FonteFixa under
// [Preferencias].
const QString kFlag = QStringLiteral("Preferencias/FonteFixa");



} // namespace

// The tests share one temporary folder and one path in it. Typically a test puts bytes there, or
// leaves the path empty, reads them through a SettingsFile, changes values and checks both the
// returned status and the disk. A second SettingsFile on the same path shows what a later run or
// another instance would see.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Only works out the path. Neither the file nor its folder is created, so a test starts with
    // both missing.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("orvelhtml/orvelhtml.conf"));
    }
    // Runs after every test and data row. QFile::remove does nothing to a real folder, and
    // removeRecursively accepts one that is not there, so both calls can be made whatever the test
    // left.
    void cleanup()
    {
        const QString folder = m_dir.filePath(QStringLiteral("orvelhtml"));
        QFile::remove(folder); // where a test put a file in the folder's place
        QDir(folder).removeRecursively();
    }

    void defaultPathFollowsXdgConfigHome_data();
    void defaultPathFollowsXdgConfigHome();
    void missingFileGivesDefaultsAndWritesNothing();
    void soundFileIsRead();
    void damagedFileGivesDefaults_data();
    void damagedFileGivesDefaults();
    void unreadableFileIsDamaged();
    void fileWithoutReadPermissionIsDamaged();
    void firstWriteAfterDamageReplacesTheNonsense();
    void roundTrip();
    void writtenOnlyWhenAValueChanges();
    void unwritableFolderFailsOnceAndValuesHold();
    void readOnlyFileIsReadAndFailsOnceToWrite();
    void writeKeepsWhatAnotherInstanceWrote();

private:
    // Gives a new object at each call, with nothing read yet: the caller has to call read() before
    // the file's values count.
    SettingsFile file() const { return SettingsFile(m_path, Preferences::settingsKeys()); }

    QTemporaryDir m_dir;
    QString m_path;
};

void TestSettingsFile::defaultPathFollowsXdgConfigHome_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    QTest::newRow("set") << QByteArray("/tmp/cfg") << QStringLiteral("/tmp/cfg/orvelhtml/orvelhtml.conf");
    QTest::newRow("unset") << QByteArray() << home + QStringLiteral("/.config/orvelhtml/orvelhtml.conf");
    // The XDG rules want an absolute path here, so a relative one is ignored and the result is the
    // same as with the variable unset.
    QTest::newRow("relative") << QByteArray("cfg") << home + QStringLiteral("/.config/orvelhtml/orvelhtml.conf");
}

void TestSettingsFile::defaultPathFollowsXdgConfigHome()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The null array of the "unset" row removes the variable instead of setting it to an empty
    // text.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    const QString path = Settings::defaultPath();
    // Done before the comparison, because a failing QCOMPARE returns at once and would leave this
    // row's value in the environment for later tests.
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(path, expected);
}

void TestSettingsFile::missingFileGivesDefaultsAndWritesNothing()
{
    SettingsFile settings = file();
    QCOMPARE(settings.read(), SettingsFile::Reading::Missing);
    // A flag that is absent reads as false, while numbers and places answer nullopt, which lets a
    // caller tell "not set" from a value.
    QCOMPARE(settings.flag(kFlag), false);
    QCOMPARE(settings.number(Preferences::kZoomKey), std::nullopt);
    QCOMPARE(settings.place(Preferences::kWindowPlaceKey), std::nullopt);
    QVERIFY(!QFileInfo::exists(m_path));
    // Reading must not even create the folder.
    QVERIFY(!QFileInfo::exists(QFileInfo(m_path).absolutePath()));
}

void TestSettingsFile::soundFileIsRead()
{
    // A comment, blank lines and a key the program does not know are all acceptable and do not
    // make the file damaged.
    writeBytes(m_path, "; written by hand\n[Preferencias]\nFonteFixa=true\n\n[Editor]\nZoom=150\n"
                       "[Janela]\nLugar=-10 20 800 600\nMaximizada=false\nOutraCoisa=qualquer\n");
    SettingsFile settings = file();
    QCOMPARE(settings.read(), SettingsFile::Reading::Read);
    QCOMPARE(settings.flag(kFlag), true);
    QCOMPARE(settings.number(Preferences::kZoomKey), 150);
    // The four numbers are x, y, width and height; a negative x is allowed.
    QCOMPARE(settings.place(Preferences::kWindowPlaceKey), QRect(-10, 20, 800, 600));
    QCOMPARE(settings.flag(Preferences::kWindowMaximisedKey), false);
}

void TestSettingsFile::damagedFileGivesDefaults_data()
{
    // Many rows carry a sound FonteFixa=true beside one fault, to show that a single bad entry
    // discards the whole file.
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the bytes contain zeros, where the constructor would otherwise
    // stop. The literal is in two parts because the "E" would be read as another hex digit after
    // \x7f.
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00\xff\xfe", 12);
    // In UTF-8 the byte e9 opens a longer sequence, and a line break cannot continue it.
    QTest::newRow("not UTF-8") << QByteArray("[Preferencias]\nFonteFixa=true\nNome=\xe9\n");
    QTest::newRow("line without =") << QByteArray("[Preferencias]\nFonteFixa=true\nisto nao e ini\n");
    QTest::newRow("open group") << QByteArray("[Preferencias\nFonteFixa=true\n");
    QTest::newRow("empty key") << QByteArray("[Preferencias]\nFonteFixa=true\n=1\n");
    QTest::newRow("flag not a flag") << QByteArray("[Preferencias]\nFonteFixa=banana\n");
    // Only a word such as true or false makes a flag; 1 is refused.
    QTest::newRow("flag as number") << QByteArray("[Preferencias]\nFonteFixa=1\n");
    // 401 and 49 are values just outside the accepted range; 50, the lowest one accepted, is
    // written and read back in roundTrip.
    QTest::newRow("zoom too large") << QByteArray("[Preferencias]\nFonteFixa=true\n[Editor]\nZoom=401\n");
    QTest::newRow("zoom too small") << QByteArray("[Preferencias]\nFonteFixa=true\n[Editor]\nZoom=49\n");
    QTest::newRow("zoom no number") << QByteArray("[Preferencias]\nFonteFixa=true\n[Editor]\nZoom=grande\n");
    QTest::newRow("zoom a list") << QByteArray("[Preferencias]\nFonteFixa=true\n[Editor]\nZoom=100,200\n");
    // Four proper numbers, but a width of 0 leaves no area for a window.
    QTest::newRow("place empty") << QByteArray("[Preferencias]\nFonteFixa=true\n[Janela]\nLugar=0 0 0 600\n");
    QTest::newRow("place short") << QByteArray("[Preferencias]\nFonteFixa=true\n[Janela]\nLugar=0 0 800\n");
    QTest::newRow("place words") << QByteArray("[Preferencias]\nFonteFixa=true\n[Janela]\nLugar=a b c d\n");
}

void TestSettingsFile::damagedFileGivesDefaults()
{
    QFETCH(QByteArray, bytes);
    writeBytes(m_path, bytes);
    SettingsFile settings = file();
    // Damaged is only a report: the object stays usable and answers as it would for a missing
    // file.
    QCOMPARE(settings.read(), SettingsFile::Reading::Damaged);
    // Not one of its values counts, the sound ones neither.
    QCOMPARE(settings.flag(kFlag), false);
    QCOMPARE(settings.number(Preferences::kZoomKey), std::nullopt);
    QCOMPARE(settings.place(Preferences::kWindowPlaceKey), std::nullopt);
    QCOMPARE(bytesOf(m_path), bytes); // reading never writes
}

void TestSettingsFile::unreadableFileIsDamaged()
{
    // A folder where the file should be cannot be read, by root neither.
    QVERIFY(QDir().mkpath(m_path));
    SettingsFile settings = file();
    QCOMPARE(settings.read(), SettingsFile::Reading::Damaged);
    QCOMPARE(settings.flag(kFlag), false);
}

void TestSettingsFile::fileWithoutReadPermissionIsDamaged()
{
    // For root the file would open in spite of its permissions, and the check for Damaged would
    // fail.
    if (geteuid() == 0)
        QSKIP("root reads a file whatever its permissions say");
    writeBytes(m_path, "[Preferencias]\nFonteFixa=true\n");
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
    SettingsFile settings = file();
    // The file exists but cannot be opened, so the answer is Damaged and not Missing.
    QCOMPARE(settings.read(), SettingsFile::Reading::Damaged);
    QCOMPARE(settings.flag(kFlag), false);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestSettingsFile::firstWriteAfterDamageReplacesTheNonsense()
{
    // Zoom=120 is sound by itself, but it shares a file with a bad flag and a line without "=", so
    // it is dropped with them.
    writeBytes(m_path, "[Preferencias]\nFonteFixa=banana\nlixo\n[Editor]\nZoom=120\n");
    SettingsFile settings = file();
    QCOMPARE(settings.read(), SettingsFile::Reading::Damaged);
    // A damaged file does not block writing: the first changed value replaces its contents.
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 200), SettingsFile::Writing::Written);

    SettingsFile again = file();
    QCOMPARE(again.read(), SettingsFile::Reading::Read);
    QCOMPARE(again.number(Preferences::kZoomKey), 200);
    // The flag is false because the bad entry is gone from the new file, which now reads without
    // complaint.
    QCOMPARE(again.flag(kFlag), false);
    QVERIFY(!bytesOf(m_path).contains("banana"));
    QVERIFY(!bytesOf(m_path).contains("lixo"));
}

void TestSettingsFile::roundTrip()
{
    SettingsFile settings = file();
    QCOMPARE(settings.read(), SettingsFile::Reading::Missing);
    // Each setter writes at once; there is no separate save, and the returned status tells how
    // that write went.
    QCOMPARE(settings.setFlag(kFlag, true), SettingsFile::Writing::Written);
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 50), SettingsFile::Writing::Written);
    QCOMPARE(settings.setPlace(Preferences::kWindowPlaceKey, QRect(-5, 7, 1600, 1000)),
             SettingsFile::Writing::Written);
    QCOMPARE(settings.setFlag(Preferences::kWindowMaximisedKey, true), SettingsFile::Writing::Written);

    // A fresh object holds nothing from the first, so what it answers can only come from the disk.
    SettingsFile again = file();
    QCOMPARE(again.read(), SettingsFile::Reading::Read);
    QCOMPARE(again.flag(kFlag), true);
    QCOMPARE(again.number(Preferences::kZoomKey), 50);
    QCOMPARE(again.place(Preferences::kWindowPlaceKey), QRect(-5, 7, 1600, 1000));
    QCOMPARE(again.flag(Preferences::kWindowMaximisedKey), true);
    // Turned off again, it reads back off.
    QCOMPARE(again.setFlag(kFlag, false), SettingsFile::Writing::Written);
    SettingsFile third = file();
    QCOMPARE(third.read(), SettingsFile::Reading::Read);
    QCOMPARE(third.flag(kFlag), false);
}

void TestSettingsFile::writtenOnlyWhenAValueChanges()
{
    SettingsFile settings = file();
    // With no file this reports Missing, and still nothing is created until the first setter
    // below.
    settings.read();
    QVERIFY(!QFileInfo::exists(m_path));
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 150), SettingsFile::Writing::Written);
    QVERIFY(QFileInfo::exists(m_path));

    // The same value again writes nothing: a file put in its place stays as it is.
    writeBytes(m_path, "[Editor]\nZoom=150\n; kept\n");
    // Unchanged means the disk was not touched, and the "; kept" line shows it: the bytes are the
    // same to the last one.
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 150), SettingsFile::Writing::Unchanged);
    QCOMPARE(bytesOf(m_path), QByteArray("[Editor]\nZoom=150\n; kept\n"));
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 175), SettingsFile::Writing::Written);
    QVERIFY(bytesOf(m_path).contains("Zoom=175"));
}

void TestSettingsFile::unwritableFolderFailsOnceAndValuesHold()
{
    // A file where the folder should be: nothing can be written there, by root neither.
    writeBytes(m_dir.filePath(QStringLiteral("orvelhtml")), "not a folder");
    SettingsFile settings = file();
    // With a plain file where the folder should be, the settings path does not exist, so this is
    // Missing and not Damaged.
    QCOMPARE(settings.read(), SettingsFile::Reading::Missing);
    // The first failed write answers Failed and later ones FailedAgain, so a caller can speak up
    // once and stay quiet afterwards.
    QCOMPARE(settings.setFlag(kFlag, true), SettingsFile::Writing::Failed);
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 200), SettingsFile::Writing::FailedAgain);
    // The flag was true in memory from the failed write, so false is a real change and is tried
    // again, not answered with Unchanged.
    QCOMPARE(settings.setFlag(kFlag, false), SettingsFile::Writing::FailedAgain);
    // The choices hold for this run all the same.
    QCOMPARE(settings.flag(kFlag), false);
    QCOMPARE(settings.number(Preferences::kZoomKey), 200);
    QCOMPARE(bytesOf(m_dir.filePath(QStringLiteral("orvelhtml"))), QByteArray("not a folder"));
}

void TestSettingsFile::readOnlyFileIsReadAndFailsOnceToWrite()
{
    if (geteuid() == 0)
        QSKIP("root writes a file whatever its permissions say");
    writeBytes(m_path, "[Preferencias]\nFonteFixa=true\n");
    const QString folder = QFileInfo(m_path).absolutePath();
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner));
    // The folder loses its write permission too, or a save that puts a new file in the old one's
    // place would still succeed. It keeps the execute permission, without which the file inside
    // could not be reached.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    SettingsFile settings = file();
    QCOMPARE(settings.read(), SettingsFile::Reading::Read);
    QCOMPARE(settings.flag(kFlag), true);
    // The new value is held in memory although it could not be saved, as the flag check below
    // shows.
    QCOMPARE(settings.setFlag(kFlag, false), SettingsFile::Writing::Failed);
    QCOMPARE(settings.setNumber(Preferences::kZoomKey, 80), SettingsFile::Writing::FailedAgain);
    QCOMPARE(settings.flag(kFlag), false);
    // Without write permission on the folder, cleanup() could not delete the file in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The disk still says true while the object answers false.
    QCOMPARE(bytesOf(m_path), QByteArray("[Preferencias]\nFonteFixa=true\n"));
}

void TestSettingsFile::writeKeepsWhatAnotherInstanceWrote()
{
    SettingsFile first = file();
    SettingsFile second = file();
    // Both objects read before either writes, so the second knows nothing of the flag the first is
    // about to store.
    first.read();
    second.read();
    QCOMPARE(first.setFlag(kFlag, true), SettingsFile::Writing::Written);
    // The write has to take in what is on the disk by now. Saving only what this object read at
    // the start would lose the first one's flag.
    QCOMPARE(second.setNumber(Preferences::kZoomKey, 300), SettingsFile::Writing::Written);

    SettingsFile third = file();
    QCOMPARE(third.read(), SettingsFile::Reading::Read);
    // Both values are there: the flag from the first object and the zoom from the second.
    QCOMPARE(third.flag(kFlag), true);
    QCOMPARE(third.number(Preferences::kZoomKey), 300);
}

// The guiless form starts only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
