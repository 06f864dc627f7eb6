/*
 * Turns the entries of Preferences::items() into checkable actions, loaded from the settings file
 * at start and written back when toggled. From then on the actions hold the state in use: isOn(),
 * follow() and the menu go to them, not to the file. They are found by object name, so this object
 * must be constructed before a feature follows a preference.
 */
#include "mainwindow/PreferenceActions.h"

#include "core/Preferences.h"
#include "widgets/CommonDialogs.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

QString damagedMessage(const QString &path)
{
    return QStringLiteral("O arquivo de preferências %1 não pôde ser lido ou não é um arquivo de "
                          "preferências. O programa usa as preferências de fábrica.")
        .arg(path);
}

QString unwritableMessage(const QString &path)
{
    return QStringLiteral("As preferências não puderam ser gravadas em %1. As escolhas valem até "
                          "o programa terminar.")
        .arg(path);
}

} // namespace

PreferenceActions::PreferenceActions(QWidget &window, CommonDialogs &dialogs, const QString &path)
    : QObject(&window), m_window(window), m_dialogs(dialogs), m_file(path, Preferences::settingsKeys())
{
    setObjectName(QStringLiteral("Preferencias"));
    // Damage does not stop the construction: the actions below are still made, with the flags that
    // m_file answers.
    if (m_file.read() == SettingsFile::Reading::Damaged) {
        // Over the window, once it is on the screen.
        QTimer::singleShot(0, this, [this] { m_dialogs.showWarning(damagedMessage(m_file.path())); });
    }
    for (const Preferences::Item &item : Preferences::items()) {
        auto *action = new QAction(QString::fromUtf8(item.caption), &window);
        action->setObjectName(QString::fromLatin1(item.objectName));
        action->setCheckable(true);
        const QString key = QString::fromLatin1(item.key);
        action->setChecked(m_file.flag(key));
        // Only what the user does is written: the state read at start was set before this.
        connect(action, &QAction::toggled, this, [this, key](bool on) { keepFlag(key, on); });
    }
}

QAction *PreferenceActions::action(const char *objectName) const
{
    // The constructor parents the actions to the window itself, so deeper children need no search.
    // An unknown name is a programming error and ends the program, which is why callers use the
    // result without a null check.
    QAction *found = m_window.findChild<QAction *>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("No preference named %s", objectName);
    return found;
}

// Calls `apply` at once with the present state and again on each toggle, so a feature needs no
// first setup of its own. The connection lasts as long as this object and the action, so whatever
// `apply` captures must remain valid that long.
void PreferenceActions::follow(const char *objectName, const std::function<void(bool)> &apply)
{
    QAction *preference = action(objectName);
    apply(preference->isChecked());
    connect(preference, &QAction::toggled, this, apply);
}

bool PreferenceActions::isOn(const char *objectName) const
{
    return action(objectName)->isChecked();
}

void PreferenceActions::keepNumber(const QString &key, int value)
{
    told(m_file.setNumber(key, value));
}

void PreferenceActions::keepFlag(const QString &key, bool value)
{
    told(m_file.setFlag(key, value));
}

void PreferenceActions::keepPlace(const QString &key, const QRect &value)
{
    told(m_file.setPlace(key, value));
}

// A failed write leaves the action as the user set it, so the choice holds for this session.
void PreferenceActions::told(SettingsFile::Writing writing)
{
    if (writing == SettingsFile::Writing::Failed)
        m_dialogs.showWarning(unwritableMessage(m_file.path()));
}

void PreferenceActions::addMenu(QMenu &menu) const
{
    menu.addSeparator();
    QMenu *submenu = menu.addMenu(QStringLiteral("&Preferências"));
    submenu->setObjectName(QStringLiteral("MenuPreferencias"));
    // The submenu shows the same action objects, so a choice made there is saved and passed to the
    // followers with no further code.
    for (const Preferences::Item &item : Preferences::items())
        submenu->addAction(action(item.objectName));
}
