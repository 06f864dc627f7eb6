#include "dialogs/Problemas.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>

void ProblemListModel::setProblems(std::vector<PageCheck::Problem> problems)
{
    beginResetModel();
    m_problems = std::move(problems);
    endResetModel();
}

int ProblemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(qMin<std::size_t>(m_problems.size(), INT_MAX));
}

int ProblemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_problems.size())
        return {};
    const PageCheck::Problem &problem = m_problems[std::size_t(index.row())];
    if (role == Qt::TextAlignmentRole && (index.column() == LineColumn || index.column() == ColumnColumn))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    // A problem of the whole page has no place.
    case LineColumn: return problem.line > 0 ? QVariant(problem.line) : QVariant(QString());
    case ColumnColumn: return problem.line > 0 ? QVariant(problem.column) : QVariant(QString());
    case KindColumn: return PageCheck::kindName(problem.kind);
    case MessageColumn: return problem.message;
    default: return {};
    }
}

QVariant ProblemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LineColumn: return QStringLiteral("Linha");
    case ColumnColumn: return QStringLiteral("Coluna");
    case KindColumn: return QStringLiteral("Tipo");
    case MessageColumn: return QStringLiteral("Mensagem");
    default: return {};
    }
}

TFmProblemas::TFmProblemas(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmProblemas"), QStringLiteral("Problemas da página"), QSize(600, 320),
                  QPoint(), Frame::Sizeable),
      LabelContagem(new QLabel(this)), BarraProgresso(new QProgressBar(this)), ListaProblemas(new QTreeView(this))
{
    LabelContagem->setObjectName(QStringLiteral("LabelContagem"));
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    BarraProgresso->setRange(0, 1000);
    BarraProgresso->setAccessibleName(QStringLiteral("Progresso"));
    BarraProgresso->hide();
    ListaProblemas->setObjectName(QStringLiteral("ListaProblemas"));
    ListaProblemas->setAccessibleName(QStringLiteral("Problemas"));
    ListaProblemas->setRootIsDecorated(false);
    ListaProblemas->setItemsExpandable(false);
    ListaProblemas->setUniformRowHeights(true); // a page may have many thousands of problems
    ListaProblemas->setAllColumnsShowFocus(true);
    ListaProblemas->setModel(&m_model);
    ListaProblemas->header()->setStretchLastSection(true);
    ListaProblemas->setColumnWidth(ProblemListModel::LineColumn, 60);
    ListaProblemas->setColumnWidth(ProblemListModel::ColumnColumn, 60);
    ListaProblemas->setColumnWidth(ProblemListModel::KindColumn, 60);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelContagem);
    layout->addWidget(BarraProgresso);
    layout->addWidget(ListaProblemas, 1);

    // activated comes with Enter and with a double click.
    connect(ListaProblemas, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (index.isValid() && std::size_t(index.row()) < m_model.problems().size())
            emit problemChosen(m_model.problems()[std::size_t(index.row())]);
    });
}

void TFmProblemas::checkStarted()
{
    m_checking = true;
    m_model.setProblems({});
    LabelContagem->setText(QStringLiteral("Verificando a página..."));
    BarraProgresso->setValue(0);
}

void TFmProblemas::showProgress(int thousandths)
{
    if (!m_checking)
        return;
    BarraProgresso->setValue(thousandths);
    BarraProgresso->show();
}

void TFmProblemas::checkFinished(std::vector<PageCheck::Problem> problems)
{
    const QString count = PageCheck::countText(problems);
    m_model.setProblems(std::move(problems));
    endCheck(count);
    if (m_model.rowCount() > 0)
        ListaProblemas->setCurrentIndex(m_model.index(0, 0));
}

void TFmProblemas::checkStopped()
{
    endCheck(QStringLiteral("Verificação interrompida."));
}

void TFmProblemas::checkFailed()
{
    endCheck(QStringLiteral("Não foi possível verificar a página."));
}

void TFmProblemas::endCheck(const QString &count)
{
    m_checking = false;
    BarraProgresso->hide();
    LabelContagem->setText(count);
}

void TFmProblemas::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (m_checking)
            emit stopRequested();
        else
            hide();
        return;
    }
    OrvelDialog::keyPressEvent(event);
}

void TFmProblemas::hideEvent(QHideEvent *event)
{
    if (m_checking && !event->spontaneous())
        emit stopRequested();
    OrvelDialog::hideEvent(event);
}
