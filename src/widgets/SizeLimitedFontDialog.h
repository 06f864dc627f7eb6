#pragma once
// The font dialog of the font face and size command: sizes 1 to 7, the ones offered and the only
// ones taken, back on the last confirmed font whenever it closes without one.

#include <QFontDialog>

class QLineEdit;
class QListView;

class SizeLimitedFontDialog : public QFontDialog
{
    Q_OBJECT

public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 7;

    explicit SizeLimitedFontDialog(QWidget *parent = nullptr);

    // The font a new showing starts on: the last one confirmed, or the starting font.
    [[nodiscard]] QFont confirmedFont() const { return m_confirmed; }

    // The size field, found among Qt's own children; null if a Qt version builds it differently.
    [[nodiscard]] QLineEdit *sizeField() const { return m_sizeField; }

    [[nodiscard]] bool sizeAcceptable() const;

    void done(int result) override;

private:
    // Sizes 1 to 7 in the size list, in place of the face's own.
    void offerOwnSizes();
    void updateOkButton();

    QFont m_confirmed;
    QLineEdit *m_sizeField = nullptr;
    QListView *m_sizeList = nullptr;
};
