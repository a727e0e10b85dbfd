#include "remessa/LinhaComandoRemessa.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/Log.h"
#include "app/Login.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/GeracaoRemessa.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace RemessaLinhaComando {

namespace {

struct Argumentos {
    QString dados, usuario, senha, conta, pasta;
    bool temPasta = false;
    bool sim = false;
};

void erro(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

// nullopt (after telling why) when the arguments are not usable.
std::optional<Argumentos> ler(const QStringList &lista)
{
    Argumentos a;
    for (int i = 0; i < lista.size(); ++i) {
        const QString &op = lista[i];
        auto valor = [&](QString &destino) {
            if (i + 1 >= lista.size() || lista[i + 1].startsWith(QLatin1String("--"))) {
                erro(QStringLiteral("Falta o valor de %1.").arg(op));
                return false;
            }
            destino = lista[++i];
            return true;
        };
        bool ok = true;
        if (op == QLatin1String("--dados")) ok = valor(a.dados);
        else if (op == QLatin1String("--usuario")) ok = valor(a.usuario);
        else if (op == QLatin1String("--senha")) ok = valor(a.senha);
        else if (op == QLatin1String("--conta")) ok = valor(a.conta);
        else if (op == QLatin1String("--pasta")) ok = a.temPasta = valor(a.pasta);
        else if (op == QLatin1String("--sim")) a.sim = true;
        else {
            erro(QStringLiteral("Argumento desconhecido: %1").arg(op));
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    QStringList faltam;
    if (a.dados.trimmed().isEmpty()) faltam << QStringLiteral("--dados");
    if (a.usuario.isEmpty()) faltam << QStringLiteral("--usuario");
    if (a.senha.isEmpty()) faltam << QStringLiteral("--senha");
    if (!faltam.isEmpty()) {
        erro(QStringLiteral("Faltam os argumentos: %1.").arg(faltam.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    bool numero = false;
    if (!a.conta.isEmpty() && (a.conta.toLongLong(&numero), !numero)) {
        erro(QStringLiteral("--conta deve ser o número de controle da conta bancária: %1").arg(a.conta));
        return std::nullopt;
    }
    return a;
}

// qryBancos on the account to work with, as ChamaForm leaves it; the exit status otherwise.
std::optional<int> escolherConta(Contexto &ctx, const QString &conta)
{
    GravarLog(ctx, QStringLiteral("Consultando TabBanco.db"));
    Consulta &q = *ctx.qryBancos;
    q.limpar();
    q.adicionar(QStringLiteral("select * from tabbanco where ((inativo=false) or (inativo is null)) order by banco"));
    q.abrir();
    GravarLog(ctx, QStringLiteral("Registros: ") + QString::number(q.quantidade()));
    if (q.quantidade() == 0) {
        Mensagem(ctx, QStringLiteral("Será necessário configurar os dados bancários."));
        return FALHOU;
    }
    auto lista = [&q] {
        QStringList contas;
        for (q.primeiro(); !q.fim(); q.proximo())
            contas << QStringLiteral("%1 - %2 - %3").arg(q.campo(QStringLiteral("Controle")).paraTexto(),
                                                          q.campo(QStringLiteral("Banco")).paraTexto(),
                                                          q.campo(QStringLiteral("CedenteConta")).paraTexto());
        return contas.join(QStringLiteral("\n"));
    };
    if (!conta.isEmpty()) {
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

// The console as the run's user channel: boxes titled "ERRO" go to stderr, and the host's CR
// line breaks become line feeds (a bare CR would overwrite the line on a terminal).
class InteracaoTerminal : public InteracaoConsole {
public:
    explicit InteracaoTerminal(bool sim) : InteracaoConsole(sim) {}
    int mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int padrao) override
    {
        QString t = texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return InteracaoConsole::mensagem(titulo, t, botoes, titulo == QLatin1String("ERRO") ? Icone::Erro : icone, padrao);
    }
};

} // namespace

QString uso()
{
    return QStringLiteral("Uso: quitanor remessa --dados PASTA --usuario NOME --senha SENHA [--conta CONTROLE] "
                          "[--pasta DESTINO] [--sim]");
}

int executar(const QStringList &argumentos, Interacao &interacao, Relogio &relogio, const EntradaInicio &base)
{
    const auto args = ler(argumentos);
    if (!args) {
        erro(uso());
        return ARGUMENTOS;
    }
    Contexto ctx(interacao, relogio);
    EntradaInicio entrada = base;
    entrada.argumento = args->dados;
    if (!IniciarAteLogin(ctx, entrada)) return FALHOU;
    try {
        if (!FazerLogin(ctx, args->usuario, args->senha) || ctx.NivelAcesso <= 0) return FALHOU;
        // Without screens: an incomplete beneficiary is told and the run goes on, as on the screen.
        if (VerificarCedente(ctx) == ResultadoCedente::EncerrarProcesso) return FALHOU;
        if (const auto codigo = escolherConta(ctx, args->conta)) return *codigo;
        GeracaoRemessa geracao(ctx);
        const QString pasta = args->temPasta ? args->pasta : geracao.pastaProposta();
        const auto desfecho = geracao.gerar(pasta);
        ctx.qryBancos->fechar();
        return desfecho == GeracaoRemessa::Desfecho::Concluida ? OK : FALHOU;
    } catch (const std::exception &e) {
        TrataErro(ctx, TextoDoErro(e));
        return FALHOU;
    }
}

int executar(const QStringList &argumentos)
{
    bool sim = argumentos.contains(QStringLiteral("--sim"));
    InteracaoTerminal interacao(sim);
    RelogioSistema relogio;
    EntradaInicio entrada;
    entrada.nomePrograma = QCoreApplication::applicationName();
    return executar(argumentos, interacao, relogio, entrada);
}

} // namespace RemessaLinhaComando
