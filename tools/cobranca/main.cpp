// cobranca: the collection engine from the command line, for integration and acceptance checks.
//   cobranca boletos ENTRADA.json
//   cobranca remessa ENTRADA.json SAIDA.rem
//   cobranca retorno ENTRADA.json ARQUIVO.ret
//   cobranca pdf ENTRADA.json SAIDA.pdf
// Options of every command: --jsonl (input and output one object a line), --indentado (readable
// output instead of one line).
// Errors go to standard error as the system's Portuguese message; the exit status is then 1.
#include "Comandos.h"
#include "boleto/ErroCobranca.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {
void escreverErro(const QString &mensagem)
{
    std::fputs(mensagem.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

QString uso()
{
    QString texto = QStringLiteral("Uso:");
    for (const Comando &c : comandos())
        texto += QStringLiteral("\n  cobranca %1 %2").arg(QString::fromUtf8(c.nome), QString::fromUtf8(c.argumentos));
    texto += QStringLiteral("\nOpções:\n  --jsonl      entrada e saída com um objeto por linha (a primeira linha da "
                            "entrada traz banco e beneficiário; cada linha seguinte, um título)\n"
                            "  --indentado  saída JSON legível, em várias linhas");
    return texto;
}
}

int main(int argc, char **argv)
{
    const Comando *comando = nullptr;
    for (const Comando &c : comandos())
        if (argc > 1 && qstrcmp(argv[1], c.nome) == 0) comando = &c;
    std::unique_ptr<QCoreApplication> app;
    if (comando && comando->precisaInterfaceGrafica) {
        // Boleto pages need fonts, hence a GUI application; without a display it draws offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList argumentos = app->arguments().mid(1);
    if (argumentos.isEmpty()) {
        escreverErro(uso());
        return 1;
    }
    const QString nome = argumentos.takeFirst();
    for (const Comando &c : comandos()) {
        if (nome != QLatin1String(c.nome)) continue;
        try {
            return c.executar(argumentos);
        } catch (const ErroCobranca &e) {
            escreverErro(e.mensagem());
        } catch (const ErroEntrada &e) {
            escreverErro(e.mensagem());
        } catch (const std::exception &e) {
            escreverErro(QString::fromUtf8(e.what()));
        }
        return 1;
    }
    escreverErro(QStringLiteral("Comando desconhecido: %1\n%2").arg(nome, uso()));
    return 1;
}
