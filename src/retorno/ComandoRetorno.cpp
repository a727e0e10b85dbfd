#include "retorno/ComandoRetorno.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/Log.h"
#include "app/Login.h"
#include "app/Principal.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "retorno/ProcessamentoRetorno.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

const char *const USO =
    "Uso: quitanor retorno --dados PASTA --usuario NOME --senha SENHA [--conta CONTROLE] [--sim] ARQUIVO\n";

void escrever(FILE *saida, const QString &texto)
{
    std::fputs(texto.toLocal8Bit().constData(), saida);
    std::fflush(saida);
}

struct Argumentos {
    QString dados, usuario, senha, conta, arquivo;
    bool sim = false;
};

// False (after the usage text) when the arguments are not complete.
bool lerArgumentos(const QStringList &lista, Argumentos &a)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString &arg = lista[i];
        auto valor = [&](QString &destino) {
            if (i + 1 >= lista.size())
                return false;
            destino = lista[++i];
            return true;
        };
        bool ok = true;
        if (arg == QLatin1String("--dados"))
            ok = valor(a.dados);
        else if (arg == QLatin1String("--usuario"))
            ok = valor(a.usuario);
        else if (arg == QLatin1String("--senha"))
            ok = valor(a.senha);
        else if (arg == QLatin1String("--conta"))
            ok = valor(a.conta);
        else if (arg == QLatin1String("--sim"))
            a.sim = true;
        else if (arg.startsWith(QLatin1String("--")) || !a.arquivo.isEmpty())
            ok = false;
        else
            a.arquivo = arg;
        if (!ok) {
            escrever(stderr, QStringLiteral("Argumento inválido: ") + arg + u'\n' + QString::fromUtf8(USO));
            return false;
        }
    }
    if (a.dados.isEmpty() || a.usuario.isEmpty() || a.senha.isEmpty() || a.arquivo.isEmpty()) {
        escrever(stderr, QString::fromUtf8(USO));
        return false;
    }
    return true;
}

} // namespace

int ExecutarComandoRetorno(const QStringList &argumentos)
{
    Argumentos a;
    if (!lerArgumentos(argumentos, a))
        return 2;

    InteracaoConsole interacao(a.sim);
    RelogioSistema relogio;
    Contexto ctx(interacao, relogio);

    EntradaInicio entrada;
    entrada.argumento = a.dados;
    entrada.nomePrograma = QCoreApplication::applicationName();
    if (!IniciarAteLogin(ctx, entrada))
        return 1;
    if (!FazerLogin(ctx, a.usuario, a.senha))
        return 1;

    bool executou = false;
    int codigo = 1;
    ctx.telas.configuracoes.abrir = [](Contexto &, QWidget *) {};
    ctx.telas.selecionarBanco = [&a](Contexto &c, QWidget *) {
        Consulta &q = *c.qryBancos;
        const QString escolhida = a.conta.isEmpty() ? c.BancoPadrao : a.conta;
        if (escolhida.isEmpty() || !q.localizar(QStringLiteral("Controle"), escolhida.trimmed().toLongLong())) {
            Mensagem(c, a.conta.isEmpty()
                            ? QStringLiteral("Há mais de uma conta bancária ativa: informe a conta com --conta.")
                            : QStringLiteral("A conta bancária ") + a.conta + QStringLiteral(" não está ativa."),
                     QStringLiteral("ERRO"));
            return false;
        }
        c.BancoSelecionado = q.campo(QStringLiteral("Controle")).paraTexto();
        return true;
    };
    ctx.telas.retorno.Titulo = QStringLiteral("Processar arquivo retorno");
    ctx.telas.retorno.abrir = [&](Contexto &c, QWidget *) {
        if (!a.conta.isEmpty() && c.BancoSelecionado.trimmed() != a.conta.trimmed()) {
            Mensagem(c, QStringLiteral("A conta bancária ") + a.conta + QStringLiteral(" não está ativa."),
                     QStringLiteral("ERRO"));
            return;
        }
        executou = true;
        AcompanhamentoRetorno acomp;
        acomp.progresso = [](int posicao) {
            if (posicao % 100 == 0)
                escrever(stdout, QStringLiteral("Processados: %1\n").arg(posicao));
        };
        acomp.mostrarErros = [](const QString &titulo, const QStringList &linhas) {
            escrever(stderr, titulo + u'\n' + linhas.join(u'\n') + u'\n');
        };
        ProcessamentoRetorno processamento(c, std::move(acomp));
        QString caminho = a.arquivo;
        try {
            codigo = processamento.Executar(caminho) == ProcessamentoRetorno::Resultado::Concluido ? 0 : 1;
        } catch (const std::exception &e) {
            TrataErro(c, TextoDoErro(e));
            codigo = 1;
        }
    };

    Principal principal(ctx, nullptr, {});
    principal.processarRetorno();
    return executou ? codigo : 1;
}
