// cobranca boletos ENTRADA.json: the printed fields, barcode and digitable line of each title.
#include "Comandos.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"

#include <QJsonObject>

namespace {
int comandoBoletos(const QStringList &argumentos)
{
    exigirArgumentos(argumentos, 1, "boletos");
    const EntradaCobranca entrada = lerEntrada(argumentos[0]);
    exigirTitulos(entrada, argumentos[0]);
    TCobBanco &banco = entrada.cob->Banco();
    QJsonArray saida;
    int indice = 0;
    for (const auto &t : entrada.cob->ListadeBoletos()) {
        const int i = indice++;
        try {
            const QString codigoBarras = banco.MontarCodigoBarras(*t);
            QJsonObject o;
            o.insert(QLatin1String("NossoNumero"), t->NossoNumero());
            o.insert(QLatin1String("CampoNossoNumero"), banco.MontarCampoNossoNumero(*t));
            o.insert(QLatin1String("CampoCodigoCedente"), banco.MontarCampoCodigoCedente(*t));
            o.insert(QLatin1String("CampoCarteira"), banco.MontarCampoCarteira(*t));
            o.insert(QLatin1String("CodigoBarras"), codigoBarras);
            o.insert(QLatin1String("LinhaDigitavel"), banco.MontarLinhaDigitavel(codigoBarras, *t));
            saida.append(o);
        } catch (const ErroCobranca &e) {
            throw ErroEntrada(e.mensagem() + QStringLiteral("\n(em Titulos[%1])").arg(i));
        }
    }
    escreverJson(saida);
    return 0;
}

const RegistroComando registro{"boletos", "ENTRADA.json", &comandoBoletos, false};
}
