#pragma once
// The window of the page's problems: their count, a progress bar while the check runs, and the
// list of problems, each at its line and column.

#include "core/PageCheck.h"
#include "widgets/OrvelDialog.h"

#include <QAbstractTableModel>
#include <vector>

class QLabel;
class QProgressBar;
class QTreeView;

// The rows of ListaProblemas: line, column, kind and message of each problem.
class ProblemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { LineColumn, ColumnColumn, KindColumn, MessageColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setProblems(std::vector<PageCheck::Problem> problems);
    [[nodiscard]] const std::vector<PageCheck::Problem> &problems() const { return m_problems; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<PageCheck::Problem> m_problems;
};

class TFmProblemas : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmProblemas(QWidget *parent);

    QLabel *const LabelContagem;
    QProgressBar *const BarraProgresso;
    QTreeView *const ListaProblemas;

    // A check begins: the rows go, the count says so; the bar shows from showProgress on.
    void checkStarted();
    // How far the check has come, in thousandths.
    void showProgress(int thousandths);
    // The check ended with these problems, or was stopped, or could not be made.
    void checkFinished(std::vector<PageCheck::Problem> problems);
    void checkStopped();
    void checkFailed();

    [[nodiscard]] const ProblemListModel &model() const { return m_model; }

signals:
    // Enter or a double click on a problem's row.
    void problemChosen(const PageCheck::Problem &problem);
    // Esc while the check runs, or the window closed meanwhile.
    void stopRequested();

protected:
    // Esc stops the check while it runs, and closes the window otherwise.
    void keyPressEvent(QKeyEvent *event) override;
    // Closing the window gives up the check it waits for.
    void hideEvent(QHideEvent *event) override;

private:
    void endCheck(const QString &count);

    ProblemListModel m_model;
    bool m_checking = false;
};
