/*
 * Builds three channel bars, their swatches, a mixed swatch and a colour text, and keeps them in
 * step. The bars hold the state: a new position rewrites that channel's decimal field and swatch,
 * then the mixed colour and the text, all read from the bars. Nothing here runs the other way, so
 * typing in the text field moves no bar. The constructor computes no fill or number;
 * refreshSwatches and refreshFields do so on request.
 */
#include "widgets/ColourMixer.h"

#include "widgets/DialogBar.h"
#include "widgets/ClientPlacement.h"
#include "core/Colour.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

const char *const kSwatchNames[] = {"Shape1", "Shape2", "Shape3"};

// "Vermelho:" names the red bar "Vermelho".
QString channelName(const QString &caption)
{
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// Green at 128 gives (0, 128, 0). Blue leaves the switch for the final return, so every path
// returns a colour.
QColor channelAlone(ColourMixer::Channel channel, int value)
{
    switch (channel) {
    case ColourMixer::Red:
        return QColor(value, 0, 0);
    case ColourMixer::Green:
        return QColor(0, value, 0);
    case ColourMixer::Blue:
        break;
    }
    return QColor(0, 0, value);
}

} // namespace

ColourMixer::ColourMixer(const Layout &layout, QWidget *parent) : QObject(parent)
{
    // The index also serves as the Channel, so Red, Green and Blue must be 0, 1 and 2, and the
    // layout must list its channels in that order.
    for (int i = 0; i < 3; ++i) {
        const ChannelLayout &row = layout.channels[i];
        addLabel(parent, row.label, row.caption, clientPoint(parent, row.labelPosition));
        // The captions stand above the bars, not beside them as buddies, so the names are set.
        const QString name = channelName(row.caption);

        auto *bar = new DialogBar;
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // With tracking on, the colours follow a bar while it is dragged, not only on release.
        bar->setTracking(true);
        // The positions at start are in place before the update is connected: they raise nothing.
        bar->setValue(layout.startPosition);
        placeControl(bar, parent, row.bar, row.barGeometry);
        bar->setAccessibleName(name);
        m_bars[i] = bar;

        // A layout may leave the decimal field out; showDecimal then finds a null pointer and
        // skips it.
        if (row.decimal) {
            m_decimals[i] = addEdit(parent, row.decimal, row.decimalGeometry, true);
            m_decimals[i]->setAccessibleName(name + QStringLiteral(" (decimal)"));
        }

        m_swatches[i] = new ColourSwatch(ColourSwatch::Shape::Rectangle, nullptr);
        placeControl(m_swatches[i], parent, kSwatchNames[i], row.swatchGeometry);
        m_swatches[i]->setAccessibleName(name);
    }
    m_mixed = new ColourSwatch(layout.mixedShape, nullptr);
    placeControl(m_mixed, parent, "Shape4", layout.mixedGeometry);
    m_mixed->setAccessibleName(QStringLiteral("Cor"));
    m_text = addEdit(parent, layout.textField, layout.textGeometry, !layout.textEditable);
    m_text->setAccessibleName(QStringLiteral("Código da cor"));
    // This text comes from the layout, not from the bars, and stands until a bar moves or
    // refreshFields runs.
    m_text->setText(layout.layoutText);

    for (int i = 0; i < 3; ++i) {
        // valueChanged comes only with a new position, so setting a bar to its own runs nothing.
        connect(m_bars[i], &QScrollBar::valueChanged, this,
                [this, i] { channelChanged(static_cast<Channel>(i)); });
    }
}

QString ColourMixer::colourText() const
{
    return m_text->text();
}

void ColourMixer::refreshSwatches()
{
    for (Channel channel : {Red, Green, Blue})
        showChannel(channel);
    showMixed();
}

void ColourMixer::refreshFields()
{
    for (Channel channel : {Red, Green, Blue})
        showDecimal(channel);
    showColourText();
}

void ColourMixer::setBars(int position)
{
    // Each bar that moves updates everything by itself: going from 10, 20, 30 to 0 shows 0, 20, 30
    // and 0, 0, 30 on the way. A position outside 0 to 255 is held to the nearer end.
    for (QScrollBar *bar : m_bars)
        bar->setValue(position);
}

void ColourMixer::channelChanged(Channel channel)
{
    showDecimal(channel);
    showChannel(channel);
    showMixed();
    showColourText();
}

void ColourMixer::showChannel(Channel channel)
{
    m_swatches[channel]->setFill(channelAlone(channel, m_bars[channel]->value()));
}

void ColourMixer::showMixed()
{
    m_mixed->setFill(QColor(m_bars[Red]->value(), m_bars[Green]->value(), m_bars[Blue]->value()));
}

void ColourMixer::showDecimal(Channel channel)
{
    if (QLineEdit *field = m_decimals[channel])
        field->setText(QString::number(m_bars[channel]->value()));
}

void ColourMixer::showColourText()
{
    m_text->setText(ColourText(m_bars[Red]->value(), m_bars[Green]->value(), m_bars[Blue]->value()));
}
