/*
 * Runs the bank-accounts configuration screen on top of a CacheBancos that holds the active
 * TabBanco rows. Each edit is posted into the cache through antesDePostar, which checks the access
 * level and ValidarDados. A successful post sets m_alterado, and so do the return-file check box
 * and a new Santander code. gravar posts any pending edit, applies every posted change in one
 * transaction and may then make the current account the default for new boletos. fechar offers
 * that save before it drops the cache; the default account and the return-file flag live in the
 * ini files.
 */
#include "config/ContasBancarias.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "config/Perguntas.h"
#include "config/BancosSuportados.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

namespace {
const QString SECAO_RETORNO = QStringLiteral("Retorno");
const QString CHAVE_APAGAR = QStringLiteral("ApagarArquivoAposLeitura");
const QString SECAO_CR = QStringLiteral("Contas a Receber");
const QString CHAVE_LKBANCO = QStringLiteral("LkBanco");
const QString COL_CODTRANS = QStringLiteral("CedenteCodTrans");
}

// The checks run in screen order and stop at the first failure, so the user sees one message at a
// time.
bool ValidarDados(Contexto &ctx, const RegistroBanco &r, bool inserindo)
{
    const QString atencao = QStringLiteral("Atenção");
    const qint64 numero = r.inteiro(QStringLiteral("Numero"));
    if (r.texto(QStringLiteral("Banco")).isEmpty()) {
        Mensagem(ctx, QStringLiteral("Informe o nome do banco."), atencao);
        return false;
    }
    // Only bank numbers from 1 to 999 are accepted.
    if (numero < 1 || numero > 999) {
        Mensagem(ctx, QStringLiteral("Informe um número válido do banco."), atencao);
        return false;
    }
    if (r.texto(QStringLiteral("CedenteNome")).isEmpty()) {
        Mensagem(ctx, QStringLiteral("Informe o nome do cedente."), atencao);
        return false;
    }
    // Bank number 1 limits Inicial to 10 characters: an 11-character value is refused with the
    // message.
    if (numero == 1 && r.texto(QStringLiteral("Inicial")).size() > 10) {
        Mensagem(ctx, QStringLiteral("O número inicial para o Banco do Brasil não pode ser maior que 10 dígitos "
                                     "(não é necessário incluir o número do convênio neste campo)."),
                 atencao);
        return false;
    }
    // Only a new row is searched for a repeated bank; a posted edit reaches here with false from
    // antesDePostar and skips the query.
    if (inserindo) {
        // Inactive accounts count too: the bank may have been used before.
        Consulta q(*ctx.BancoDados);
        q.adicionar(QStringLiteral("select controle from tabbanco where numero=:pNumero"));
        q.setInteiro(QStringLiteral("pNumero"), numero);
        q.abrir();
        const bool existe = q.quantidade() > 0;
        q.fechar();
        // A repeated bank is only a warning: Sim accepts the row, and any other answer cancels it.
        if (existe
            && Mensagem(ctx, QStringLiteral("Este banco já foi incluído. Deseja continuar?"), atencao,
                        Perguntas::SIM_NAO_PADRAO_NAO) != Resposta::Sim) {
            Mensagem(ctx, QStringLiteral("Operação cancelada."), atencao);
            return false;
        }
    }
    return true;
}

void GarantirColunaCodTrans(Contexto &ctx)
{
    // An empty column list is taken to mean the table does not exist.
    const QStringList colunas = ctx.BancoDados->colunas(QStringLiteral("TabBanco"));
    if (colunas.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela TabBanco não existe no banco de dados."));
    // Compared without regard to case, so a column created with other capitals is not added a
    // second time.
    if (colunas.contains(COL_CODTRANS, Qt::CaseInsensitive))
        return;
    Consulta q(*ctx.BancoDados);
    q.adicionar(QStringLiteral("alter table tabbanco add CedenteCodTrans varchar(20)"));
    q.executar();
    GravarLog(ctx, QStringLiteral("Coluna CedenteCodTrans incluída em TabBanco"));
}

std::optional<QString> PerguntarCodTrans(Contexto &ctx, const QString &proposto)
{
    constexpr int TAMANHO = 20;   // CedenteCodTrans varchar(20)
    // Each retry proposes the trimmed text the user typed, so it can be shortened instead of typed
    // again.
    QString sugestao = proposto;
    for (;;) {
        const std::optional<QString> resposta =
            ctx.interacao.entrada(QStringLiteral("Santander"), QStringLiteral("Código de transmissão"), sugestao);
        if (!resposta)
            return std::nullopt;
        const QString codigo = resposta->trimmed();
        // The length is checked after trimming against the varchar(20) of the column; a
        // 21-character code shows the warning and asks again.
        if (codigo.size() <= TAMANHO)
            return codigo;
        Mensagem(ctx, QStringLiteral("O código de transmissão tem no máximo %1 caracteres.").arg(TAMANHO),
                 QStringLiteral("Atenção"));
        sugestao = codigo;
    }
}

ContasBancarias::ContasBancarias(Contexto &ctx, QObject *pai)
    : QObject(pai), m_ctx(ctx)
{
    // The cache asks this object before each post; the lambda captures this, and the cache is a
    // member, so it never outlives the object.
    m_cache.antesDePostar = [this](int linha, const RegistroBanco &r) { return antesDePostar(linha, r); };
    // Only posts mark the screen as changed; an edit still in progress is caught by edicaoAlterada
    // in fechar.
    connect(&m_cache, &CacheBancos::postado, this, [this] { m_alterado = true; });
}

int ContasBancarias::abrir()
{
    // A plain load drops any earlier cache, and m_alterado is cleared below to match it.
    m_cache.carregar(*m_ctx.BancoDados, QLatin1String(SQL_CONTAS_ATIVAS));
    m_bancoPadrao = m_ctx.IniQEL->lerTexto(SECAO_CR, CHAVE_LKBANCO);
    // Mirrored into the context, so code that reads the context sees the default without rereading
    // the ini.
    m_ctx.BancoPadrao = m_bancoPadrao;
    m_apagarRetorno = m_ctx.IniPrograma->lerLogico(SECAO_RETORNO, CHAVE_APAGAR, false);
    m_alterado = false;
    if (m_cache.quantidade() == 0)
        return -1;
    // The default is matched as text against Controle; when it is unset or not among the active
    // rows, the grid starts on row 0.
    if (!m_bancoPadrao.isEmpty()) {
        const int linha = m_cache.localizar(QStringLiteral("Controle"), m_bancoPadrao);
        if (linha >= 0)
            return linha;
    }
    return 0;
}

int ContasBancarias::recarregar(const QString &controle)
{
    // Rows posted but not yet saved keep their changes; the check box and the flag stay as the
    // user left them.
    m_cache.carregar(*m_ctx.BancoDados, QLatin1String(SQL_CONTAS_ATIVAS), true);
    if (m_cache.quantidade() == 0)
        return -1;
    // An empty controle skips the search and lands on row 0.
    const int linha = controle.isEmpty() ? -1 : m_cache.localizar(QStringLiteral("Controle"), controle);
    return linha >= 0 ? linha : 0;
}

void ContasBancarias::setApagarRetorno(bool apagar)
{
    // Only a real change of the value marks the screen as changed.
    if (apagar == m_apagarRetorno)
        return;
    m_apagarRetorno = apagar;
    m_alterado = true;
}

bool ContasBancarias::antesDePostar(int, const RegistroBanco &registro)
{
    // Levels below 2 are refused here, before ValidarDados runs.
    if (m_ctx.NivelAcesso < 2) {
        Mensagem(m_ctx, QStringLiteral("Seu nível de acesso não permite alterar informações."),
                 QStringLiteral("Atenção"));
        // Nothing this user types can ever be posted: give the row back as it was.
        m_cache.cancelar();
        return false;
    }
    // Only a validation refusal emits postRecusado and leaves the row in edit; the access refusal
    // above has already cancelled the edit.
    if (!ValidarDados(m_ctx, registro, false)) {
        Q_EMIT postRecusado();
        return false;
    }
    return true;
}

bool ContasBancarias::gravar(int linhaAtual)
{
    // An index past the end counts as no row, so the Santander prompt and the default-account
    // question are both skipped.
    if (linhaAtual >= m_cache.quantidade())
        linhaAtual = -1;

    // registro returns the row with any edit in progress, so a Numero just typed as the Santander
    // number brings up the prompt.
    if (linhaAtual >= 0 && m_cache.registro(linhaAtual).inteiro(QStringLiteral("Numero")) == NUMERO_SANTANDER) {
        const QString atual = m_cache.registro(linhaAtual).texto(COL_CODTRANS).trimmed();
        const std::optional<QString> resposta = PerguntarCodTrans(m_ctx, atual);
        // A cancelled box keeps the stored code.
        if (resposta && *resposta != atual) {
            // The column is added before the value is set, so aplicar can write CedenteCodTrans on
            // databases that lacked it. definir starts an edit when needed, and the post below
            // sends it through antesDePostar.
            GarantirColunaCodTrans(m_ctx);
            m_cache.definir(linhaAtual, COL_CODTRANS, *resposta);
            m_alterado = true;
        }
    }

    // A refused post returns false before anything is written, leaving the row in edit and the
    // screen open.
    if (m_cache.emEdicao() && !m_cache.postar())
        return false;

    // The ini flag is written before aplicar; if aplicar throws, the flag stays stored while the
    // rows remain in the cache and m_alterado stays true.
    if (m_alterado) {
        m_ctx.IniPrograma->gravarLogico(SECAO_RETORNO, CHAVE_APAGAR, m_apagarRetorno);
        const int linhas = m_cache.aplicar(*m_ctx.BancoDados);
        GravarLog(m_ctx, QStringLiteral("Configurações gravadas, contas alteradas: %1").arg(linhas));
        Mensagem(m_ctx, QStringLiteral("As informações foram gravadas."), QStringLiteral("Atenção"));
        m_alterado = false;
    }

    // With no account on screen there is nothing to make the default.
    if (linhaAtual >= 0 && m_ctx.NivelAcesso >= 3) {
        // Level 3 or above is asked only when this row is not already the default; a Sim stores it
        // in the context and the ini at once, apart from the save above.
        const RegistroBanco &r = m_cache.registro(linhaAtual);
        const QString controle = r.texto(QStringLiteral("Controle"));
        if (controle != m_bancoPadrao) {
            const QString pergunta = QStringLiteral("Deseja tornar a conta ") + r.texto(QStringLiteral("CedenteConta"))
                + QStringLiteral(" do banco \"") + r.texto(QStringLiteral("Banco"))
                + QStringLiteral("\" como padrão para inclusão de novos boletos?");
            if (Mensagem(m_ctx, pergunta, QStringLiteral("Atenção"), Perguntas::SIM_NAO_PADRAO_NAO) == Resposta::Sim) {
                m_bancoPadrao = controle;
                m_ctx.BancoPadrao = controle;
                m_ctx.IniQEL->gravarTexto(SECAO_CR, CHAVE_LKBANCO, controle);
            }
        }
    }
    return true;
}

bool ContasBancarias::fechar(int linhaAtual)
{
    // A row still in edit with something typed counts as a change too: leaving must not drop it
    // without asking.
    if ((m_alterado || m_cache.edicaoAlterada())
        && Mensagem(m_ctx, QStringLiteral("Deseja gravar as informações digitadas?"), QStringLiteral("Gravar"),
                    Perguntas::SIM_NAO_PADRAO_SIM) == Resposta::Sim
        && !gravar(linhaAtual))
        return false;
    // Reached when nothing changed, when the user declined or after gravar succeeded; if gravar
    // throws, the exception leaves before this line and the cache keeps its rows.
    m_cache.descartar();
    m_alterado = false;
    return true;
}
