#pragma once
// Small helpers the bank tests share: reading a fixture and cutting a record by the columns the
// banks' manuals print (1-based, first and last inclusive).
#include "base/Texto1252.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

inline QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// The lines of a fixture without their line ends, trailing empty lines dropped.
inline QList<QByteArray> linhasDoArquivo(const QString &caminho)
{
    QList<QByteArray> l = lerArquivo(caminho).split('\n');
    for (QByteArray &x : l)
        if (x.endsWith('\r')) x.chop(1);
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// A return file made of lines, each ended by CR LF.
inline QByteArray juntar(const QList<QByteArray> &linhas)
{
    QByteArray b;
    for (const QByteArray &l : linhas) b += l + "\r\n";
    return b;
}

// Writes `valor` over a line from column `primeira` (1-based), as a test damages or changes a field.
inline void trocar(QByteArray &linha, int primeira, const QByteArray &valor)
{
    linha.replace(primeira - 1, valor.size(), valor);
}

inline QString posicoes(const QString &registro, int primeira, int ultima)
{
    return registro.mid(primeira - 1, ultima - primeira + 1);
}

// A file the program wrote against the one written by hand: line by line first, so a failure
// names the line and shows both texts, then byte for byte (line ends included).
inline void conferirComEscritoAMao(const QByteArray &gerado, const QByteArray &esperado)
{
    const QList<QByteArray> g = gerado.split('\n');
    const QList<QByteArray> e = esperado.split('\n');
    ASSERT_EQ(e.size(), g.size());
    for (qsizetype i = 0; i < e.size(); ++i)
        EXPECT_EQ(Texto1252::decodificar(e[i]).toStdString(), Texto1252::decodificar(g[i]).toStdString())
            << "linha " << i + 1;
    EXPECT_TRUE(gerado == esperado);
}

// Runs `acao`, which must fail with the engine's error, its message holding `trecho`.
template <class Nome, class Acao>
void esperarErro(const Nome &caso, Acao &&acao, const char *trecho)
{
    try {
        acao();
        ADD_FAILURE() << caso << ": aceito sem erro";
    } catch (const ErroCobranca &e) {
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(trecho))) << caso << ": " << e.mensagem().toStdString();
    }
}

// The sample title most bank tests start from: 150.00 due 10/04/2026, issued 15/03/2026, paid by
// Comercial Alfa Ltda (a company); the bank's portfolio and numbers are given, and a test changes
// what its bank needs otherwise.
inline TCobTitulo &tituloDeExemplo(TCobBoleto &cob, const QString &carteira, const QString &nossoNumero,
                                   const QString &seuNumero, const QString &numeroDocumento)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    t.setCarteira(carteira);
    t.setNossoNumero(nossoNumero);
    t.SeuNumero = seuNumero;
    t.NumeroDocumento = numeroDocumento;
    t.setVencimento(DataHora::deData(2026, 4, 10));
    t.DataDocumento = DataHora::deData(2026, 3, 15);
    t.setValorDocumento(Dinheiro::deReais(150));
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.NomeSacado = QStringLiteral("Comercial Alfa Ltda");
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QStringLiteral("100");
    t.Sacado.CEP = QStringLiteral("01310100");
    return t;
}

// A title a return's Pix record gave the URL of the bank's QR: the URL and txid kept, and the
// copia e cola a valid dynamic QR of that URL, with the beneficiary's name and city.
inline void conferirPixDaUrl(const TCobTitulo &t, const QString &url, const QString &txid, const QString &nome,
                             const QString &cidade)
{
    EXPECT_EQ(url, t.PixUrl);
    EXPECT_EQ(txid, t.PixTxId);
    EXPECT_TRUE(t.PixErro.isEmpty()) << t.PixErro.toStdString();
    const BrCode::LeituraBrCode qr = BrCode::ler(t.PixCopiaECola);
    EXPECT_TRUE(qr.valido() && qr.dinamico) << qr.erro.toStdString();
    EXPECT_EQ(url, qr.url);
    EXPECT_EQ(nome, qr.nome);
    EXPECT_EQ(cidade, qr.cidade);
}
