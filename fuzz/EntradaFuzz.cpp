// Fuzz target: any bytes as the JSON input of the cobranca command line, in both of its forms
// (one object; a line per title), read title by title and put through what the commands do with
// each (the printed fields, barcode and digitable line, and its records of the remittance). The
// only accepted answers are a result or the command line's own refusal (ErroEntrada,
// ErroCobranca) with a message; anything else (a crash, a sanitizer report, another exception,
// a hang) is a finding. The page drawing of the pdf command is left out: it needs a display and
// draws what these same fields hold.
#include "../tools/cobranca/Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
void exigirMensagem(const QString &mensagem)
{
    if (mensagem.trimmed().isEmpty()) {
        std::fputs("recusado sem mensagem\n", stderr);
        std::abort();
    }
}

void percorrer(const QString &caminho, bool jsonl)
{
    try {
        EntradaCobranca entrada(caminho, jsonl);
        TCobBoleto &cob = entrada.cob();
        TCobBanco &banco = cob.Banco();
        std::unique_ptr<TRemessaEmPartes> remessa;
        for (TCobTitulo *t = entrada.proximoTitulo(); t; t = entrada.proximoTitulo()) {
            try {
                const QString codigo = banco.MontarCodigoBarras(*t);
                banco.MontarLinhaDigitavel(codigo, *t);
                banco.MontarCampoNossoNumero(*t);
                banco.MontarCampoCodigoCedente(*t);
                banco.MontarCampoCarteira(*t);
            } catch (const ErroCobranca &e) {
                exigirMensagem(e.mensagem());
            }
            if (!remessa) remessa = std::make_unique<TRemessaEmPartes>(cob, entrada.numeroRemessa());
            try {
                remessa->adicionar(*t);
                remessa->retirar();
            } catch (const ErroCobranca &e) {
                exigirMensagem(e.mensagem());
            }
        }
        if (remessa) remessa->concluir();
    } catch (const ErroEntrada &e) {
        exigirMensagem(e.mensagem());
    } catch (const ErroCobranca &e) {
        exigirMensagem(e.mensagem());
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    // The command line reads a file: so does the target, one of its own per process.
    static const QString caminho =
        QDir::temp().filePath(QStringLiteral("quitanor-fuzz-entrada-%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    }
    percorrer(caminho, false);
    percorrer(caminho, true);
    return 0;
}
