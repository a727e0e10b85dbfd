#pragma once
// The rows of the registered-boleto listing as a read-only table model for the grid: one row per
// receivable, columns in the listing's order with their titles.
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

struct LinhaListagem {
    qint64 Controle = 0;          // TabCr1's key: the row GerarBoleto works on
    DataHora Data;
    QString Devedor;
    Dinheiro Divida;
    QString NumDoc;
    DataHora CobDataRem;
    DataHora CobDataReg;
    std::optional<qint64> CobStatus;   // as stored; none when the column is empty
    DataHora CobStatusDH;
    QString Pix;                  // "Sim" for a boleto híbrido, "Recusado" when the bank refused its Pix
};

class ModeloListagem final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Data, Pagador, Valor, NumDoc, DataRemessa, DataRegistro, Status, DataStatus, Pix, NUM_COLUNAS };

    explicit ModeloListagem(QObject *pai = nullptr);

    void definir(std::vector<LinhaListagem> linhas);
    void limpar() { definir({}); }
    const LinhaListagem &linha(int i) const { return m_linhas.at(std::size_t(i)); }
    int quantidade() const { return int(m_linhas.size()); }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    std::vector<LinhaListagem> m_linhas;
};
