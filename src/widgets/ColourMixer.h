#pragma once
// The colour mixer shared by the three colour dialogs: red, green and blue bars, a swatch per
// channel, the mixed swatch and the colour text, optionally with decimal fields.

#include "widgets/ColourSwatch.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

class ColourMixer : public QObject
{
    Q_OBJECT

public:
    enum Channel { Red, Green, Blue };

    // Names and geometry of one dialog's mixer; positions are in the dialog's client area.
    struct ChannelLayout
    {
        const char *label;
        QString caption;
        QPoint labelPosition;
        const char *bar;
        QRect barGeometry;
        QRect swatchGeometry;
        const char *decimal; // null in mixers without decimal fields
        QRect decimalGeometry;
    };
    struct Layout
    {
        std::array<ChannelLayout, 3> channels;
        ColourSwatch::Shape mixedShape;
        QRect mixedGeometry;
        const char *textField;
        QRect textGeometry;
        bool textEditable;
        QString layoutText; // what the colour text field holds before anything writes to it
        int startPosition;  // of every bar
    };

    // Creates the controls as children of `parent` (the dialog or one of its frames).
    ColourMixer(const Layout &layout, QWidget *parent);

    [[nodiscard]] QScrollBar *bar(Channel channel) const { return m_bars[channel]; }
    [[nodiscard]] QLineEdit *decimalField(Channel channel) const { return m_decimals[channel]; }
    [[nodiscard]] QLineEdit *colourTextField() const { return m_text; }
    // The mixer's output: the colour text field as it stands, edits included.
    [[nodiscard]] QString colourText() const;

    // The creation refresh: every channel swatch and the mixed swatch from the bars.
    void refreshSwatches();
    // The rest of the creation refresh where the layout leaves the fields empty: every decimal
    // field, then the colour text.
    void refreshFields();
    // Moves the bars to `position` one after the other; each bar that moves runs the update.
    void setBars(int position);

private:
    // The update after one bar moved: decimal field, channel swatch, mixed swatch, colour text.
    void channelChanged(Channel channel);
    void showChannel(Channel channel);
    void showMixed();
    void showDecimal(Channel channel);
    void showColourText();

    std::array<QScrollBar *, 3> m_bars{};
    std::array<ColourSwatch *, 3> m_swatches{};
    std::array<QLineEdit *, 3> m_decimals{};
    ColourSwatch *m_mixed = nullptr;
    QLineEdit *m_text = nullptr;
};
