// quitanor-demo: creates a demo data folder (qel.ini, qel.sqlite or a PostgreSQL database with the host's tables,
// users, bank accounts, customers and open receivables) for trying the module and for tests.
#include "app/DemoDados.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

namespace {

// Usage text, sent to standard error after a bad argument and to standard output for --ajuda, -h
// or --help; the 0 to 500000 range it states is the one main enforces on --titulos.
const char *const USO =
    "Uso: quitanor-demo PASTA [--titulos N] [--semente S] [--multiloja] [--tabreq]\n"
    "                      [--postgresql CONEXAO]\n"
    "  Cria em PASTA uma pasta de dados de demonstração: qel.ini, qel.sqlite com as tabelas do QEL,\n"
    "  usuários (ADMIN, GERENTE, OPERADOR, INATIVO; senha 123456), uma conta por banco,\n"
    "  clientes e títulos em aberto.\n"
    "  --titulos N   quantidade de títulos em aberto (padrão 300; até 500000)\n"
    "  --semente S   semente dos dados (padrão 1): a mesma semente gera os mesmos dados\n"
    "  --multiloja   cria lojas (TabLoja e MultiLoja.ini) e liga usuários e pedidos a elas\n"
    "  --tabreq      cria TabReq (envio de boletos dos pedidos por e-mail), notas dos clientes\n"
    "                empresa e pedidos já enviados por e-mail\n"
    "  --postgresql CONEXAO\n"
    "                cria as tabelas no banco PostgreSQL da conexão (ex.: \"host=servidor dbname=qel\n"
    "                user=qel\"; a senha da conexão, de PGPASSWORD ou de ~/.pgpass), que não pode ter\n"
    "                tabelas do QEL, e grava a seção [BancoDados] no qel.ini da PASTA\n";

// Flushing after every write makes the progress line, which is rewritten in place with a carriage
// return, show up at once instead of waiting in stdio's buffer.
void escrever(FILE *saida, const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), saida);
    std::fflush(saida);
}

// A bad command line exits with 2, apart from the 1 used when creating the data fails; the reason
// is printed before the usage text.
int usoErrado(const QString &motivo)
{
    escrever(stderr, motivo + QStringLiteral("\n"));
    std::fputs(USO, stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    QString pasta;
    DemoDados::Opcoes opcoes;
    // Options and the folder may come in any order; the first argument not starting with "--"
    // becomes the folder, and a second one is refused.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--titulos") || a == QLatin1String("--semente")) {
            // An option that needs a value but ends the list, as a lone "--titulos", stops here
            // instead of reading past the arguments.
            if (i + 1 >= args.size())
                return usoErrado(QStringLiteral("Falta o valor de %1.").arg(a));
            bool ok = false;
            const QString valor = args.at(++i);
            if (a == QLatin1String("--titulos")) {
                const int n = valor.toInt(&ok);
                // toInt fails on non-numbers and on values beyond int, and the range check catches
                // the rest, so "abc", "-5" and "600000" all end here.
                if (!ok || n < 0 || n > 500000)
                    return usoErrado(QStringLiteral("Número de títulos inválido: %1 (use de 0 a 500000).").arg(valor));
                opcoes.titulos = n;
            } else {
                const quint64 s = valor.toULongLong(&ok);
                if (!ok)
                    return usoErrado(QStringLiteral("Semente inválida: %1 (use um número inteiro).").arg(valor));
                opcoes.semente = s;
            }
        } else if (a == QLatin1String("--postgresql")) {
            // A connection given only as spaces counts as missing; the value kept is the trimmed
            // one.
            if (i + 1 >= args.size() || args.at(i + 1).trimmed().isEmpty())
                return usoErrado(QStringLiteral("Falta a conexão do servidor PostgreSQL."));
            opcoes.postgresql = args.at(++i).trimmed();
        } else if (a == QLatin1String("--multiloja")) {
            opcoes.multiLoja = true;
        } else if (a == QLatin1String("--tabreq")) {
            opcoes.tabReq = true;
        } else if (a == QLatin1String("--ajuda") || a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::fputs(USO, stdout);
            return 0;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usoErrado(QStringLiteral("Opção desconhecida: %1").arg(a));
        } else if (pasta.isEmpty()) {
            pasta = a;
        } else {
            return usoErrado(QStringLiteral("Apenas uma pasta pode ser informada."));
        }
    }
    // A folder made only of spaces counts as not given.
    if (pasta.trimmed().isEmpty())
        return usoErrado(QStringLiteral("Informe a pasta a criar."));

    // Each call overwrites the same line through the carriage return; the newline is added only
    // when feitos equals total, so with 300 titles the last call shows "300 de 300" and the
    // summary starts on its own line.
    opcoes.progresso = [](int feitos, int total) {
        escrever(stdout, QStringLiteral("\rGravando títulos: %1 de %2").arg(feitos).arg(total));
        if (feitos == total)
            escrever(stdout, QStringLiteral("\n"));
    };
    QElapsedTimer relogio;
    relogio.start();
    try {
        const DemoDados::Resumo r = DemoDados::criar(pasta, opcoes);
        // The elapsed milliseconds become seconds with one decimal, 1500 ms giving "1.5"; the %7
        // part appears only when lojas is nonzero, for example ", 3 lojas".
        escrever(stdout, QStringLiteral("Pasta de dados criada em %1 (%2 s):\n"
                                        "  %3 contas bancárias, %4 clientes, %5 pedidos, %6 títulos em aberto%7.\n"
                                        "  Usuários ADMIN, GERENTE, OPERADOR e INATIVO, senha %8.\n")
                             .arg(QDir::toNativeSeparators(QDir(pasta).absolutePath()))
                             .arg(double(relogio.elapsed()) / 1000.0, 0, 'f', 1)
                             .arg(r.contas).arg(r.clientes).arg(r.pedidos).arg(r.titulos)
                             .arg(r.lojas ? QStringLiteral(", %1 lojas").arg(r.lojas) : QString())
                             .arg(QLatin1String(DemoDados::SENHA)));
        return 0;
    } catch (const ErroDemo &e) {
        escrever(stderr, e.mensagem() + QStringLiteral("\n"));
    } catch (const ErroBanco &e) {
        escrever(stderr, QStringLiteral("Erro no banco de dados: %1\n").arg(e.mensagem()));
    } catch (const ErroIni &e) {
        escrever(stderr, e.mensagem() + QStringLiteral("\n"));
    } catch (const std::exception &e) {
        escrever(stderr, QStringLiteral("Erro: %1\n").arg(QString::fromUtf8(e.what())));
    }
    return 1;
}
