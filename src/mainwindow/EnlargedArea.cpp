#include "mainwindow/EnlargedArea.h"

#include "core/Preferences.h"
#include "mainwindow/PreferenceActions.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QWidget>

namespace {

constexpr int kToolPanelWidth = 105;
constexpr int kToolPanelHeight = 370;
constexpr int kToolBarHeight = 33;
constexpr int kEditingAreaTop = 32; // under the toolbar's last row of pixels
constexpr int kToolPanelTop = 31;
// How long the window's place rests before it is written, and how long after the window is shown
// its place is still the window manager's.
constexpr int kPlaceRestMs = 500;
constexpr int kMappingMs = 1000;

QWidget *child(QWidget &client, const char *name)
{
    auto *found = client.findChild<QWidget *>(QString::fromLatin1(name));
    if (!found)
        qFatal("No %s in the client area", name);
    return found;
}

} // namespace

ClientPlaces clientPlaces(QSize size)
{
    size = size.expandedTo(kDesignedClientSize);
    const int panelLeft = size.width() - kToolPanelWidth - 1; // the area's frame and the panel's overlap
    return {QRect(0, 0, size.width(), kToolBarHeight),
            QRect(0, kEditingAreaTop, size.width() - kToolPanelWidth, size.height() - kEditingAreaTop),
            QRect(panelLeft, kToolPanelTop, kToolPanelWidth, kToolPanelHeight)};
}

EnlargedArea::EnlargedArea(QMainWindow &window, QWidget &client, PreferenceActions &preferences)
    : QObject(&window), m_window(window), m_client(client), m_preferences(preferences),
      m_toolBar(child(client, "ToolBar1")), m_editingArea(child(client, "Memo1")),
      m_toolPanel(child(client, "GroupBox1"))
{
    m_placeChanged.setSingleShot(true);
    m_placeChanged.setInterval(kPlaceRestMs);
    connect(&m_placeChanged, &QTimer::timeout, this, &EnlargedArea::keepPlace);
    // The last drag of a run is kept too, when the program ends before it rests.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_placeChanged.isActive())
            keepPlace();
    });
    m_client.installEventFilter(this);
    m_window.installEventFilter(this);

    const SettingsFile &file = m_preferences.file();
    const bool startEnlarged = m_preferences.isOn("PrefAreaAmpliada");
    m_preferences.follow("PrefAreaAmpliada", [this](bool on) { apply(on); });
    if (startEnlarged) {
        // A place on a screen that is no longer there is left to the window manager.
        const std::optional<QRect> place = file.place(Preferences::kWindowPlaceKey);
        if (place && QGuiApplication::screenAt(place->center()))
            m_window.setGeometry(*place);
        if (file.flag(Preferences::kWindowMaximisedKey))
            m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    }
}

EnlargedArea::~EnlargedArea() = default;

void EnlargedArea::apply(bool enlarged)
{
    m_enlarged = enlarged;
    m_placeChanged.stop();
    QLayout *layout = m_window.layout();
    if (enlarged) {
        m_client.setMinimumSize(kDesignedClientSize);
        m_client.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        // The fixed size left its maximum on the window.
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout->activate();
    } else {
        m_window.setWindowState(m_window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        m_client.setFixedSize(kDesignedClientSize);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->activate();
    }
    placeParts();
}

void EnlargedArea::placeParts()
{
    const ClientPlaces places = clientPlaces(m_enlarged ? m_client.size() : kDesignedClientSize);
    m_toolBar->setGeometry(places.toolBar);
    m_editingArea->setGeometry(places.editingArea);
    m_toolPanel->setGeometry(places.toolPanel);
}

bool EnlargedArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_client && event->type() == QEvent::Resize) {
        placeParts();
    } else if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_userPlaces)
                QTimer::singleShot(kMappingMs, this, [this] { m_userPlaces = true; });
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (m_enlarged && m_userPlaces && m_window.isVisible())
                m_placeChanged.start();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EnlargedArea::keepPlace()
{
    if (!m_enlarged)
        return;
    const bool maximised = m_window.isMaximized();
    // A maximised window is remembered with the place it goes back to, when it has had one.
    const QRect place = maximised ? m_window.normalGeometry() : m_window.geometry();
    if (place.isValid())
        m_preferences.keepPlace(Preferences::kWindowPlaceKey, place);
    m_preferences.keepFlag(Preferences::kWindowMaximisedKey, maximised);
}
