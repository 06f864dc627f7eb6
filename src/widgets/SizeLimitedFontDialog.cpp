#include "widgets/SizeLimitedFontDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace {

bool inRange(int size)
{
    return size >= SizeLimitedFontDialog::kMinSize && size <= SizeLimitedFontDialog::kMaxSize;
}

// "MS Sans Serif" where it is installed, otherwise the family the font system puts in its place,
// so that the dialog starts on a family it actually lists, in that family's plain style.
QFont startingFont()
{
    QFont wanted(QStringLiteral("MS Sans Serif"));
    wanted.setStyleHint(QFont::SansSerif);
    const QFontInfo used(wanted);
    constexpr int size = 3;
    // The dialog finds a style only by its name; without one it would take the first listed.
    if (QFontDatabase::styles(used.family()).contains(used.styleName()))
        return QFontDatabase::font(used.family(), used.styleName(), size);
    QFont start(used.family());
    start.setPointSize(size);
    return start;
}

bool listsOnlyNumbers(const QListView *list)
{
    const QAbstractItemModel *model = list->model();
    if (!model || model->rowCount() == 0)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        bool number = false;
        model->index(row, 0).data().toString().toInt(&number);
        if (!number)
            return false;
    }
    return true;
}

} // namespace

SizeLimitedFontDialog::SizeLimitedFontDialog(QWidget *parent)
    : QFontDialog(parent), m_confirmed(startingFont())
{
    setObjectName(QStringLiteral("FontDialog1"));
    setOption(QFontDialog::DontUseNativeDialog);

    // Qt's dialog names none of its parts; they are told apart by what they are. Whatever is not
    // found only costs a convenience: done() refuses an out-of-range size in every case.
    for (QLineEdit *field : findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const QIntValidator *>(field->validator())) {
            m_sizeField = field;
            field->setValidator(new QIntValidator(kMinSize, kMaxSize, field));
            connect(field, &QLineEdit::textChanged, this, &SizeLimitedFontDialog::updateOkButton);
        }
    }
    for (QListView *list : findChildren<QListView *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (listsOnlyNumbers(list))
            m_sizeList = list;
    }
    if (m_sizeList) {
        // The dialog refills the size list with the face's own sizes whenever the family or style
        // changes, and then picks the current size by its row in that list: ours goes in after.
        connect(m_sizeList->model(), &QAbstractItemModel::modelReset, this,
                &SizeLimitedFontDialog::offerOwnSizes, Qt::QueuedConnection);
    }
    // No effects: the command writes neither strike-out nor underline.
    for (QGroupBox *box : findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (box->findChild<QCheckBox *>())
            box->hide();
    }
    connect(this, &QFontDialog::currentFontChanged, this, &SizeLimitedFontDialog::updateOkButton);

    setCurrentFont(m_confirmed);
    offerOwnSizes();
    updateOkButton();
}

bool SizeLimitedFontDialog::sizeAcceptable() const
{
    const int size = currentFont().pointSize();
    // The sample font keeps its last valid size while the field holds an invalid one.
    return inRange(size) && (!m_sizeField || m_sizeField->text().toInt() == size);
}

void SizeLimitedFontDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!sizeAcceptable()) {
            if (m_sizeField) {
                m_sizeField->setFocus();
                m_sizeField->selectAll();
            }
            return;
        }
        m_confirmed = currentFont();
    } else {
        setCurrentFont(m_confirmed);
    }
    QFontDialog::done(result);
}

void SizeLimitedFontDialog::offerOwnSizes()
{
    if (!m_sizeList)
        return;
    auto *model = qobject_cast<QStringListModel *>(m_sizeList->model());
    if (!model) {
        // A list of another kind: at least nothing out of range is offered.
        for (int row = 0; row < m_sizeList->model()->rowCount(); ++row)
            m_sizeList->setRowHidden(row, !inRange(m_sizeList->model()->index(row, 0).data().toInt()));
        return;
    }
    QStringList sizes;
    for (int size = kMinSize; size <= kMaxSize; ++size)
        sizes << QString::number(size);
    if (model->stringList() != sizes)
        model->setStringList(sizes);
    // The row of the size in the field, as the dialog shows it for its own list.
    const int row = int(sizes.indexOf(m_sizeField ? m_sizeField->text() : QString::number(currentFont().pointSize())));
    if (row >= 0)
        m_sizeList->setCurrentIndex(model->index(row));
    else
        m_sizeList->clearSelection();
}

void SizeLimitedFontDialog::updateOkButton()
{
    if (const auto *buttons = findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setEnabled(sizeAcceptable());
    }
}
