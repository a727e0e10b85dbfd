#include "app/LinhaComando.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/Log.h"
#include "app/Login.h"
#include "plataforma/Sistema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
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

void escrever(FILE *saida, const QString &texto)
{
    std::fputs(quebrasParaQt(texto).toLocal8Bit().constData(), saida);
    std::fflush(saida);
}

int InteracaoTerminal::mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int padrao)
{
    return InteracaoConsole::mensagem(titulo, quebrasParaQt(texto), botoes,
                                      titulo == QLatin1String("ERRO") ? Icone::Erro : icone, padrao);
}

std::unique_ptr<InstanciaUnica> travaExecucao(const QString &nomePrograma, const QString &pasta, const QString &tipo,
                                              const QString &dados)
{
    // The folder as the file system names it, so that "dados", "./dados/" and a link to it are one.
    const QFileInfo info(dados.trimmed());
    QString caminho = info.canonicalFilePath();
    if (caminho.isEmpty())
        caminho = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray resumo = QCryptographicHash::hash(caminho.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return std::make_unique<InstanciaUnica>(nomePrograma + u'-' + tipo + u'-' + QString::fromLatin1(resumo), pasta);
}

int executar(const QStringList &argumentos, const Formato &formato, Interacao &interacao, Relogio &relogio,
             const EntradaInicio &base, const Corpo &corpo)
{
    const auto args = ler(argumentos, formato);
    if (!args) return ARGUMENTOS;
    Contexto ctx(interacao, relogio);
    const auto trava = travaExecucao(base.nomePrograma, base.pastaTrava, formato.tipo, args->dados);
    if (trava->outraEmExecucao()) {
        Mensagem(ctx, QStringLiteral("Outra execução de \"quitanor %1\" já está em andamento na pasta de dados %2.\n"
                                     "Esta foi encerrada sem alterar nada; tente de novo quando a outra terminar.")
                          .arg(formato.tipo, QDir::toNativeSeparators(args->dados.trimmed())),
                 QStringLiteral("ERRO"));
        return FALHOU;
    }
    EntradaInicio entrada = base;
    entrada.argumento = args->dados;
    entrada.instanciaUnica = false;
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
