/*
 * Loads, validates and stores the beneficiary data for its configuration screen, choosing the
 * source from the context: with MultiLoja the TabLoja row of LojaId, otherwise the [Geral] section
 * of IniQEL. carregar fills a DadosCedente from that source, plus every active TabBanco account
 * with its Pix key. salvar and sair take the screen's edited copy back, trim and check it through
 * ProblemasCedente, and only then call gravar. gravar writes the changed Pix keys first and then
 * the address fields to the same source they were read from.
 */
#include "config/ConfigCedente.h"
#include "app/Contexto.h"
#include "app/Funcoes.h"
#include "app/Log.h"
#include "app/TabelasPix.h"
#include "base/Textos.h"
#include "config/Perguntas.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

namespace {
// Section of qel.ini that holds the beneficiary when there is a single store.
const QString GERAL = QStringLiteral("Geral");
const QString NAO_LOCALIZADO = QStringLiteral("Não foram localizadas as informações do cedente em TabLoja.db");
}

ConfigCedente::ConfigCedente(Contexto &ctx)
    : m_ctx(ctx)
{
}

QString ConfigCedente::titulo() const
{
    // With several stores the title names the store whose TabLoja row is being edited.
    if (m_ctx.MultiLoja)
        return QStringLiteral("Configurar Cedente - Loja: ") + m_ctx.LojaNome;
    return QStringLiteral("Configurar Cedente");
}

namespace {
// The store's row and qel.ini [Geral] hold the beneficiary under the same names.
template <typename Leitor>
void preencher(DadosCedente &d, Leitor texto)
{
    // The CNPJ is reduced as it is read, so the screen shows the same form that ProblemasCedente
    // stores; the other fields are taken as the reader returns them.
    d.cnpj = Textos::inscricao(texto("CNPJ"));
    d.razaoSocial = texto("RazaoSocial");
    d.logradouro = texto("Logradouro");
    d.numero = texto("Numero");
    d.complemento = texto("Complemento");
    d.bairro = texto("Bairro");
    d.cidade = texto("Cidade");
    d.estado = texto("Estado");
    d.cep = texto("CEP");
}
}

// The active accounts with their Pix keys.
std::vector<ChavePixConta> ConfigCedente::carregarChavesPix()
{
    // One entry per active account (inativo false or null), ordered by bank name, each carrying
    // the key TabelasPix currently holds for it.
    std::vector<ChavePixConta> r;
    BancoHost &banco = *m_ctx.BancoDados;
    Consulta q(banco);
    q.adicionar(QStringLiteral("select Controle, Banco from tabbanco where ((inativo=false) or (inativo is null)) order by banco"));
    q.abrir();
    for (q.primeiro(); !q.fim(); q.proximo()) {
        const qint64 controle = q.campo(QStringLiteral("Controle")).paraInteiro();
        r.push_back({controle, q.campo(QStringLiteral("Banco")).paraTexto(), TabelasPix::chaveDaConta(banco, controle)});
    }
    return r;
}

std::optional<DadosCedente> ConfigCedente::carregar()
{
    DadosCedente d;
    d.chavesPix = carregarChavesPix();
    // The Pix keys are read before the branch, so they are present whichever source holds the
    // rest.
    if (m_ctx.MultiLoja) {
        Consulta q(*m_ctx.BancoDados);
        q.adicionar(QStringLiteral("select * from tabloja where controle=:pLoja"));
        q.setInteiro(QStringLiteral("pLoja"), m_ctx.LojaId);
        q.abrir();
        // Any count but exactly one (no row or duplicates) is treated as missing: the error is
        // shown and nullopt tells the screen to keep its fields.
        if (q.quantidade() != 1) {
            q.fechar();
            Mensagem(m_ctx, NAO_LOCALIZADO, QStringLiteral("ERRO"), Perguntas::OK, true);
            return std::nullopt;
        }
        preencher(d, [&q](const char *coluna) { return q.campo(QLatin1String(coluna)).paraTexto(); });
        q.fechar();
        return d;
    }
    const ArquivoIni &ini = *m_ctx.IniQEL;
    // Ini values are trimmed here; TabLoja values are not, and aparar trims them at save time.
    preencher(d, [&ini](const char *chave) { return ini.lerTexto(GERAL, QLatin1String(chave)).trimmed(); });
    return d;
}

bool ConfigCedente::sair(DadosCedente &dados, bool alterado)
{
    // Answering anything but Sim falls through to salvar, so leaving with changes either drops
    // them or stores them; without changes salvar returns true at once.
    if (alterado
        && Mensagem(m_ctx, QStringLiteral("Deseja descartar as alterações efetuadas?"), QString(),
                    Perguntas::SIM_NAO_PADRAO_NAO) == Resposta::Sim)
        return true;
    return salvar(dados, alterado);
}

bool ConfigCedente::salvar(DadosCedente &dados, bool alterado)
{
    if (!alterado)
        return true;
    // Trimming first turns a blank-only field into an empty one, so the "não informado" checks
    // catch it, and the caller gets the trimmed values back.
    dados.aparar();
    // ProblemasCedente also rewrites the CNPJ, the CEP and the Pix keys inside dados, so gravar
    // stores the normalized forms.
    const QStringList problemas = ProblemasCedente(dados, m_ctx.TemTabReq);
    if (!problemas.isEmpty()) {
        Mensagem(m_ctx, MensagemProblemasCedente(problemas));
        return false;
    }
    // Both outcomes return true, so the screen closes after the message; when gravar fails, the
    // cause is in the log it wrote.
    if (gravar(dados))
        Mensagem(m_ctx, QStringLiteral("Configurações do cedente gravadas com sucesso!"), QString(), Perguntas::OK, true);
    else
        Mensagem(m_ctx, QStringLiteral("ERRO! As configurações do cedente NÃO foram gravadas."), QString(), Perguntas::OK,
                 true);
    return true;
}

bool ConfigCedente::gravar(const DadosCedente &d)
{
    // Upper-cased only for storing: "sp" is written as "SP" while dados keeps what was typed.
    const QString estado = d.estado.toUpper();
    try {
        // Only keys that differ from the stored one are written, so an unchanged account costs one
        // read and no write; nothing here undoes these writes if the address write then fails.
        for (const ChavePixConta &c : d.chavesPix)
            if (c.chave != TabelasPix::chaveDaConta(*m_ctx.BancoDados, c.lkBanco))
                TabelasPix::gravarChaveDaConta(*m_ctx.BancoDados, c.lkBanco, c.chave);
        if (m_ctx.MultiLoja) {
            Consulta q(*m_ctx.BancoDados);
            q.adicionar(QStringLiteral("update tabloja"));
            q.adicionar(QStringLiteral("set CNPJ=:pCNPJ, RazaoSocial=:pRazaoSocial, Cep=:pCEP, Logradouro=:pLogradouro,"));
            q.adicionar(QStringLiteral("Numero=:pNumero, Complemento=:pComplemento, Bairro=:pBairro, Cidade=:pCidade, "
                                       "Estado=:pEstado"));
            q.adicionar(QStringLiteral("where controle=:pLoja"));
            q.setTexto(QStringLiteral("pCNPJ"), d.cnpj);
            q.setTexto(QStringLiteral("pRazaoSocial"), d.razaoSocial);
            q.setTexto(QStringLiteral("pCEP"), d.cep);
            q.setTexto(QStringLiteral("pLogradouro"), d.logradouro);
            q.setTexto(QStringLiteral("pNumero"), d.numero);
            q.setTexto(QStringLiteral("pComplemento"), d.complemento);
            q.setTexto(QStringLiteral("pBairro"), d.bairro);
            q.setTexto(QStringLiteral("pCidade"), d.cidade);
            q.setTexto(QStringLiteral("pEstado"), estado);
            q.setInteiro(QStringLiteral("pLoja"), m_ctx.LojaId);
            // Success means exactly one row changed; zero rows (the store's row gone) reports
            // failure without an exception.
            return q.executar() == 1;
        }
        ArquivoIni &ini = *m_ctx.IniQEL;
        ini.gravarTexto(GERAL, QStringLiteral("CNPJ"), d.cnpj);
        ini.gravarTexto(GERAL, QStringLiteral("RazaoSocial"), d.razaoSocial);
        ini.gravarTexto(GERAL, QStringLiteral("Logradouro"), d.logradouro);
        ini.gravarTexto(GERAL, QStringLiteral("Numero"), d.numero);
        ini.gravarTexto(GERAL, QStringLiteral("Complemento"), d.complemento);
        ini.gravarTexto(GERAL, QStringLiteral("Bairro"), d.bairro);
        ini.gravarTexto(GERAL, QStringLiteral("Cidade"), d.cidade);
        ini.gravarTexto(GERAL, QStringLiteral("Estado"), estado);
        ini.gravarTexto(GERAL, QStringLiteral("CEP"), d.cep);
        // A failed ini write arrives as ErroIni and is handled by the catch below.
        return true;
    } catch (const ErroBanco &e) {
        // Both kinds of failure are logged and turned into false, so salvar shows its generic
        // not-stored message.
        GravarLog(m_ctx, QStringLiteral("Ocorreu um erro ao salvar as configurações: ") + e.mensagem());
    } catch (const ErroIni &e) {
        GravarLog(m_ctx, QStringLiteral("Ocorreu um erro ao salvar as configurações: ") + e.mensagem());
    }
    return false;
}
