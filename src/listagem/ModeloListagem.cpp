/*
 * Serves a vector of listing rows to Qt views as a flat, read-only table. definir swaps the whole
 * vector inside a model reset, while data, rowCount and headerData read it by row and column. Rows
 * have no children, so any valid parent index gets zero rows and zero columns.
 */
#include "listagem/ModeloListagem.h"

ModeloListagem::ModeloListagem(QObject *pai) : QAbstractTableModel(pai)
{
    setObjectName(QStringLiteral("qryCr1"));
}

void ModeloListagem::definir(std::vector<LinhaListagem> linhas)
{
    // The reset brackets the move so attached views drop every index into the old rows before the
    // vector changes under them.
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

int ModeloListagem::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : quantidade();
}

int ModeloListagem::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : NUM_COLUNAS;
}

QVariant ModeloListagem::data(const QModelIndex &indice, int papel) const
{
    // The row is checked against quantidade because linha uses at() and would throw on a row past
    // the end.
    if (!indice.isValid() || indice.row() >= quantidade())
        return {};
    const LinhaListagem &l = linha(indice.row());
    if (papel == Qt::TextAlignmentRole) {
        // Valor and Status align right and the other columns align left; every column is centred
        // vertically.
        const bool direita = indice.column() == Valor || indice.column() == Status;
        return QVariant::fromValue(Qt::Alignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case Data: return l.Data.paraTexto();
    case Pagador: return l.Devedor;
    case Valor: return l.Divida.paraTextoBR(2);
    case NumDoc: return l.NumDoc;
    case DataRemessa: return l.CobDataRem.paraTexto();
    case DataRegistro: return l.CobDataReg.paraTexto();
    // An empty CobStatus shows as a blank cell rather than as 0.
    case Status: return l.CobStatus ? QString::number(*l.CobStatus) : QString();
    case DataStatus: return l.CobStatusDH.paraTextoComHora();
    case Pix: return l.Pix;
    default: return {};
    }
}

QVariant ModeloListagem::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    static const char *const TITULOS[NUM_COLUNAS] = {"Data", "Pagador", "Valor", "Nº do documento",
                                                    "Data da remessa", "Data do registro", "Status",
                                                    "Data do status", "Pix"};
    // Sections outside 0 to 8 give an invalid QVariant.
    return secao >= 0 && secao < NUM_COLUNAS ? QString::fromUtf8(TITULOS[secao]) : QVariant();
}
