/*
 * Lays out and reads the fixed-width 400-byte CNAB records. For remittances, formatarCampo writes
 * one value into its field by picture, maiusculasAscii uppercases a record,
 * verificarCoberturaTabela checks that a field table tiles positions 1 to 400, and TLinhasRemessa
 * gathers records, each followed by CR LF. For returns, TLinhasRetorno splits a file into lines,
 * verificarRetorno checks the whole file against the bank's layouts before any title is read, and
 * LinhaCnab then reads single fields of one line. Each failure raises ErroCobranca naming the
 * bank, record and field, or the line.
 */
#include "boleto/RegistroCnab.h"

#include "base/Texto1252.h"
#include "base/Textos.h"
#include "boleto/ErroCobranca.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The prefix of every field error: bank, record, field name and the field's positions as the table
// gives them.
QString descricaoCampo(const CampoCnab &c, const OrigemCampo &o)
{
    return QStringLiteral("Banco %1, registro %2, campo \"%3\" (posições %4 a %5)")
        .arg(o.banco, QString::fromUtf8(o.registro), QString::fromUtf8(c.nome))
        .arg(c.inicio)
        .arg(c.fim);
}

[[noreturn]] void falhar(const CampoCnab &c, const OrigemCampo &o, const QString &problema)
{
    throw ErroCobranca(descricaoCampo(c, o) + QStringLiteral(": ") + problema);
}

// Writes the decimal digits of a non-negative number right-aligned, zero-filled.
bool escreverNumero(char *destino, int largura, uint64_t v)
{
    for (int i = largura - 1; i >= 0; --i) {
        destino[i] = char('0' + v % 10);
        v /= 10;
    }
    // Returns false when v had more digits than largura, and the high digits are dropped. For
    // example, 12345 in 3 positions writes "345" and returns false; callers turn that into an
    // error.
    return v == 0;
}

// Day, month and year of a day count since 30/12/1899 (the proleptic Gregorian calendar), without
// going through QDate: dates are in every detail record.
struct DiaMesAno {
    int dia, mes, ano;
};
DiaMesAno diaMesAno(int diasDesde1899)
{
    // Days since 01/03/0000, then the civil date by 400-year eras.
    const int64_t z = int64_t(diasDesde1899) + 693899;
    // Uses floor division by 146097, the days in 400 Gregorian years, so a day before 01/03/0000
    // falls in a negative era instead of rounding toward zero.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Gives the year within the era, 0 to 399. The three corrections take out the leap days, so
    // that a plain division by 365 gives the year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March (0 is March, 11 is February), so the leap day closes the year and
    // needs no special case.
    const int64_t mp = (5 * doy + 2) / 153;
    const int dia = int(doy - (153 * mp + 2) / 5 + 1);
    const int mes = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year. Example: day 1 gives era 4, day of era
    // 109512, year of era 299, day of year 305 and month index 9, which is 31/12/1899.
    const int ano = int(yoe + era * 400 + (mes <= 2 ? 1 : 0));
    return {dia, mes, ano};
}

// The inverse: days since 30/12/1899 of a valid day, month and year.
int diasDe(int dia, int mes, int ano)
{
    // Uses the same March-based year, so a date in January or February counts in the year before.
    const int64_t a = ano - (mes <= 2 ? 1 : 0);
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t yoe = a - era * 400;
    const int64_t doy = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Example: 31/12/1899 gives era 4 and day of era 109512, and 584388 + 109512 - 693899 = 1, the
    // inverse of diaMesAno.
    return int(era * 146097 + doe - 693899);
}

bool dataValida(int dia, int mes, int ano)
{
    static constexpr int DIAS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12 || dia < 1) return false;
    // Follows the Gregorian leap-year rule: 2000 is a leap year and 1900 is not, so 29/02/1900 is
    // refused.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= DIAS[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

void escreverData(char *destino, const CampoCnab &c, const OrigemCampo &o, DataHora data)
{
    // Only day counts from 1 on, that is from 31/12/1899, are written. The zero date is handled by
    // escreverCampoData before this point.
    if (data.dias() < 1) falhar(c, o, QStringLiteral("data inválida."));
    const DiaMesAno d = diaMesAno(data.diasInteiros());
    if (d.ano > 9999) falhar(c, o, QStringLiteral("data inválida."));
    if (c.largura() == 6) {
        escreverNumero(destino, 2, uint64_t(d.dia));
        escreverNumero(destino + 2, 2, uint64_t(d.mes));
        // DDMMAA keeps only the last two year digits, so 15/03/2031 becomes 150331.
        escreverNumero(destino + 4, 2, uint64_t(d.ano % 100));
    } else if (c.largura() == 8) {
        escreverNumero(destino, 2, uint64_t(d.dia));
        escreverNumero(destino + 2, 2, uint64_t(d.mes));
        escreverNumero(destino + 4, 4, uint64_t(d.ano));
    } else {
        falhar(c, o, QStringLiteral("uma data ocupa 6 (DDMMAA) ou 8 (DDMMAAAA) posições."));
    }
}

// Picture X: Windows-1252 bytes ('?' outside the code page, a blank for a control character),
// left-aligned, blank-filled, cut.
// A date field of either picture: an optional date that is 0 is written as zeros, a missing
// mandatory date is an error.
void escreverCampoData(char *destino, int largura, const CampoCnab &c, const OrigemCampo &o, const ValorCampo &v)
{
    // The same rule holds in both pictures: a zero Data is an error, and a zero DataOpcional fills
    // the field with '0', such as 000000 for DDMMAA.
    if (v.dataHora().ehZero()) {
        if (v.tipo() == ValorCampo::Tipo::Data) falhar(c, o, QStringLiteral("data obrigatória não informada."));
        std::memset(destino, '0', size_t(largura));
        return;
    }
    escreverData(destino, c, o, v.dataHora());
}

void escreverTexto(char *destino, int largura, QStringView texto)
{
    int n = 0;
    for (qsizetype i = 0; i < texto.size() && n < largura; ++i) {
        const char16_t u = texto[i].unicode();
        if (u < 0x80) {
            // A line break or tab inside a text would split or shift the record.
            destino[n++] = u < 0x20 ? ' ' : char(u);
            continue;
        }
        // A valid surrogate pair is joined into one code point and takes one position, so n can
        // fall behind i.
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(u, texto[i + 1].unicode());
            ++i;
        }
        const unsigned char b = Texto1252::byteDe(c);
        destino[n++] = b ? char(b) : '?';
    }
    // The text is cut at largura without any error, and a shorter text is padded with blanks.
    if (n < largura) std::memset(destino + n, ' ', size_t(largura - n));
}

} // namespace

ValorCampo ValorCampo::inscricao(QStringView cpfOuCnpj)
{
    // Keeps the characters that Textos::inscricao takes from the CPF or CNPJ, and marks the value
    // so that picture 9 accepts the letters of an alphanumeric CNPJ.
    ValorCampo v(Textos::inscricao(cpfOuCnpj));
    v.m_tipo = Tipo::Inscricao;
    return v;
}

QString ValorCampo::paraMensagem() const
{
    // Renders the value for error messages: amounts in Brazilian format, texts and constants in
    // quotes, and a zero date as "(sem data)".
    switch (m_tipo) {
    case Tipo::Vazio: return QString();
    case Tipo::Inteiro: return QString::number(m_inteiro);
    case Tipo::Centavos: return Dinheiro::deCentavos(m_inteiro).paraTextoBR();
    case Tipo::Texto:
    case Tipo::Inscricao: return QLatin1Char('"') + m_texto + QLatin1Char('"');
    case Tipo::Literal: return QLatin1Char('"') + QString::fromUtf8(m_literal) + QLatin1Char('"');
    case Tipo::Data:
    case Tipo::DataOpcional: return m_data.ehZero() ? QStringLiteral("(sem data)") : m_data.paraTexto();
    }
    return QString();
}

QString RegistroCnab::texto() const
{
    return Texto1252::decodificar(bytes());
}

void formatarCampo(char *destino, const CampoCnab &c, const ValorCampo &v, const OrigemCampo &o)
{
    const int largura = c.largura();
    using T = ValorCampo::Tipo;

    if (c.picture == Picture::X) {
        switch (v.tipo()) {
        case T::Vazio:
            std::memset(destino, ' ', size_t(largura));
            return;
        case T::Texto:
        case T::Inscricao:
            // Free text is cut to the field silently, unlike a constant, which must fit whole.
            escreverTexto(destino, largura, v.texto());
            return;
        case T::Literal: {
            const size_t n = std::strlen(v.literal());
            if (n > size_t(largura))
                falhar(c, o, QStringLiteral("a constante %1 não cabe em %2 posições.").arg(v.paraMensagem()).arg(largura));
            escreverTexto(destino, largura, QString::fromUtf8(v.literal()));
            return;
        }
        case T::Data:
        case T::DataOpcional:
            escreverCampoData(destino, largura, c, o, v);
            return;
        case T::Inteiro:
        case T::Centavos: {
            // Written left-aligned and blank-filled. A negative value keeps its minus sign here,
            // so -5 in 4 positions is "-5  ".
            const QByteArray n = QByteArray::number(qlonglong(v.inteiro()));
            if (n.size() > largura)
                falhar(c, o, QStringLiteral("o valor %1 não cabe em %2 posições.").arg(v.paraMensagem()).arg(largura));
            std::memcpy(destino, n.constData(), size_t(n.size()));
            std::memset(destino + n.size(), ' ', size_t(largura - n.size()));
            return;
        }
        }
        return;
    }

    // Picture 9.
    switch (v.tipo()) {
    case T::Vazio:
        std::memset(destino, '0', size_t(largura));
        return;
    case T::Inteiro:
    case T::Centavos:
        // Picture 9 has no place for a sign, so a negative value is refused. A value with more
        // digits than the field, such as 12345 in 4, is refused too.
        if (v.inteiro() < 0)
            falhar(c, o, QStringLiteral("o valor %1 é negativo.").arg(v.paraMensagem()));
        if (!escreverNumero(destino, largura, uint64_t(v.inteiro())))
            falhar(c, o, QStringLiteral("o valor %1 não cabe em %2 dígitos.").arg(v.paraMensagem()).arg(largura));
        return;
    case T::Texto: {
        // Blanks around the text are dropped before it is sized and zero-filled, so " 123 " in 5
        // positions becomes 00123. Any other non-digit is refused.
        const QStringView t = QStringView(v.texto()).trimmed();
        if (t.size() > largura)
            falhar(c, o, QStringLiteral("o valor %1 não cabe em %2 dígitos.").arg(v.paraMensagem()).arg(largura));
        const int zeros = largura - int(t.size());
        std::memset(destino, '0', size_t(zeros));
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t u = t[i].unicode();
            if (u < '0' || u > '9')
                falhar(c, o, QStringLiteral("o valor %1 não é numérico.").arg(v.paraMensagem()));
            destino[zeros + i] = char(u);
        }
        return;
    }
    case T::Inscricao: {
        // The letters of an alphanumeric CNPJ stand where a numeric one has digits.
        const QString &t = v.texto();
        // Unlike Texto, there is no trimming and no digit check. Every character is copied and
        // zero-filled on the left, so a 14-character CNPJ in 15 positions gets one leading zero.
        if (t.size() > largura)
            falhar(c, o, QStringLiteral("o CPF/CNPJ %1 não cabe em %2 posições.").arg(v.paraMensagem()).arg(largura));
        const int zeros = largura - int(t.size());
        std::memset(destino, '0', size_t(zeros));
        for (qsizetype i = 0; i < t.size(); ++i)
            destino[zeros + i] = char(t[i].unicode());
        return;
    }
    case T::Literal: {
        const size_t n = std::strlen(v.literal());
        if (n > size_t(largura))
            falhar(c, o, QStringLiteral("a constante %1 não cabe em %2 dígitos.").arg(v.paraMensagem()).arg(largura));
        // A numeric constant is checked digit by digit and right-aligned, so "1" in 3 positions
        // becomes 001.
        for (size_t i = 0; i < n; ++i)
            if (v.literal()[i] < '0' || v.literal()[i] > '9')
                falhar(c, o, QStringLiteral("a constante %1 não é numérica.").arg(v.paraMensagem()));
        std::memset(destino, '0', size_t(largura) - n);
        std::memcpy(destino + (size_t(largura) - n), v.literal(), n);
        return;
    }
    case T::Data:
    case T::DataOpcional:
        escreverCampoData(destino, largura, c, o, v);
        return;
    }
}

// Uppercases only a to z. Bytes above 0x7F, such as accented Windows-1252 letters, are left as
// they are.
void maiusculasAscii(RegistroCnab &registro)
{
    // Branch-free so the compiler does the whole record in a few vector steps.
    auto *p = reinterpret_cast<unsigned char *>(registro.dados());
    for (int i = 0; i < TAMANHO_REGISTRO_CNAB; ++i) {
        const unsigned char c = p[i];
        // As an unsigned byte, c - 'a' is below 26 only for a to z. For example, 'q' gives 16 and
        // becomes 'Q', while '@' wraps to 223 and stays as it is.
        p[i] = static_cast<unsigned char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
    }
}

// Returns the first problem found, or an empty text when the table is well formed.
QString verificarCoberturaTabela(const DescricaoTabelaCnab &tabela)
{
    int esperado = 1;
    for (const CampoCnab &c : tabela.campos) {
        const QString nome = QString::fromUtf8(c.nome);
        // Fields must come in position order with no gap or overlap, so after a field ending at 10
        // the next must start at 11.
        if (c.inicio != esperado)
            return QStringLiteral("Tabela %1: o campo \"%2\" começa na posição %3, mas a anterior termina em %4.")
                .arg(tabela.nome, nome)
                .arg(c.inicio)
                .arg(esperado - 1);
        if (c.fim < c.inicio)
            return QStringLiteral("Tabela %1: o campo \"%2\" termina (%3) antes de começar (%4).")
                .arg(tabela.nome, nome)
                .arg(c.fim)
                .arg(c.inicio);
        if (c.picture != Picture::N && c.picture != Picture::X)
            return QStringLiteral("Tabela %1: o campo \"%2\" não tem picture 9 nem X.").arg(tabela.nome, nome);
        esperado = c.fim + 1;
    }
    // The last field must end exactly at the record size, so a table that stops short of 400 or
    // runs past it is reported.
    if (esperado - 1 != TAMANHO_REGISTRO_CNAB)
        return QStringLiteral("Tabela %1: os campos cobrem %2 posições em vez de 400.")
            .arg(tabela.nome)
            .arg(esperado - 1);
    return QString();
}

// ---- TLinhasRemessa ----

namespace {
// Each line is a full record plus CR LF, 402 bytes, so line i starts at byte i × 402.
constexpr int TAMANHO_LINHA = TAMANHO_REGISTRO_CNAB + 2;   // CR LF
}

void TLinhasRemessa::reservar(int linhas)
{
    m_dados.reserve(qsizetype(linhas) * TAMANHO_LINHA);
}

void TLinhasRemessa::adicionar(const RegistroCnab &registro)
{
    // A record built here always has 400 bytes; the other overload checks records built elsewhere.
    m_dados.append(registro.dados(), TAMANHO_REGISTRO_CNAB);
    m_dados.append("\r\n", 2);
    ++m_linhas;
}

void TLinhasRemessa::adicionar(QByteArrayView registro)
{
    // Both checks keep the fixed 402-byte stride that linha() relies on. The line named in the
    // error is the one being added.
    if (registro.size() != TAMANHO_REGISTRO_CNAB)
        throw ErroCobranca(QStringLiteral("Registro de remessa com %1 caracteres na linha %2; todo registro deve ter 400.")
                               .arg(registro.size())
                               .arg(m_linhas + 1));
    if (registro.contains('\r') || registro.contains('\n'))
        throw ErroCobranca(QStringLiteral("Registro de remessa da linha %1 contém quebra de linha.").arg(m_linhas + 1));
    m_dados.append(registro.data(), TAMANHO_REGISTRO_CNAB);
    m_dados.append("\r\n", 2);
    ++m_linhas;
}

QByteArrayView TLinhasRemessa::linha(int i) const
{
    // There is no bounds check: i must be a line still held in m_dados. For example, linha(2)
    // starts at byte 804.
    return QByteArrayView(m_dados.constData() + qsizetype(i) * TAMANHO_LINHA, TAMANHO_REGISTRO_CNAB);
}

QString TLinhasRemessa::linhaTexto(int i) const
{
    return Texto1252::decodificar(linha(i));
}

QByteArray TLinhasRemessa::retirar()
{
    // Hands over the bytes and leaves them empty but keeps m_linhas, so line numbers in later
    // error messages carry on from the whole file.
    return std::exchange(m_dados, QByteArray());
}

void TLinhasRemessa::limpar()
{
    m_dados.clear();
    m_linhas = 0;
}

void adicionarTrailer400(TLinhasRemessa &remessa, const QString &nomeBanco)
{
    RegistroCnab r;
    montarRegistro(LAYOUT_TRAILER_400, TrailerRemessa400{remessa.Count() + 1}, nomeBanco, r);
    remessa.adicionar(r);
}

// ---- TLinhasRetorno ----

TLinhasRetorno TLinhasRetorno::deBytes(const QByteArray &dados, const QString &nomeArquivo)
{
    // Lines are kept as offset and length pairs into m_dados, so linha() builds its view on each
    // call from the bytes this object holds.
    TLinhasRetorno r;
    r.m_nome = nomeArquivo;
    // A file saved with a byte-order mark is Unicode text: it is brought back to one byte per
    // character so that positions are columns.
    if (dados.startsWith("\xEF\xBB\xBF")) {
        r.m_dados = Texto1252::codificar(QString::fromUtf8(dados.constData() + 3, dados.size() - 3));
    } else if (dados.startsWith("\xFF\xFE") || dados.startsWith("\xFE\xFF")) {
        // UTF-16 text of either byte order is decoded after its two-byte mark, then re-encoded the
        // same way.
        QStringDecoder dec(dados.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString texto = dec.decode(QByteArrayView(dados).sliced(2));
        r.m_dados = Texto1252::codificar(texto);
    } else {
        r.m_dados = dados;
    }

    // An end-of-file mark (Ctrl-Z) left by old transfer programs is not a line.
    while (r.m_dados.endsWith('\x1A')) r.m_dados.chop(1);
    const char *p = r.m_dados.constData();
    const qsizetype n = r.m_dados.size();
    // Reserves for a guess of one line per 401 bytes, a record and one line end.
    r.m_linhas.reserve(size_t(n / (TAMANHO_REGISTRO_CNAB + 1) + 1));
    // The next CR and the next LF are each searched for (memchr) only once passed, so a file
    // with one kind of line end is not searched to its end for the other on every line.
    const auto proximo = [p, n](char c, qsizetype de) {
        const void *achado = std::memchr(p + de, c, size_t(n - de));
        return achado ? qsizetype(static_cast<const char *>(achado) - p) : n;
    };
    // cr and lf hold the next position of each character, or n when none is left.
    qsizetype inicio = 0, cr = proximo('\r', 0), lf = proximo('\n', 0);
    while (inicio < n) {
        if (cr < inicio) cr = proximo('\r', inicio);
        if (lf < inicio) lf = proximo('\n', inicio);
        const qsizetype fim = std::min(cr, lf);
        if (fim >= n) break;
        r.m_linhas.emplace_back(inicio, fim - inicio);
        // CR LF counts as one line end, and a lone CR or LF ends a line too. LF followed by CR
        // leaves an empty line between them. Example: "A\r\nB\nC" gives the lines A, B and C.
        inicio = fim + (fim == cr && lf == fim + 1 ? 2 : 1);
    }
    // A last line without an end is still a line.
    if (inicio < n) r.m_linhas.emplace_back(inicio, n - inicio);
    return r;
}

QByteArrayView TLinhasRetorno::linha(int i) const
{
    const auto &l = m_linhas.at(size_t(i));
    // at() raises std::out_of_range for an index outside the lines.
    return QByteArrayView(m_dados.constData() + l.first, l.second);
}

int TLinhasRetorno::primeiraDoTipo(char tipo) const
{
    for (int i = 1; i < Count(); ++i) {
        const QByteArrayView l = linha(i);
        if (!l.isEmpty() && l[0] == tipo) return i;
    }
    return -1;
}

// ---- Return checks ----

namespace {

QString trecho(QByteArrayView b)
{
    // At most the first 60 bytes go into a message, followed by "..." when the line is longer.
    QString t = Texto1252::decodificar(b.first(std::min<qsizetype>(60, b.size())));
    if (b.size() > 60) t += QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

[[noreturn]] void recusar(int numeroLinha, const QString &problema)
{
    recusarRetorno(numeroLinha, problema);
}

QString nomeCampo(const CampoRetorno &c)
{
    return QStringLiteral("campo \"%1\" (posições %2 a %3)").arg(QString::fromUtf8(c.nome)).arg(c.inicio).arg(c.fim);
}

bool somenteDigitos(QByteArrayView b)
{
    for (char c : b)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits, possibly after leading blanks; all blanks reads as 0.
bool numeroValido(QByteArrayView b)
{
    qsizetype i = 0;
    while (i < b.size() && b[i] == ' ') ++i;
    // Trailing blanks are not allowed: "  12" is valid and "12  " is not.
    return somenteDigitos(b.sliced(i));
}

int64_t lerNumero(QByteArrayView b)
{
    // Skips non-digits; callers pass only bytes already checked as digits.
    int64_t v = 0;
    for (char c : b)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return v;
}

bool somente(QByteArrayView b, char c)
{
    for (char x : b)
        if (x != c) return false;
    return true;
}

// `anoReferencia` is the year of the century window for two-digit years.
std::optional<DataHora> lerData(QByteArrayView b, int anoReferencia)
{
    // A field of only blanks or only zeros is no date and reads as the zero DataHora, not as a
    // failure.
    if (somente(b, ' ') || somente(b, '0')) return DataHora();
    if (!(b.size() == 6 || b.size() == 8) || !somenteDigitos(b)) return std::nullopt;
    const int dia = int(lerNumero(b.sliced(0, 2)));
    const int mes = int(lerNumero(b.sliced(2, 2)));
    int ano = int(lerNumero(b.sliced(4)));
    // Two-digit years go through the century window of the reference year.
    if (b.size() == 6) ano = DataHora::anoDaJanela(ano, anoReferencia);
    // Impossible dates fail, such as 310299 (31 February).
    if (!dataValida(dia, mes, ano)) return std::nullopt;
    return DataHora::deDias(diasDe(dia, mes, ano));
}

int anoDe(const QDate &referencia)
{
    // Every line of a file asks with the same date: remember the last answer.
    static thread_local qint64 ultimoDia = std::numeric_limits<qint64>::min();
    static thread_local int ultimoAno = 0;
    const QDate d = referencia.isValid() ? referencia : QDate::currentDate();
    // The cache is per thread and keyed by the day, so a different reference date recomputes the
    // year.
    if (d.toJulianDay() != ultimoDia) {
        ultimoDia = d.toJulianDay();
        ultimoAno = d.year();
    }
    return ultimoAno;
}

const LayoutRetorno *layoutDoTipo(std::span<const LayoutRetorno> layouts, char tipo)
{
    // The first layout of the type wins. nullptr means that lines of that type are not checked.
    for (const LayoutRetorno &l : layouts)
        if (l.tipoRegistro == tipo) return &l;
    return nullptr;
}

} // namespace

void verificarRetorno(const TLinhasRetorno &linhas, std::span<const LayoutRetorno> layouts,
                      const QString &nomeBanco, const QDate &referencia, char tipoHeader,
                      char tipoTrailer)
{
    // Refuses the file on its first fault and names the 1-based line, so a bad file raises before
    // any title is read.
    const int total = linhas.Count();
    if (total == 0) recusar(1, QStringLiteral("o arquivo está vazio."));
    if (linhas.linha(0).isEmpty() || linhas.linha(0)[0] != tipoHeader)
        recusar(1, QStringLiteral("o primeiro registro deveria ser o header (tipo %1): %2.")
                       .arg(QString(QLatin1Char(tipoHeader)), trecho(linhas.linha(0))));
    int ultima = total - 1;
    while (ultima > 0 && linhas.linha(ultima).trimmed().isEmpty()) --ultima;
    if (ultima == 0 || linhas.linha(ultima)[0] != tipoTrailer)
        recusar(ultima + 1, QStringLiteral("o arquivo termina sem o registro trailer (tipo %1): está incompleto, "
                                           "talvez a transferência tenha sido interrompida. Última linha: %2.")
                                .arg(QString(QLatin1Char(tipoTrailer)), trecho(linhas.linha(ultima))));

    const int anoReferencia = anoDe(referencia);
    for (int i = 0; i <= ultima; ++i) {
        const QByteArrayView linha = linhas.linha(i);
        // Empty lines, and lines whose type has no layout, pass unchecked.
        if (linha.isEmpty()) continue;
        const LayoutRetorno *layout = layoutDoTipo(layouts, linha[0]);
        if (!layout) continue;
        // A line with a layout must be exactly 400 bytes, which also bounds every field check
        // below.
        if (linha.size() != TAMANHO_REGISTRO_CNAB)
            recusar(i + 1, QStringLiteral("o registro %1 do banco %2 tem %3 caracteres em vez de 400: %4.")
                               .arg(QString::fromUtf8(layout->nome), nomeBanco)
                               .arg(linha.size())
                               .arg(trecho(linha)));
        for (const CampoRetorno &c : layout->campos) {
            if (c.inicio < 1 || c.fim > linha.size() || c.fim < c.inicio)
                recusar(i + 1, QStringLiteral("o %1 do registro %2 fica fora das 400 posições.")
                                   .arg(nomeCampo(c), QString::fromUtf8(layout->nome)));
            const QByteArrayView b = linha.sliced(c.inicio - 1, c.largura());
            switch (c.tipo) {
            case TipoCampoRetorno::Texto:
                break;
            case TipoCampoRetorno::Numero:
            case TipoCampoRetorno::Valor:
                if (!numeroValido(b))
                    recusar(i + 1, QStringLiteral("%1 do registro %2 deveria ser numérico e contém %3.")
                                       .arg(nomeCampo(c), QString::fromUtf8(layout->nome), trecho(b)));
                break;
            case TipoCampoRetorno::Digitos:
                // Unlike Numero, a blank is refused here, which tells apart a file in another
                // bank's layout.
                if (!somenteDigitos(b))
                    recusar(i + 1, QStringLiteral("%1 do registro %2 deveria ter só algarismos e contém %3: "
                                                  "o arquivo não está no leiaute deste banco.")
                                       .arg(nomeCampo(c), QString::fromUtf8(layout->nome), trecho(b)));
                break;
            case TipoCampoRetorno::Data:
                // Accepts DDMMAA or DDMMAAAA, and a blank or zero field as no date.
                if (!lerData(b, anoReferencia))
                    recusar(i + 1, QStringLiteral("%1 do registro %2 deveria ser uma data DDMMAA e contém %3.")
                                       .arg(nomeCampo(c), QString::fromUtf8(layout->nome), trecho(b)));
                break;
            }
        }
    }
}

void recusarRetorno(int numeroLinha, const QString &problema)
{
    // Every refusal of a return file takes this form, ending with the note that no title was read.
    throw ErroCobranca(QStringLiteral("Arquivo de retorno recusado, linha %1: %2\nNenhum título do arquivo foi lido.")
                           .arg(numeroLinha)
                           .arg(problema));
}

// ---- LinhaCnab ----

LinhaCnab::LinhaCnab(QByteArrayView linha, int numeroLinha, const QDate &referencia)
    : m_linha(linha), m_numero(numeroLinha), m_anoReferencia(anoDe(referencia))
{
}

QByteArrayView LinhaCnab::bruto(const CampoRetorno &c) const
{
    // Positions are 1-based and inclusive. A field past the line's end is an error naming the
    // line, not a cut value.
    if (c.inicio < 1 || c.fim > m_linha.size() || c.fim < c.inicio)
        throw ErroCobranca(QStringLiteral("Linha %1 do arquivo de retorno: o %2 passa do fim da linha, que tem %3 "
                                          "caracteres.")
                               .arg(m_numero)
                               .arg(nomeCampo(c))
                               .arg(m_linha.size()));
    return m_linha.sliced(c.inicio - 1, c.largura());
}

QString LinhaCnab::texto(const CampoRetorno &c) const
{
    return Texto1252::decodificar(bruto(c));
}

QString LinhaCnab::textoAparado(const CampoRetorno &c) const
{
    return Texto1252::decodificar(bruto(c).trimmed());
}

int64_t LinhaCnab::numero(const CampoRetorno &c) const
{
    const QByteArrayView b = bruto(c);
    // One pass: leading blanks, then digits only (all blanks read as 0).
    qsizetype i = 0;
    while (i < b.size() && b[i] == ' ') ++i;
    int64_t v = 0;
    for (; i < b.size(); ++i) {
        // As unsigned, a byte below '0' wraps to a large value, so one comparison rejects anything
        // that is not a digit.
        const unsigned d = unsigned(b[i]) - '0';
        if (d > 9) break;
        v = v * 10 + d;
    }
    // Only a field read to its end is a number: "  042" gives 42, while "42 " raises.
    if (i == b.size()) return v;
    throw ErroCobranca(QStringLiteral("Linha %1 do arquivo de retorno: o %2 deveria ser numérico e contém %3.")
                           .arg(m_numero)
                           .arg(nomeCampo(c), trecho(b)));
}

Dinheiro LinhaCnab::valor(const CampoRetorno &c) const
{
    // The field holds cents, so 000000012345 is 123,45.
    return Dinheiro::deCentavos(numero(c));
}

DataHora LinhaCnab::data(const CampoRetorno &c) const
{
    const QByteArrayView b = bruto(c);
    // A blank or zero field gives the zero DataHora; an unreadable date raises, naming the line.
    const auto d = lerData(b, m_anoReferencia);
    if (!d)
        throw ErroCobranca(QStringLiteral("Linha %1 do arquivo de retorno: o %2 deveria ser uma data DDMMAA e "
                                          "contém %3.")
                               .arg(m_numero)
                               .arg(nomeCampo(c), trecho(b)));
    return *d;
}
