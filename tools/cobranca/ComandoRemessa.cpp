// cobranca remessa ENTRADA.json SAIDA.rem: the CNAB 400 remittance of the titles.
#include "Comandos.h"
#include "boleto/CobBanco.h"

#include <QSaveFile>

namespace {
int comandoRemessa(const QStringList &parametros)
{
    QStringList argumentos = parametros;
    const OpcoesJson opcoes = lerOpcoes(argumentos);
    exigirArgumentos(argumentos, 2, "remessa");
    EntradaCobranca entrada(argumentos[0], opcoes.jsonl);
    TCobBoleto &cob = entrada.cob();
    // Each title is written as soon as its records are built and then let go, so a remittance of
    // any size takes the memory of one title. The file appears only when every title has
    // passed: a title that fails writes nothing.
    QSaveFile arquivo(argumentos[1]);
    const auto gravar = [&](const QByteArray &bytes) {
        if (arquivo.write(bytes) != bytes.size())
            throw ErroEntrada(QStringLiteral("Não foi possível gravar o arquivo remessa:\n%1\n%2")
                                  .arg(argumentos[1], arquivo.errorString()));
    };
    TCobTitulo *titulo = entrada.primeiroTitulo();
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroEntrada(QStringLiteral("Não foi possível gravar o arquivo remessa:\n%1\n%2")
                              .arg(argumentos[1], arquivo.errorString()));
    TRemessaEmPartes remessa(cob, entrada.numeroRemessa());
    QByteArray bloco;
    for (; titulo; titulo = entrada.proximoTitulo()) {
        remessa.adicionar(*titulo);
        bloco += remessa.retirar();
        if (bloco.size() >= (1 << 20)) gravar(std::exchange(bloco, QByteArray()));
    }
    remessa.concluir();
    bloco += remessa.retirar();
    gravar(bloco);
    if (!arquivo.commit())
        throw ErroEntrada(QStringLiteral("Não foi possível gravar o arquivo remessa:\n%1\n%2")
                              .arg(argumentos[1], arquivo.errorString()));
    return 0;
}

const RegistroComando registro{"remessa", "ENTRADA.json SAIDA.rem", &comandoRemessa, false};
}
