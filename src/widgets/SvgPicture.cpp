#include "widgets/SvgPicture.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace {

class SvgPictureEngine final : public QIconEngine
{
public:
    explicit SvgPictureEngine(const QString &path) : m_path(path) {}

    QIconEngine *clone() const override { return new SvgPictureEngine(*this); }
    QString key() const override { return QStringLiteral("SvgPictureEngine"); }
    // Asked when the icon is set: the file is there, without reading it yet.
    bool isNull() override { return !QFile::exists(m_path); }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const quint64 key = (quint64(quint32(size.width())) << 32) | (quint32(size.height()) << 8)
                            | (quint32(mode) << 1) | quint32(state);
        const auto kept = m_drawn.constFind(key);
        if (kept != m_drawn.constEnd())
            return *kept;
        QPixmap drawn = draw(size, mode);
        m_drawn.insert(key, drawn);
        return drawn;
    }

    // What a window system is offered for the window's icon: the picture's own size and twice it,
    // for a screen at 200 %; any other size is drawn when it is asked for. Without sizes Qt offers
    // four, up to 128 pixels, and draws all of them as the window is first shown.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(mode);
        Q_UNUSED(state);
        const QSize own = renderer().defaultSize();
        if (own.isEmpty())
            return {};
        return {own, own * 2};
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize size = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    QSvgRenderer &renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_shared<QSvgRenderer>(m_path);
        return *m_renderer;
    }

    QPixmap draw(const QSize &size, QIcon::Mode mode)
    {
        QSvgRenderer &svg = renderer();
        QSize fitted = svg.defaultSize();
        if (!fitted.isNull())
            fitted.scale(size, Qt::KeepAspectRatio);
        if (fitted.isEmpty())
            return QPixmap();
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x00000000);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        QPixmap drawn = QPixmap::fromImage(image);
        if (mode != QIcon::Normal) { // disabled, active and selected as the style makes them
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap made = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            if (!made.isNull())
                drawn = made;
        }
        return drawn;
    }

    QString m_path;
    std::shared_ptr<QSvgRenderer> m_renderer; // shared by the copies a QIcon makes of its engine
    QHash<quint64, QPixmap> m_drawn;
};

} // namespace

QIcon svgPicture(const QString &path)
{
    return QIcon(new SvgPictureEngine(path));
}
