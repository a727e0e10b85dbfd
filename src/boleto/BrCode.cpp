/*
 * Builds and reads Pix payloads written as fields of two-digit ID, two-digit length and value.
 * tipoDaChave sorts a key by trying CPF, CNPJ, phone, e-mail and UUID in that order, and
 * chaveNormalizada gives the form written into the code. montarEstatico and montarDinamico join
 * fields and close them with field 63 and a CRC16. ler splits a text back into fields and checks
 * the order, the CRC, the Pix account and the required fields. Building throws ErroCobranca, while
 * ler puts its reason in erro and returns.
 */
#include "boleto/BrCode.h"

#include "base/Textos.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RotinasTexto.h"

#include <QRegularExpression>

namespace BrCode {

namespace {

// Constant-initialised: callers may build codes while other files' statics are being made.
constexpr QLatin1StringView GUI_PIX("br.gov.bcb.pix", 14);
// Limit for an e-mail key and for a dynamic code's URL once its scheme is cut.
constexpr int MAX_CHAVE_URL = 77;
// Building cuts a name or city to these sizes; ler refuses one that is longer.
constexpr int MAX_NOME = 25;
constexpr int MAX_CIDADE = 15;

bool ehUuid(QStringView t)
{
    static const QRegularExpression re(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}

bool ehEmail(QStringView t)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    // The pattern needs at least one dot after the '@', so a bare user@host is not a key.
    return t.size() <= MAX_CHAVE_URL && re.match(t).hasMatch();
}

bool ehTelefone(QStringView t)
{
    // E.164: "+", country code and number, at most 15 digits.
    static const QRegularExpression re(QStringLiteral("^\\+[1-9][0-9]{9,14}$"));
    // Only '+' and digits are accepted, ten to fifteen digits in all; spaces or a mask make it
    // fail.
    return re.match(t).hasMatch();
}

bool ehCpf(QStringView t)
{
    // Digits with the usual mask characters only; an e-mail or phone never reads as one.
    static const QRegularExpression re(QStringLiteral("^[0-9.\\- ]+$"));
    if (!re.match(t).hasMatch()) return false;
    const QString d = Textos::somenteDigitos(t);
    // A CPF of one repeated digit, such as 111.111.111-11, is refused whatever its check digits.
    if (d.size() != 11 || d == QString(11, d[0])) return false;
    return Textos::digitosCPF(QStringView(d).left(9)) == QStringView(d).right(2);
}

bool ehCnpj(QStringView t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z./\\- ]+$"));
    // Letters pass the pattern because a CNPJ may be alphanumeric; cnpjValido then decides by
    // length and check digits.
    return re.match(t).hasMatch() && Textos::cnpjValido(t);
}

// One field: ID, two-digit length, value.
QString campo(const char *id, QStringView valor)
{
    // The length is the count of UTF-16 units, zero-filled to two digits: campo("58", u"BR") gives
    // "5802BR".
    return QLatin1StringView(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0'))
           + valor.toString();
}

// A name or city for the QR: ASCII without accents, blanks for anything else, cut to size.
QString textoAscii(QStringView texto, int tamanho, const char *oque)
{
    // Characters still outside printable ASCII after StripAccents become blanks; the cut comes
    // next, then a second trim drops any blank left at the cut end.
    QString t = StripAccents(texto.trimmed());
    for (QChar &c : t)
        if (c.unicode() < 32 || c.unicode() > 126) c = QLatin1Char(' ');
    t = t.left(tamanho).trimmed();
    if (t.isEmpty())
        throw ErroCobranca(QStringLiteral("Pix: %1 do beneficiário não informado.").arg(QString::fromUtf8(oque)));
    return t;
}

QString fechar(QString corpo)
{
    // The CRC covers the whole body including "6304", its own field's ID and length, so its four
    // hex digits come last.
    corpo += QStringLiteral("6304");
    return corpo + crc16(corpo.toLatin1());
}

QString semEsquema(QStringView url)
{
    QStringView u = url.trimmed();
    // Only an http or https prefix is removed, in any case; any other text is returned trimmed.
    for (QLatin1StringView esquema : {QLatin1StringView("https://"), QLatin1StringView("http://")})
        if (u.startsWith(esquema, Qt::CaseInsensitive)) return u.mid(esquema.size()).toString();
    return u.toString();
}

// The fields of a TLV text, in order; an empty `erro` when the structure holds.
struct Campo {
    QStringView id, valor;
};
// Fills campos with views into texto, so texto must outlive them. Returns the first problem found,
// positions counted from 1; a field of length 00 is refused.
QString separar(QStringView texto, std::vector<Campo> &campos)
{
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto.size() - i < 4)
            return QStringLiteral("campo incompleto na posição %1").arg(i + 1);
        const QStringView id = texto.mid(i, 2);
        const QStringView tam = texto.mid(i + 2, 2);
        if (!IsDigitsOnly(id) || !IsDigitsOnly(tam))
            return QStringLiteral("campo sem ID ou tamanho numérico na posição %1").arg(i + 1);
        const int n = tam.toInt();
        if (n == 0) return QStringLiteral("campo %1 vazio").arg(id);
        if (i + 4 + n > texto.size())
            return QStringLiteral("o campo %1 diz ter %2 caracteres e o texto acaba antes").arg(id).arg(n);
        campos.push_back({id, texto.mid(i + 4, n)});
        i += 4 + n;
    }
    return {};
}

// Returns the first field with that ID; a repeat after it is ignored.
const Campo *achar(const std::vector<Campo> &campos, QLatin1StringView id)
{
    for (const Campo &c : campos)
        if (c.id == id) return &c;
    return nullptr;
}

} // namespace

TipoChavePix tipoDaChave(QStringView chave)
{
    const QStringView c = chave.trimmed();
    if (c.isEmpty()) return TipoChavePix::Nenhum;
    // Order matters: eleven digits with a valid CPF check read as a CPF before the CNPJ test, and
    // a phone needs its '+', so bare digits never match it.
    if (ehCpf(c)) return TipoChavePix::CPF;
    if (ehCnpj(c)) return TipoChavePix::CNPJ;
    if (ehTelefone(c)) return TipoChavePix::Telefone;
    if (ehEmail(c)) return TipoChavePix::Email;
    if (ehUuid(c)) return TipoChavePix::Aleatoria;
    return TipoChavePix::Nenhum;
}

QString nomeDoTipo(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::CPF: return QStringLiteral("CPF");
    case TipoChavePix::CNPJ: return QStringLiteral("CNPJ");
    case TipoChavePix::Telefone: return QStringLiteral("telefone");
    case TipoChavePix::Email: return QStringLiteral("e-mail");
    case TipoChavePix::Aleatoria: return QStringLiteral("aleatória");
    case TipoChavePix::Nenhum: break;
    }
    return {};
}

QString chaveNormalizada(QStringView chave)
{
    const QStringView c = chave.trimmed();
    switch (tipoDaChave(c)) {
    // CPF keeps its digits, CNPJ its digits and upper-case letters, e-mail and random key are
    // lower-cased; the phone is already only '+' and digits.
    case TipoChavePix::CPF: return Textos::somenteDigitos(c);
    case TipoChavePix::CNPJ: return Textos::inscricao(c);
    case TipoChavePix::Telefone: return c.toString();
    case TipoChavePix::Email:
    case TipoChavePix::Aleatoria: return c.toString().toLower();
    case TipoChavePix::Nenhum: break;
    }
    throw ErroCobranca(QStringLiteral("Chave Pix \"%1\" inválida: use um CPF, um CNPJ, um telefone "
                                      "(+55 e o número), um e-mail ou uma chave aleatória.")
                           .arg(c));
}

QString crc16(QByteArrayView dados)
{
    quint16 crc = 0xFFFF;
    for (char b : dados) {
        // CRC-16 with polynomial 0x1021, start 0xFFFF, high bit first and no final XOR
        // (CCITT-FALSE): the ASCII "123456789" gives "29B1".
        crc ^= quint16(quint8(b)) << 8;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString montarDinamico(QStringView url, QStringView nome, QStringView cidade)
{
    const QString u = semEsquema(url);
    if (u.isEmpty()) throw ErroCobranca(QStringLiteral("Pix: o banco não informou a URL do QR."));
    if (u.size() > MAX_CHAVE_URL)
        throw ErroCobranca(QStringLiteral("Pix: a URL do QR tem mais de 77 caracteres: %1").arg(u));
    // Blanks, control and non-ASCII characters are refused, not replaced.
    for (QChar ch : u)
        if (ch.unicode() <= 32 || ch.unicode() > 126)
            throw ErroCobranca(QStringLiteral("Pix: a URL do QR tem caracteres inválidos: %1").arg(u));
    // Unlike the static code, this one sends 01 = 12, puts the URL in subfield 25 instead of a key
    // in 01, carries no amount and always uses txid ***.
    return fechar(campo("00", u"01") + campo("01", u"12")
                  + campo("26", campo("00", QString(GUI_PIX)) + campo("25", u)) + campo("52", u"0000")
                  + campo("53", u"986") + campo("58", u"BR") + campo("59", textoAscii(nome, MAX_NOME, "nome"))
                  + campo("60", textoAscii(cidade, MAX_CIDADE, "cidade")) + campo("62", campo("05", u"***")));
}

QString montarEstatico(QStringView chave, QStringView nome, QStringView cidade, Dinheiro valor, QStringView txid)
{
    const QString k = chaveNormalizada(chave);
    QString id = txid.trimmed().toString();
    static const QRegularExpression reTxid(QStringLiteral("^[A-Za-z0-9]{1,25}$"));
    // An empty txid becomes "***"; otherwise it must be one to 25 ASCII letters or digits, or it
    // throws.
    if (id.isEmpty()) id = QStringLiteral("***");
    else if (!reTxid.match(id).hasMatch())
        throw ErroCobranca(QStringLiteral("Pix: txid \"%1\" inválido (até 25 letras e números).").arg(id));
    QString corpo = campo("00", u"01") + campo("26", campo("00", QString(GUI_PIX)) + campo("01", k)) + campo("52", u"0000")
                    + campo("53", u"986");
    // Field 54 appears only for a positive amount, with a point and two decimals: 10.5 is written
    // "10.50".
    if (valor > Dinheiro()) corpo += campo("54", valor.paraTexto(2));
    corpo += campo("58", u"BR") + campo("59", textoAscii(nome, MAX_NOME, "nome"))
             + campo("60", textoAscii(cidade, MAX_CIDADE, "cidade")) + campo("62", campo("05", id));
    return fechar(corpo);
}

LeituraBrCode ler(QStringView texto)
{
    LeituraBrCode r;
    // Sets erro and returns a copy of r, so what was read before the failure stays filled in.
    auto falha = [&r](const QString &motivo) {
        r.erro = motivo;
        return r;
    };
    if (texto.isEmpty()) return falha(QStringLiteral("texto vazio"));
    // Checked before splitting, so the Latin-1 conversion for the CRC sees only ASCII.
    for (QChar c : texto)
        if (c.unicode() < 32 || c.unicode() > 126)
            return falha(QStringLiteral("caractere fora do ASCII imprimível"));

    std::vector<Campo> campos;
    if (const QString e = separar(texto, campos); !e.isEmpty()) return falha(e);
    // separar succeeded on a non-empty text, so there is at least one field for front and back.
    if (campos.front().id != u"00" || campos.front().valor != u"01")
        return falha(QStringLiteral("não começa pelo campo 00 = 01"));
    const Campo &ultimo = campos.back();
    if (ultimo.id != u"63" || ultimo.valor.size() != 4) return falha(QStringLiteral("falta o CRC (campo 63) no fim"));
    // Everything but the CRC's own four digits is hashed, "6304" included; the comparison ignores
    // case.
    const QString esperado = crc16(texto.left(texto.size() - 4).toLatin1());
    if (ultimo.valor.compare(esperado, Qt::CaseInsensitive) != 0)
        return falha(QStringLiteral("CRC %1 não confere (o certo é %2)").arg(ultimo.valor).arg(esperado));

    // The Pix account is one of the merchant account templates 26-51, the one of the Pix GUI.
    bool achouGui = false;
    // Only the first template 26..51 whose subfield 00 is the Pix GUI is used; one that does not
    // split into fields is skipped, not an error.
    for (const Campo &c : campos) {
        const int id = c.id.toInt();
        if (id < 26 || id > 51) continue;
        std::vector<Campo> sub;
        if (!separar(c.valor, sub).isEmpty()) continue;
        const Campo *gui = achar(sub, QLatin1StringView("00"));
        if (!gui || gui->valor.compare(GUI_PIX, Qt::CaseInsensitive) != 0) continue;
        achouGui = true;
        if (const Campo *k = achar(sub, QLatin1StringView("01"))) r.chave = k->valor.toString();
        if (const Campo *u = achar(sub, QLatin1StringView("25"))) r.url = u->valor.toString();
        break;
    }
    if (!achouGui) return falha(QStringLiteral("falta a conta Pix (GUI br.gov.bcb.pix)"));
    if (r.chave.isEmpty() && r.url.isEmpty()) return falha(QStringLiteral("a conta Pix não traz chave nem URL"));
    // A URL makes the code dynamic even when a key is present too.
    r.dinamico = !r.url.isEmpty();

    // All five must exist before the dereferences that follow.
    for (const char *obrigatorio : {"52", "53", "58", "59", "60"})
        if (!achar(campos, QLatin1StringView(obrigatorio)))
            return falha(QStringLiteral("falta o campo %1").arg(QLatin1StringView(obrigatorio)));
    if (achar(campos, QLatin1StringView("53"))->valor != u"986") return falha(QStringLiteral("moeda diferente de 986 (real)"));
    r.nome = achar(campos, QLatin1StringView("59"))->valor.toString();
    r.cidade = achar(campos, QLatin1StringView("60"))->valor.toString();
    if (r.nome.size() > MAX_NOME) return falha(QStringLiteral("nome do beneficiário com mais de 25 caracteres"));
    if (r.cidade.size() > MAX_CIDADE) return falha(QStringLiteral("cidade com mais de 15 caracteres"));
    if (const Campo *v = achar(campos, QLatin1StringView("54"))) {
        // Digits with at most two decimals after a point: "10.5" passes, "10,50" and ".5" fail.
        static const QRegularExpression reValor(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
        if (!reValor.match(v->valor).hasMatch())
            return falha(QStringLiteral("valor \"%1\" inválido").arg(v->valor));
        r.valor = Dinheiro::deTexto(v->valor).value_or(Dinheiro());
        r.temValor = true;
    }
    if (const Campo *adicional = achar(campos, QLatin1StringView("62"))) {
        std::vector<Campo> sub;
        // Unlike a bad account template, a malformed field 62 fails the whole read.
        if (!separar(adicional->valor, sub).isEmpty()) return falha(QStringLiteral("campo 62 mal formado"));
        if (const Campo *t = achar(sub, QLatin1StringView("05"))) r.txid = t->valor.toString();
    }
    return r;
}

void exigirValido(QStringView texto)
{
    const LeituraBrCode r = ler(texto);
    // The exception carries ler's reason in its text.
    if (!r.valido()) throw ErroCobranca(QStringLiteral("Pix copia e cola inválido: %1.").arg(r.erro));
}

} // namespace BrCode
