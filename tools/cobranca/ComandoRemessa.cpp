// cobranca remessa ENTRADA.json SAIDA.rem: the CNAB 400 remittance of the titles.
#include "Comandos.h"
#include "boleto/CobBanco.h"

#include <QSaveFile>

namespace {
int comandoRemessa(const QStringList &argumentos)
{
    exigirArgumentos(argumentos, 2, "remessa");
    const EntradaCobranca entrada = lerEntrada(argumentos[0]);
    exigirTitulos(entrada, argumentos[0]);
    // The whole file is built in memory first, so a title that fails writes nothing.
    const QByteArray conteudo = entrada.cob->MontarRemessa(entrada.numeroRemessa);
    QSaveFile arquivo(argumentos[1]);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw ErroEntrada(QStringLiteral("Não foi possível gravar o arquivo remessa:\n%1\n%2")
                              .arg(argumentos[1], arquivo.errorString()));
    return 0;
}

const RegistroComando registro{"remessa", "ENTRADA.json SAIDA.rem", &comandoRemessa, false};
}
