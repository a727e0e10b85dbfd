#pragma once
// The configuration screen's rows of TabBanco, edited in memory: a row is put in edit, its
// changes are posted into the cache (through a check that may refuse them) and every posted
// change reaches TabBanco only when aplicar() writes them all at once. Dropping the cache loses
// what was not applied. New rows are never started here (the insert screen adds accounts).
#include "config/RegistroBanco.h"
#include <QAbstractTableModel>
#include <QList>
#include <functional>

class BancoHost;

class CacheBancos : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns of the grid, in order: TabBanco column, title, whether it holds a number, the
    // longest text the column takes, and the width shown (in letters).
    struct ColunaGrade {
        const char *coluna;
        const char16_t *titulo;
        bool numero;
        int tamanho;
        int largura;
    };
    static const QList<ColunaGrade> &colunasGrade();

    explicit CacheBancos(QObject *pai = nullptr);

    // Reads the rows of `sql` (a select on TabBanco). Drops whatever was cached, unless
    // `manterAlteracoes`: then the posted changes not yet applied are laid again over the rows
    // read (matched by Controle). An edit not yet posted is dropped either way.
    void carregar(BancoHost &banco, const QString &sql, bool manterAlteracoes = false);
    // Forgets every row and every change.
    void descartar();

    int quantidade() const { return int(m_linhas.size()); }
    // The row as the user sees it (with the edit in progress, when it is this one).
    const RegistroBanco &registro(int linha) const;
    // First row whose column holds `valor` (compared as text); -1 when none.
    int localizar(const QString &coluna, const QString &valor) const;

    bool emEdicao() const { return m_editando >= 0; }
    int linhaEmEdicao() const { return m_editando; }
    // Puts the row in edit (posting another row in edit first); false when that post is refused.
    bool editar(int linha);
    // Changes a column of the row in edit (starting the edit when needed).
    bool definir(int linha, const QString &coluna, const QVariant &valor);
    // Posts the row in edit into the cache when `antesDePostar` accepts it; true also when no
    // row is in edit. A refused post leaves the row in edit.
    bool postar();
    // Drops the edit in progress; the row shows its posted values again.
    void cancelar();
    // True when the row in edit differs from its posted values.
    bool edicaoAlterada() const;

    // Posted changes not yet written to TabBanco.
    bool temAlteracoes() const;
    // Writes every changed row to TabBanco (only the columns that changed, as parameters,
    // keyed by Controle) in one transaction: all or nothing. Returns the rows written.
    // Throws ErroBanco; then nothing was written and the cache keeps the changes.
    int aplicar(BancoHost &banco);

    // Asked before a post; returns false to refuse it.
    std::function<bool(int linha, const RegistroBanco &registro)> antesDePostar;

    // QAbstractTableModel
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;

Q_SIGNALS:
    void estadoMudou(bool emEdicao);
    void postado(int linha);

private:
    struct Linha {
        RegistroBanco gravado;   // as read from TabBanco
        RegistroBanco atual;     // with the posted changes
    };
    void encerrarEdicao();

    QList<Linha> m_linhas;
    int m_editando = -1;
    RegistroBanco m_buffer;
};
