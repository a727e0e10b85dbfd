#pragma once
// Login with a host user (TabUser): the check of name and password, the logged-in user's part
// of the context, and the rules of the login screen (when OK may be pressed, the five attempts).
#include <QString>

class Contexto;

// Checks the typed name and password against TabUser (both without regard to letter case,
// accented letters included) and fills the logged-in user on success. Refusals are logged and
// shown (title "Login"). A failure to read the users table sets ctx.LoginFalhaBanco.
bool FazerLogin(Contexto &ctx, const QString &usuario, const QString &senha);

// The work behind the login screen.
namespace LoginTela {
// OK may be pressed: a password of 6 characters and a name that is neither empty nor "Usuário".
bool podeConfirmar(const QString &usuario, const QString &senha);
// The user name proposed when the screen opens: the last one that logged in.
QString usuarioProposto(Contexto &ctx);

enum class Resultado { Entrou, TentarDeNovo, Cancelar };
// "&OK": the login; after a refusal, counts the attempt (the fifth refusal cancels).
Resultado confirmar(Contexto &ctx, const QString &usuario, const QString &senha);
// "&Cancelar".
void cancelar(Contexto &ctx);
} // namespace LoginTela
