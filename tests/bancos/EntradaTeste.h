#pragma once
// Fills a collection from the engine command line's JSON input (property names of the
// collection classes, dates "dd/MM/yyyy", money as numbers, enumerations by name), for the
// bank tests that read published vectors and fixtures. Only what the bank tests use is read;
// an unknown key fails the test instead of being ignored.
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "ArquivoTeste.h"
#include "ConferenciaBoleto.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace entrada_teste {

inline QJsonDocument lerJson(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "não abriu " << caminho.toStdString();
        return {};
    }
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError) ADD_FAILURE() << caminho.toStdString() << ": " << erro.errorString().toStdString();
    return doc;
}

inline DataHora data(const QJsonValue &v)
{
    const auto d = DataHora::deTexto(v.toString());
    if (!d) ADD_FAILURE() << "data inválida: " << v.toString().toStdString();
    return d.value_or(DataHora());
}

inline Dinheiro dinheiro(const QJsonValue &v)
{
    return Dinheiro::deDouble(v.toDouble());
}

template <class E> E enumeracao(const QJsonValue &v)
{
    const auto e = enumDeNome<E>(v.toString());
    if (!e) ADD_FAILURE() << "valor desconhecido: " << v.toString().toStdString();
    return e.value_or(E{});
}

inline QStringList linhas(const QJsonValue &v)
{
    QStringList l;
    for (const QJsonValue &x : v.toArray()) l.append(x.toString());
    return l;
}

inline void preencherSacado(TCobSacado &s, const QJsonObject &o)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString k = it.key();
        const QString t = it.value().toString();
        if (k == u"Pessoa") s.Pessoa = enumeracao<TCobPessoa>(it.value());
        else if (k == u"NomeSacado") s.NomeSacado = t;
        else if (k == u"CNPJCPF") s.CNPJCPF = t;
        else if (k == u"Logradouro") s.Logradouro = t;
        else if (k == u"Numero") s.Numero = t;
        else if (k == u"Complemento") s.Complemento = t;
        else if (k == u"Bairro") s.Bairro = t;
        else if (k == u"Cidade") s.Cidade = t;
        else if (k == u"UF") s.UF = t;
        else if (k == u"CEP") s.CEP = t;
        else if (k == u"Email") s.Email = t;
        else ADD_FAILURE() << "chave de Sacado não tratada: " << k.toStdString();
    }
}

inline void preencherCedente(TCobCedente &c, const QJsonObject &o)
{
    // The kind of inscription before the number, as the setters require.
    if (o.contains(u"TipoInscricao")) c.TipoInscricao = enumeracao<TCobPessoa>(o.value(u"TipoInscricao"));
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString k = it.key();
        const QString t = it.value().toString();
        if (k == u"TipoInscricao") continue;
        if (k == u"CNPJCPF") c.setCNPJCPF(t);
        else if (k == u"Nome") c.Nome = t;
        else if (k == u"CodigoCedente") c.CodigoCedente = t;
        else if (k == u"Convenio") c.Convenio = t;
        else if (k == u"Agencia") c.setAgencia(t);
        else if (k == u"AgenciaDigito") c.AgenciaDigito = t;
        else if (k == u"Conta") c.setConta(t);
        else if (k == u"ContaDigito") c.ContaDigito = t;
        else if (k == u"Modalidade") c.Modalidade = t;
        else if (k == u"ResponEmissao") c.ResponEmissao = enumeracao<TCobResponEmissao>(it.value());
        else if (k == u"CodigoTransmissao") c.CodigoTransmissao = t;
        else ADD_FAILURE() << "chave de Cedente não tratada: " << k.toStdString();
    }
}

inline void preencherTitulo(TCobTitulo &t, const QJsonObject &o)
{
    // Portfolio before nosso número; due date before the protest date.
    if (o.contains(u"Carteira")) t.setCarteira(o.value(u"Carteira").toString());
    if (o.contains(u"Vencimento")) t.setVencimento(data(o.value(u"Vencimento")));
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString k = it.key();
        const QJsonValue v = it.value();
        if (k == u"Carteira" || k == u"Vencimento") continue;
        if (k == u"NossoNumero") t.setNossoNumero(v.toString());
        else if (k == u"NumeroDocumento") t.NumeroDocumento = v.toString();
        else if (k == u"SeuNumero") t.SeuNumero = v.toString();
        else if (k == u"DataDocumento") t.DataDocumento = data(v);
        else if (k == u"ValorDocumento") t.setValorDocumento(dinheiro(v));
        else if (k == u"ValorMoraJuros") t.ValorMoraJuros = dinheiro(v);
        else if (k == u"ValorDesconto") t.ValorDesconto = dinheiro(v);
        else if (k == u"ValorDescontoAntDia") t.ValorDescontoAntDia = dinheiro(v);
        else if (k == u"ValorAbatimento") t.ValorAbatimento = dinheiro(v);
        else if (k == u"ValorIOF") t.ValorIOF = dinheiro(v);
        else if (k == u"DataDesconto") t.DataDesconto = data(v);
        else if (k == u"DataProtesto") t.setDataProtesto(data(v));
        else if (k == u"DataBaixa") t.DataBaixa = data(v);
        else if (k == u"DataAbatimento") t.DataAbatimento = data(v);
        else if (k == u"DataMulta") t.DataMulta = data(v);
        else if (k == u"DataMoraJuros") t.DataMoraJuros = data(v);
        else if (k == u"CarteiraEnvio") t.CarteiraEnvio = enumeracao<TCobCarteiraEnvio>(v);
        else if (k == u"Aceite") t.Aceite = enumeracao<TCobAceiteTitulo>(v);
        else if (k == u"TipoDesconto") t.TipoDesconto = enumeracao<TCobTipoDesconto>(v);
        else if (k == u"PercentualMulta") t.PercentualMulta = v.toDouble();
        else if (k == u"MultaValorFixo") t.MultaValorFixo = v.toBool();
        else if (k == u"EspecieDoc") t.EspecieDoc = v.toString();
        else if (k == u"Parcela") t.setParcela(v.toInt());
        else if (k == u"DiasDeProtesto") t.setDiasDeProtesto(v.toInt());
        else if (k == u"Instrucao1") t.Instrucao1 = v.toString();
        else if (k == u"Instrucao2") t.Instrucao2 = v.toString();
        else if (k == u"Mensagem") t.Mensagem = linhas(v);
        else if (k == u"OcorrenciaOriginal")
            t.OcorrenciaOriginal.Tipo = enumeracao<TCobTipoOcorrencia>(v.toObject().value(u"Tipo"));
        else if (k == u"Sacado") preencherSacado(t.Sacado, v.toObject());
        else ADD_FAILURE() << "chave de título não tratada: " << k.toStdString();
    }
}

// Bank first, then beneficiary, then titles; Agora fixes the run's date.
inline void preencher(TCobBoleto &cob, const QJsonObject &entrada)
{
    cob.Banco().setTipoCobranca(TCobBoleto::GetTipoCobranca(entrada.value(u"Banco").toInt()));
    if (entrada.contains(u"Agora")) cob.Agora = data(entrada.value(u"Agora"));
    preencherCedente(cob.Cedente(), entrada.value(u"Cedente").toObject());
    for (const QJsonValue &t : entrada.value(u"Titulos").toArray())
        preencherTitulo(cob.CriarTituloNaLista(), t.toObject());
}

// Every published boleto of a vector file (at least `minimo` cases) through the engine: the
// barcode and digitable line the bank printed, and a barcode valid in itself. `mais` checks
// what a bank adds, with each title and its barcode.
inline void conferirVetores(const QString &arquivo, qsizetype minimo,
                            const std::function<void(TCobBoleto &, TCobTitulo &, const QString &)> &mais = {})
{
    const QJsonArray casos = lerJson(QStringLiteral(QUITANOR_VETORES "/") + arquivo).object().value(u"casos").toArray();
    ASSERT_GE(casos.size(), minimo) << arquivo.toStdString();
    for (qsizetype n = 0; n < casos.size(); ++n) {
        const QJsonObject caso = casos[n].toObject();
        TCobBoleto cob;
        preencher(cob, caso.value(u"entrada").toObject());
        const QJsonArray esperado = caso.value(u"esperado").toArray();
        ASSERT_EQ(esperado.size(), cob.ListadeBoletos().Count()) << arquivo.toStdString() << " caso " << n;
        for (int i = 0; i < cob.ListadeBoletos().Count(); ++i) {
            TCobTitulo &t = cob.ListadeBoletos()[i];
            const QJsonObject e = esperado.at(i).toObject();
            const QString codigo = cob.Banco().MontarCodigoBarras(t);
            EXPECT_EQ(e.value(u"CodigoBarras").toString(), codigo) << arquivo.toStdString() << " caso " << n << " título " << i;
            EXPECT_EQ(e.value(u"LinhaDigitavel").toString(), cob.Banco().MontarLinhaDigitavel(codigo, t))
                << arquivo.toStdString() << " caso " << n << " título " << i;
            EXPECT_TRUE(conferencia::codigoValido(codigo)) << arquivo.toStdString() << " caso " << n;
            if (mais) mais(cob, t, codigo);
        }
    }
}

// The remittance of a fixture folder's remessa.json against its remessa_esperada.rem (or the
// file `esperado` of the folder), written by hand; `preparar` changes the collection first (the
// run's clock, what the JSON does not carry). The collection stays with the caller, to check
// what the run left on its titles.
inline void conferirRemessaDaPasta(const QString &pasta, TCobBoleto &cob,
                                   const std::function<void(TCobBoleto &)> &preparar = {},
                                   const QString &esperado = QStringLiteral("remessa_esperada.rem"))
{
    const QJsonObject entrada = lerJson(pasta + QStringLiteral("remessa.json")).object();
    preencher(cob, entrada);
    if (preparar) preparar(cob);
    const QByteArray gerado = cob.MontarRemessa(entrada.value(u"NumeroRemessa").toInt());
    conferirComEscritoAMao(gerado, lerArquivo(pasta + esperado));
}

} // namespace entrada_teste
