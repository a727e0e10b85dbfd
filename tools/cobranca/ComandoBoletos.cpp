// cobranca boletos ENTRADA.json: the printed fields, barcode and digitable line of each title.
#include "Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"

namespace {
int comandoBoletos(const QStringList &parametros)
{
    QStringList argumentos = parametros;
    const OpcoesJson opcoes = lerOpcoes(argumentos);
    exigirArgumentos(argumentos, 1, "boletos");
    EntradaCobranca entrada(argumentos[0], opcoes.jsonl);
    TCobBanco &banco = entrada.cob().Banco();
    // One object a line goes out as it is made, for programs that read as a stream; the whole
    // array goes out only once every title has passed, so a bad title writes nothing.
    SaidaJson saida(opcoes, !opcoes.jsonl);
    // The barcodes are made on a second thread while the next titles are read.
    paraCadaTitulo(entrada, [&](TCobTitulo &t, int indice) {
        try {
            const QString codigoBarras = banco.MontarCodigoBarras(t);
            const QString campoNossoNumero = banco.MontarCampoNossoNumero(t);
            const QString campoCodigoCedente = banco.MontarCampoCodigoCedente(t);
            const QString campoCarteira = banco.MontarCampoCarteira(t);
            const QString linhaDigitavel = banco.MontarLinhaDigitavel(codigoBarras, t);
            SaidaJson::Objeto o = saida.objeto();
            o.texto("CampoCarteira", campoCarteira);
            o.texto("CampoCodigoCedente", campoCodigoCedente);
            o.texto("CampoNossoNumero", campoNossoNumero);
            o.texto("CodigoBarras", codigoBarras);
            o.texto("LinhaDigitavel", linhaDigitavel);
            o.texto("NossoNumero", t.NossoNumero());
        } catch (const ErroCobranca &e) {
            throw ErroEntrada(e.mensagem() + QStringLiteral("\n(em Titulos[%1])").arg(indice));
        }
    });
    saida.concluir();
    return 0;
}

const RegistroComando registro{"boletos", "ENTRADA.json", &comandoBoletos, false};
}
