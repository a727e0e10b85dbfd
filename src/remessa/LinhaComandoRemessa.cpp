/*
 * Runs the remittance from the command line. The format checks that --conta is a number,
 * escolherConta places qryBancos on the account to use, and corpo then drives GeracaoRemessa with
 * a panel that shows progress on the terminal's line. Both executar overloads hand corpo to
 * LinhaComando::executar. The exit status is ARGUMENTOS when no single account can be chosen, and
 * FALHOU when no account exists or the run does not end Concluida.
 */
#include "remessa/LinhaComandoRemessa.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/LinhaComando.h"
#include "app/Log.h"
#include "app/Login.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/GeracaoRemessa.h"

#include <optional>

namespace RemessaLinhaComando {

namespace {

const LinhaComando::Formato &formato()
{
    static const LinhaComando::Formato f{
        QStringLiteral("remessa"), uso(), {QStringLiteral("--conta"), QStringLiteral("--pasta")}, 0, [](const LinhaComando::Argumentos &a) {
            bool numero = false;
            const QString conta = a.valor(QStringLiteral("--conta"));
            // The comma operator runs the conversion and then tests its flag, so "12a" is rejected
            // while an absent or empty --conta passes.
            if (!conta.isEmpty() && (conta.toLongLong(&numero), !numero))
                return QStringLiteral("--conta deve ser o número de controle da conta bancária: %1").arg(conta);
            return QString();
        }};
    return f;
}

// qryBancos on the account to work with, as ChamaForm leaves it; the exit status otherwise.
std::optional<int> escolherConta(Contexto &ctx, const QString &conta)
{
    GravarLog(ctx, QStringLiteral("Consultando TabBanco.db"));
    Consulta &q = *ctx.qryBancos;
    q.limpar();
    // Only active accounts are listed, where inativo is false or null, in bank order.
    q.adicionar(QStringLiteral("select * from tabbanco where ((inativo=false) or (inativo is null)) order by banco"));
    q.abrir();
    GravarLog(ctx, QStringLiteral("Registros: ") + QString::number(q.quantidade()));
    if (q.quantidade() == 0) {
        Mensagem(ctx, QStringLiteral("Será necessário configurar os dados bancários."));
        return FALHOU;
    }
    // The listing walks the cursor over every row. It is used only just before returning an error,
    // so losing the cursor's position does no harm.
    auto lista = [&q] {
        QStringList contas;
        for (q.primeiro(); !q.fim(); q.proximo())
            contas << QStringLiteral("%1 - %2 - %3").arg(q.campo(QStringLiteral("Controle")).paraTexto(),
                                                          q.campo(QStringLiteral("Banco")).paraTexto(),
                                                          q.campo(QStringLiteral("CedenteConta")).paraTexto());
        return contas.join(QStringLiteral("\n"));
    };
    if (!conta.isEmpty()) {
        // The account is found by its Controle number. An inactive account is not in the query, so
        // it is reported as missing.
        if (!q.localizar(QStringLiteral("Controle"), conta.toLongLong())) {
            Mensagem(ctx, QStringLiteral("A conta bancária %1 não existe ou está inativa. Contas ativas:\n").arg(conta) + lista(),
                     QStringLiteral("ERRO"));
            return ARGUMENTOS;
        }
    } else if (q.quantidade() > 1) {
        Mensagem(ctx, QStringLiteral("Há %1 contas bancárias ativas; indique uma com --conta:\n").arg(q.quantidade()) + lista(),
                 QStringLiteral("ERRO"));
        return ARGUMENTOS;
    }
    ctx.BancoSelecionado = q.campo(QStringLiteral("Controle")).paraTexto();
    return std::nullopt;
}

} // namespace

QString uso()
{
    return QStringLiteral("Uso: quitanor remessa --dados PASTA --usuario NOME --senha SENHA [--conta CONTROLE] "
                          "[--pasta DESTINO] [--sim]");
}

namespace {
// The run's progress on the terminal's line.
class PainelConsole final : public PainelRemessa {
public:
    void iniciarProgresso(int maximo, const QString &etapa) override { m_linha.iniciar(etapa, maximo); }
    void avancarProgresso() override { m_linha.avancar(); }
    void ocultarProgresso() override { m_linha.concluir(); }

private:
    LinhaComando::LinhaProgresso m_linha;
};
} // namespace

static int corpo(Contexto &ctx, const LinhaComando::Argumentos &args)
{
    if (const auto codigo = escolherConta(ctx, args.valor(QStringLiteral("--conta")))) return *codigo;
    PainelConsole painel;
    GeracaoRemessa geracao(ctx, &painel);
    // No one is there to press the button again, so a folder the user agreed to create is gone
    // into at once.
    geracao.seguirAposCriarPasta = true;
    // A --pasta given with an empty value is passed as it stands instead of the proposed folder.
    const QString pasta = args.tem(QStringLiteral("--pasta")) ? args.valor(QStringLiteral("--pasta")) : geracao.pastaProposta();
    const auto desfecho = geracao.gerar(pasta);
    // qryBancos is closed whatever the outcome.
    ctx.qryBancos->fechar();
    // Fechar, Parada and Erro all end as FALHOU.
    return desfecho == GeracaoRemessa::Desfecho::Concluida ? OK : FALHOU;
}

int executar(const QStringList &argumentos, Interacao &interacao, Relogio &relogio, const EntradaInicio &base)
{
    return LinhaComando::executar(argumentos, formato(), interacao, relogio, base, corpo);
}

int executar(const QStringList &argumentos)
{
    return LinhaComando::executar(argumentos, formato(), corpo);
}

} // namespace RemessaLinhaComando
