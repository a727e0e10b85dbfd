#include "app/LinhaComando.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/Log.h"
#include "app/Login.h"

#include <QCoreApplication>
#include <cstdio>

namespace LinhaComando {

namespace {

void erro(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

std::optional<Argumentos> lerSemUso(const QStringList &lista, const Formato &formato)
{
    Argumentos a;
    for (qsizetype i = 0; i < lista.size(); ++i) {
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
        else if (op == QLatin1String("--sim")) a.sim = true;
        else if (formato.opcoes.contains(op)) ok = valor(a.opcoes[op]);
        else if (op.startsWith(QLatin1String("--")) || a.posicionais.size() >= formato.posicionais) {
            erro(QStringLiteral("Argumento desconhecido: %1").arg(op));
            ok = false;
        } else
            a.posicionais << op;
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
    if (a.posicionais.size() < formato.posicionais) {
        erro(QStringLiteral("Falta o arquivo a processar."));
        return std::nullopt;
    }
    if (formato.validar) {
        const QString motivo = formato.validar(a);
        if (!motivo.isEmpty()) {
            erro(motivo);
            return std::nullopt;
        }
    }
    return a;
}

} // namespace

std::optional<Argumentos> ler(const QStringList &lista, const Formato &formato)
{
    auto a = lerSemUso(lista, formato);
    if (!a) erro(formato.uso);
    return a;
}

int InteracaoTerminal::mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int padrao)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return InteracaoConsole::mensagem(titulo, t, botoes, titulo == QLatin1String("ERRO") ? Icone::Erro : icone, padrao);
}

int executar(const QStringList &argumentos, const Formato &formato, Interacao &interacao, Relogio &relogio,
             const EntradaInicio &base, const Corpo &corpo)
{
    const auto args = ler(argumentos, formato);
    if (!args) return ARGUMENTOS;
    Contexto ctx(interacao, relogio);
    EntradaInicio entrada = base;
    entrada.argumento = args->dados;
    if (!IniciarAteLogin(ctx, entrada)) return FALHOU;
    try {
        if (!FazerLogin(ctx, args->usuario, args->senha) || ctx.NivelAcesso <= 0) return FALHOU;
        if (VerificarCedente(ctx) == ResultadoCedente::EncerrarProcesso) return FALHOU;
        return corpo(ctx, *args);
    } catch (const std::exception &e) {
        TrataErro(ctx, TextoDoErro(e));
        return FALHOU;
    }
}

int executar(const QStringList &argumentos, const Formato &formato, const Corpo &corpo)
{
    // The answer to questions is known only once the arguments are read; a bad list stops before
    // any question is asked.
    InteracaoTerminal interacao(argumentos.contains(QStringLiteral("--sim")));
    RelogioSistema relogio;
    EntradaInicio entrada;
    entrada.nomePrograma = QCoreApplication::applicationName();
    return executar(argumentos, formato, interacao, relogio, entrada, corpo);
}

} // namespace LinhaComando
