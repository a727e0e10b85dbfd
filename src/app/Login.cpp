/*
 * Checks a typed name and password against the host's TabUser and, on a match, fills the logged-in
 * user's part of the context; LoginTela puts the login screen's rules on top of it. FazerLogin
 * first clears the user. It then reads every user row, taking the shop name from TabLoja when
 * MultiLoja is set, and compares the rows in code. It refuses inactive users and users without
 * contas-a-receber access before filling the context, saving the name for next time and showing a
 * greeting. confirmar turns the result into retry or cancel, counting refusals in
 * ctx.TentativaLogin and cancelling at once after a database failure.
 */
#include "app/Login.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include <optional>

namespace {
// confirmar cancels once ctx.TentativaLogin exceeds this value.
constexpr int TENTATIVAS = 5;

const QString TITULO = QStringLiteral("Login");

void limparUsuario(Contexto &ctx)
{
    ctx.UsuarioNome.clear();
    ctx.NivelAcesso = 0;
    ctx.UsuarioId = 0;
}
}

bool FazerLogin(Contexto &ctx, const QString &usuario, const QString &senha)
{
    // A failed attempt leaves no name, level or id from an earlier login in the context.
    limparUsuario(ctx);
    GravarLog(ctx, QStringLiteral("Usuário \"") + usuario + QStringLiteral("\" está solicitando acesso ao sistema."));

    struct Candidato {
        qint64 controle;
        QString nome;
        qint64 nivel;
        bool inativo;
        bool contasReceber;
        bool quitar;
        qint64 loja;
        QString nomeLoja;
    };
    std::optional<Candidato> achado;
    try {
        if (!ctx.BancoDados)
            throw ErroBanco(QStringLiteral("O banco de dados não está aberto."));
        // The typed texts never enter the SQL: the few users are read and compared here, with
        // Unicode case folding (the database's upper() knows only ASCII letters).
        Consulta q(*ctx.BancoDados);
        // The shop is joined only with MultiLoja. The Loja column is read below only in that case,
        // since the single-shop query has no such column.
        if (ctx.MultiLoja)
            q.adicionar(QStringLiteral("select u.Controle, u.Nome, u.Senha, u.Nivel, u.Inativo, u.mncontasr, "
                                       "u.crQuitar, u.LkLoja, l.Nome as Loja"))
                .adicionar(QStringLiteral("from TabUser u left join TabLoja l on l.Controle = u.LkLoja"));
        else
            q.adicionar(QStringLiteral("select Controle, Nome, Senha, Nivel, Inativo, mncontasr, crQuitar, LkLoja"))
                .adicionar(QStringLiteral("from TabUser"));
        // Ordered by Controle. When several rows match the typed pair, the one with the lowest
        // Controle is taken, because the loop stops at the first match.
        q.adicionar(QStringLiteral("order by 1"));
        q.abrir();
        for (q.primeiro(); !q.fim(); q.proximo()) {
            // Both comparisons fold case, so typing "joão" matches a stored "JOÃO".
            if (q.campo(QStringLiteral("Nome")).paraTexto().compare(usuario, Qt::CaseInsensitive) != 0
                || q.campo(QStringLiteral("Senha")).paraTexto().compare(senha, Qt::CaseInsensitive) != 0)
                continue;
            achado = Candidato{q.campo(QStringLiteral("Controle")).paraInteiro(),
                               q.campo(QStringLiteral("Nome")).paraTexto(),
                               q.campo(QStringLiteral("Nivel")).paraInteiro(),
                               q.campo(QStringLiteral("Inativo")).paraLogico(),
                               q.campo(QStringLiteral("mncontasr")).paraLogico(),
                               q.campo(QStringLiteral("crQuitar")).paraLogico(),
                               q.campo(QStringLiteral("LkLoja")).paraInteiro(),
                               ctx.MultiLoja ? q.campo(QStringLiteral("Loja")).paraTexto() : QString()};
            break;
        }
        q.fechar();
    } catch (const std::exception &e) {
        GravarLog(ctx, QStringLiteral("Ocorreu um erro do tipo ") + ClasseDoErro(e)
                           + QStringLiteral(" na procedure FazerLogin: ") + TextoDoErro(e));
        Mensagem(ctx, QStringLiteral("Erro ao consultar a tabela de usuários, mensagem de erro: ") + TextoDoErro(e));
        ctx.LoginFalhaBanco = true;
        return false;
    }

    // Refusals are checked in this order: not found, inactive, no access. Each one logs a short
    // line and shows a longer box.
    if (!achado) {
        GravarLog(ctx, QStringLiteral("Usuário ou senha incorretos."));
        Mensagem(ctx, QStringLiteral("Usuário ou senha incorretos."), TITULO);
        return false;
    }
    if (achado->inativo) {
        GravarLog(ctx, QStringLiteral("Usuário está inativo."));
        Mensagem(ctx, QStringLiteral("Este usuário está inativo, portanto não pode acessar este módulo."), TITULO);
        return false;
    }
    if (!achado->contasReceber) {
        GravarLog(ctx, QStringLiteral("Usuário sem acesso ao contas a receber."));
        Mensagem(ctx, QStringLiteral("Este usuário não tem permissão para acessar este módulo."), TITULO);
        return false;
    }

    ctx.UsuarioId = int(achado->controle);
    ctx.UsuarioNome = achado->nome;
    ctx.NivelAcesso = int(achado->nivel);
    ctx.PodeQuitar = achado->quitar;
    // LojaId and LojaNome are set only with MultiLoja; without it they keep whatever they held.
    if (ctx.MultiLoja) {
        ctx.LojaId = int(achado->loja);
        ctx.LojaNome = achado->nomeLoja;
    }
    try {
        ctx.IniPrograma->gravarTexto(QStringLiteral("Login"), QStringLiteral("Usuario"), usuario);
    } catch (const ErroIni &e) {
        // The login stands; only the name proposed next time is lost.
        GravarLog(ctx, e.mensagem(), true);
    }
    QString boasVindas = QStringLiteral("Usuário: ") + ctx.UsuarioNome + QStringLiteral("\n\r")
                         + QStringLiteral("Nível de acesso: ") + QString::number(ctx.NivelAcesso);
    if (ctx.MultiLoja)
        boasVindas += QStringLiteral("\n\rLoja: ") + ctx.LojaNome;
    Mensagem(ctx, boasVindas, TITULO);
    GravarLog(ctx, QStringLiteral("Login OK, nível ") + QString::number(ctx.NivelAcesso));
    return true;
}

namespace LoginTela {

bool podeConfirmar(const QString &usuario, const QString &senha)
{
    // Example: the name "ana" with the password "12345" (5 characters) cannot be confirmed, and
    // neither can any password with the name "Usuário".
    return senha.size() == 6 && !usuario.isEmpty() && usuario != QStringLiteral("Usuário");
}

QString usuarioProposto(Contexto &ctx)
{
    // Empty when the program's ini is not open.
    return ctx.IniPrograma ? ctx.IniPrograma->lerTexto(QStringLiteral("Login"), QStringLiteral("Usuario")) : QString();
}

Resultado confirmar(Contexto &ctx, const QString &usuario, const QString &senha)
{
    if (FazerLogin(ctx, usuario, senha))
        return Resultado::Entrou;
    // A database failure cancels at once, without counting an attempt.
    if (ctx.LoginFalhaBanco)
        return Resultado::Cancelar;
    // Example: with the counter at 5, this refusal makes it 6 and cancels; with the counter at 4,
    // it makes it 5 and the screen asks again.
    ++ctx.TentativaLogin;
    if (ctx.TentativaLogin > TENTATIVAS)
        return Resultado::Cancelar;
    GravarLog(ctx, QStringLiteral("Tentativa de login ") + QString::number(ctx.TentativaLogin));
    return Resultado::TentarDeNovo;
}

void cancelar(Contexto &ctx)
{
    Mensagem(ctx, QStringLiteral("Acesso ao sistema cancelado."));
}

} // namespace LoginTela
