// A return record of a type the reader does not know (a Pix record of another bank, a record of
// a newer layout version) never stops a file: every return fixture of every registered bank,
// with such records after each of its details, reads to the same titles as without them.
#include "../nucleo/Impressao.h"
#include "../nucleo/RetornoQualquerBanco.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A 400-column record of type `tipo`, text after it and the sequence at the end.
QByteArray registro(char tipo, int sequencia)
{
    QByteArray r(400, ' ');
    r[0] = tipo;
    const QByteArray texto = "REGISTRO DE UM TIPO QUE O LEITOR NAO CONHECE 0000000001068";
    r.replace(1, texto.size(), texto);
    r.replace(394, 6, QByteArray::number(sequencia).rightJustified(6, '0'));
    return r;
}

// After every line between header and trailer, records of types no reader of these fixtures
// takes for a title: '8', and '4' (Bradesco's Pix record) with no nosso número of the file.
QByteArray comDesconhecidos(const QByteArray &arquivo)
{
    QList<QByteArray> linhas = arquivo.split('\n');
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    QByteArray r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        r += linhas[i] + '\n';
        if (i == 0 || i == linhas.size() - 1) continue;
        r += registro('8', int(i)) + "\r\n";
        r += registro('4', int(i)) + "\r\n";
    }
    return r;
}

struct Titulo {
    QString nossoNumero, documento, codigo;
    TCobTipoOcorrencia tipo;
    Dinheiro recebido;
    QStringList motivos;
    bool operator==(const Titulo &) const = default;
};

std::vector<Titulo> ler(TCobTipoCobranca banco, const QByteArray &arquivo, QString &erro)
{
    TCobBoleto cob;
    cob.Banco().setTipoCobranca(banco);
    cob.Agora = DataHora::deData(2026, 3, 16);
    cob.LeCedenteRetorno = true;
    std::vector<Titulo> r;
    try {
        cob.LerRetorno(arquivo, QStringLiteral("retorno.ret"));
    } catch (const ErroCobranca &e) {
        erro = e.mensagem();
        return r;
    }
    for (const auto &t : cob.ListadeBoletos())
        r.push_back({t->NossoNumero(), t->NumeroDocumento, t->OcorrenciaOriginal.CodigoRetorno,
                     t->OcorrenciaOriginal.Tipo, t->ValorRecebido, t->MotivoRejeicaoComando});
    return r;
}

TEST(RetornoTiposDesconhecidos, CadaBancoLeOsMesmosTitulos)
{
    const QDir raiz(QStringLiteral(QUITANOR_FIXTURES));
    QDirIterator it(raiz.path(), {QStringLiteral("retorno*.ret")}, QDir::Files, QDirIterator::Subdirectories);
    QSet<int> bancosVistos;
    int arquivos = 0;
    while (it.hasNext()) {
        const QString caminho = it.next();
        SCOPED_TRACE(raiz.relativeFilePath(caminho).toStdString());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        const retorno_qualquer::BancoRegistrado *banco = retorno_qualquer::bancoDoHeader(original);
        ASSERT_NE(banco, nullptr);
        QString erroOriginal, erroMudado;
        const std::vector<Titulo> antes = ler(banco->tipo, original, erroOriginal);
        ASSERT_TRUE(erroOriginal.isEmpty()) << erroOriginal.toStdString();
        ASSERT_FALSE(antes.empty());
        const std::vector<Titulo> depois = ler(banco->tipo, comDesconhecidos(original), erroMudado);
        EXPECT_TRUE(erroMudado.isEmpty()) << erroMudado.toStdString();
        EXPECT_TRUE(antes == depois) << antes.size() << " títulos antes, " << depois.size() << " depois";
        bancosVistos.insert(banco->numero);
        ++arquivos;
    }
    // Every registered bank has a return fixture.
    EXPECT_EQ(bancosVistos.size(), qsizetype(retorno_qualquer::bancos().size()));
    EXPECT_GE(arquivos, 9);
}

} // namespace
