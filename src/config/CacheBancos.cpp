/*
 * Keeps the bank-account rows of tabbanco in memory as a Qt table model for an editable grid. Each
 * row holds the values as loaded (gravado) and as edited (atual). Edits go through a one-row
 * buffer: editar copies a row into m_buffer, definir changes it, postar moves it back into atual
 * after the optional antesDePostar hook, and cancelar drops it. aplicar writes only the changed
 * columns of changed rows in one transaction and, on success, makes atual the new gravado.
 * carregar reloads from SQL and can carry pending changes across by matching rows on Controle.
 */
#include "config/CacheBancos.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

// A column's position in this list is its model column number, used by data, setData, headerData
// and definir; the third field marks numeric columns.
const QList<CacheBancos::ColunaGrade> &CacheBancos::colunasGrade()
{
    static const QList<ColunaGrade> colunas{
        {"Banco", u"Banco", false, 25, 18},
        {"Numero", u"Nº do banco", true, 3, 6},
        {"Inicial", u"Número inicial", false, 20, 11},
        {"CedenteNome", u"Cedente", false, 50, 28},
        {"CedenteAgencia", u"Agência", false, 8, 7},
        {"CedenteAgenciaDV", u"DV", false, 1, 2},
        {"CedenteConta", u"Conta", false, 15, 11},
        {"CedenteContaDV", u"DV", false, 1, 2},
        {"Carteira", u"Carteira", false, 3, 5},
        {"Variacao", u"Variação", false, 3, 5},
        {"Convenio", u"Convênio", false, 10, 9},
        {"Local", u"Local de pagamento", false, 50, 34},
    };
    return colunas;
}

CacheBancos::CacheBancos(QObject *pai)
    : QAbstractTableModel(pai)
{
}

void CacheBancos::carregar(BancoHost &banco, const QString &sql, bool manterAlteracoes)
{
    Consulta q(banco);
    q.adicionar(sql);
    q.abrir();
    QList<Linha> linhas;
    const QStringList nomes = q.nomesCampos();
    // Every field of every row is kept by name, including columns the grid does not show, and each
    // row starts with atual equal to gravado.
    for (q.primeiro(); !q.fim(); q.proximo()) {
        QList<QVariant> valores;
        valores.reserve(nomes.size());
        for (const QString &n : nomes)
            valores.append(q.campo(n).valor());
        RegistroBanco r(nomes, valores);
        linhas.append({r, r});
    }
    q.fechar();

    // Pending changes of old rows are reapplied to the reloaded rows with the same Controle,
    // column by column. Example: Carteira edited from 17 to 18 stays 18 after reload. Rows whose
    // Controle is gone lose their changes, and an open edit buffer is discarded below.
    if (manterAlteracoes) {
        for (const Linha &antiga : std::as_const(m_linhas)) {
            if (antiga.atual == antiga.gravado)
                continue;
            const QString controle = antiga.gravado.texto(QStringLiteral("Controle"));
            for (Linha &nova : linhas) {
                if (nova.gravado.texto(QStringLiteral("Controle")) != controle)
                    continue;
                for (int c = 0; c < antiga.atual.colunas().size(); ++c) {
                    const QString &col = antiga.atual.colunas()[c];
                    if (!RegistroBanco::mesmoValor(antiga.atual.valores()[c], antiga.gravado.valor(col)))
                        nova.atual.definir(col, antiga.atual.valores()[c]);
                }
            }
        }
    }

    beginResetModel();
    m_linhas = std::move(linhas);
    m_editando = -1;
    m_buffer = {};
    endResetModel();
    Q_EMIT estadoMudou(false);
}

void CacheBancos::descartar()
{
    beginResetModel();
    m_linhas.clear();
    m_editando = -1;
    m_buffer = {};
    endResetModel();
    Q_EMIT estadoMudou(false);
}

const RegistroBanco &CacheBancos::registro(int linha) const
{
    // The row being edited reports the buffer, so the grid shows values not yet posted.
    if (linha == m_editando)
        return m_buffer;
    return m_linhas.at(linha).atual;
}

int CacheBancos::localizar(const QString &coluna, const QString &valor) const
{
    // Returns the first row whose text in that column matches exactly, or −1 when none does.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (registro(i).texto(coluna) == valor)
            return i;
    return -1;
}

bool CacheBancos::editar(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    if (linha == m_editando)
        return true;
    // Moving to another row posts the current one first; if that post is vetoed, the edit stays on
    // the old row and false is returned.
    if (emEdicao() && !postar())
        return false;
    m_editando = linha;
    m_buffer = m_linhas[linha].atual;
    Q_EMIT estadoMudou(true);
    return true;
}

bool CacheBancos::definir(int linha, const QString &coluna, const QVariant &valor)
{
    if (!editar(linha))
        return false;
    m_buffer.definir(coluna, valor);
    // Column lookup is case-insensitive. A column not shown in the grid is still set in the
    // buffer, just without a dataChanged signal.
    const int c = [&] {
        const auto &cols = colunasGrade();
        for (int i = 0; i < cols.size(); ++i)
            if (coluna.compare(QLatin1String(cols[i].coluna), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }();
    if (c >= 0)
        Q_EMIT dataChanged(index(linha, c), index(linha, c));
    return true;
}

bool CacheBancos::edicaoAlterada() const
{
    // Compares the buffer with the row's atual, not with gravado, so it reports only unposted
    // changes.
    return emEdicao() && !(m_buffer == m_linhas[m_editando].atual);
}

bool CacheBancos::postar()
{
    if (!emEdicao())
        return true;
    const int linha = m_editando;
    // When the hook refuses, the buffer stays open and unchanged so the user can correct it.
    if (antesDePostar && !antesDePostar(linha, m_buffer))
        return false;
    m_linhas[linha].atual = m_buffer;
    encerrarEdicao();
    Q_EMIT postado(linha);
    return true;
}

void CacheBancos::cancelar()
{
    if (!emEdicao())
        return;
    const int linha = m_editando;
    encerrarEdicao();
    // The whole row is refreshed because every cell reverts from the buffer to atual.
    Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void CacheBancos::encerrarEdicao()
{
    m_editando = -1;
    m_buffer = {};
    Q_EMIT estadoMudou(false);
}

bool CacheBancos::temAlteracoes() const
{
    for (const Linha &l : m_linhas)
        if (!(l.atual == l.gravado))
            return true;
    return false;
}

namespace {
void definirParametro(Consulta &q, const QString &nome, const QVariant &v)
{
    // A null value becomes SQL NULL; every integer type is bound as 64-bit, and any other type is
    // bound as its text.
    if (v.isNull()) {
        q.setNulo(nome);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        q.setLogico(nome, v.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        q.setInteiro(nome, v.toLongLong());
        break;
    case QMetaType::Double:
        q.setNumero(nome, v.toDouble());
        break;
    default:
        q.setTexto(nome, v.toString());
        break;
    }
}
}

// Only atual is written, so an edit still held in the buffer is not saved until it is posted.
int CacheBancos::aplicar(BancoHost &banco)
{
    QList<int> alteradas;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!(m_linhas[i].atual == m_linhas[i].gravado))
            alteradas.append(i);
    if (alteradas.isEmpty())
        return 0;

    banco.iniciarTransacao();
    try {
        for (int i : alteradas) {
            const RegistroBanco &gravado = m_linhas[i].gravado;
            const RegistroBanco &atual = m_linhas[i].atual;
            Consulta q(banco);
            q.adicionar(QStringLiteral("update tabbanco set"));
            QStringList atribuicoes;
            QList<QPair<QString, QVariant>> valores;
            for (int c = 0; c < atual.colunas().size(); ++c) {
                const QString &col = atual.colunas()[c];
                if (RegistroBanco::mesmoValor(atual.valores()[c], gravado.valor(col)))
                    continue;
                // Column names come from the table itself, never from what the user typed.
                const QString param = QStringLiteral("pC%1").arg(c);
                atribuicoes.append(col + QStringLiteral("=:") + param);
                valores.append({param, atual.valores()[c]});
            }
            q.adicionar(atribuicoes.join(QStringLiteral(", ")));
            q.adicionar(QStringLiteral("where controle=:pControle"));
            for (const auto &[nome, v] : valores)
                definirParametro(q, nome, v);
            q.setInteiro(QStringLiteral("pControle"), gravado.inteiro(QStringLiteral("Controle")));
            const int afetadas = q.executar();
            // Anything but exactly one updated row rolls back the whole batch; gravado is left
            // untouched, so every change stays pending for another try.
            if (afetadas != 1)
                throw ErroBanco(QStringLiteral("A conta \"%1\" (controle %2) não foi encontrada em TabBanco; "
                                               "nenhuma alteração foi gravada.")
                                    .arg(gravado.texto(QStringLiteral("Banco")))
                                    .arg(gravado.inteiro(QStringLiteral("Controle"))));
        }
        banco.confirmarTransacao();
    } catch (...) {
        if (banco.emTransacao())
            banco.desfazerTransacao();
        throw;
    }
    // gravado is brought up to date only after the commit succeeds.
    for (int i : alteradas)
        m_linhas[i].gravado = m_linhas[i].atual;
    return int(alteradas.size());
}

int CacheBancos::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int CacheBancos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(colunasGrade().size());
}

QVariant CacheBancos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const ColunaGrade &c = colunasGrade().at(indice.column());
    const QVariant v = registro(indice.row()).valor(QLatin1String(c.coluna));
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A null value shows as nothing but edits as an empty string, so the editor opens blank.
        if (v.isNull())
            return papel == Qt::EditRole ? QVariant(QString()) : QVariant();
        return c.numero ? QVariant(v.toLongLong()) : QVariant(v.toString());
    case Qt::TextAlignmentRole:
        return c.numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant CacheBancos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunasGrade().size())
        return QString::fromUtf16(colunasGrade().at(secao).titulo);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags CacheBancos::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool CacheBancos::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole || indice.row() >= m_linhas.size())
        return false;
    const ColunaGrade &c = colunasGrade().at(indice.column());
    const QString coluna = QLatin1String(c.coluna);
    QVariant novo;
    // In numeric columns a blank becomes null, and text that is not an integer, such as "12a", is
    // refused with false.
    if (c.numero) {
        const QString t = valor.toString().trimmed();
        bool ok = true;
        const int n = t.toInt(&ok);
        if (!t.isEmpty() && !ok)
            return false;
        novo = t.isEmpty() ? QVariant() : QVariant(n);
    } else {
        novo = valor.toString();
    }
    // Opening and leaving a cell without typing is not an edit.
    if (RegistroBanco::mesmoValor(novo, registro(indice.row()).valor(coluna)))
        return true;
    return definir(indice.row(), coluna, novo);
}
