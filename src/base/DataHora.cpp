/*
 * Converts between the host's day count (days since 30/12/1899 as a double) and Qt dates, times
 * and text. Every conversion goes through Julian day numbers offset by JULIANO_BASE: a QDate's
 * Julian day minus the base gives the whole-day count, and adding the base back recovers the date.
 * Zero means no date throughout, so writers return empty text or invalid Qt values for it, and the
 * fixed-width readers produce it for all-zero or blank fields. Text writers build fixed-width
 * bytes directly and fall back to Qt formatting only for years outside 1..9999.
 */
#include "base/DataHora.h"

#include <cmath>

namespace {
// Julian day of 30/12/1899. A plain constant, not a QDate object: dates may be computed while
// other files' statics are being set up, before a global QDate would exist.
constexpr qint64 JULIANO_BASE = 2415019;

int digito(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1; }

// Reads `n` digits from `s` starting at `i`; -1 when one is not a digit.
int numero(QStringView s, int i, int n)
{
    // The caller must keep i + n within s; characters are read without a bounds check.
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const int d = digito(s[i + k]);
        if (d < 0) return -1;
        v = v * 10 + d;
    }
    return v;
}
}

DataHora DataHora::deData(const QDate &data)
{
    if (!data.isValid()) return {};
    // Example: 31/12/1899 is Julian day 2415020, which gives 1.0.
    return deDias(double(data.toJulianDay() - JULIANO_BASE));
}

DataHora DataHora::deDataHora(const QDateTime &dh)
{
    if (!dh.isValid()) return {};
    // Example: day -1 at 06:00 becomes -1.25. paraData truncates that back to -1, and paraHora
    // takes the absolute fraction 0.25, so both halves round-trip.
    const double dia = double(dh.date().toJulianDay() - JULIANO_BASE);
    const double frac = double(dh.time().msecsSinceStartOfDay()) / 86400000.0;
    // Before the base the fraction still counts forward within the day (host convention).
    return deDias(dia < 0 ? dia - frac : dia + frac);
}

DataHora DataHora::semHora() const
{
    return deDias(std::trunc(m_dias));
}

int DataHora::diasInteiros() const
{
    return int(std::trunc(m_dias));
}

QDate DataHora::paraData() const
{
    if (ehZero()) return {};
    return QDate::fromJulianDay(JULIANO_BASE + qint64(std::trunc(m_dias)));
}

QTime DataHora::paraHora() const
{
    // fabs makes a negative day count give the same positive time of day.
    const double frac = std::fabs(m_dias - std::trunc(m_dias));
    return QTime(0, 0).addMSecs(int(std::llround(frac * 86400000.0)));
}

QDateTime DataHora::paraDataHora() const
{
    if (ehZero()) return {};
    return QDateTime(paraData(), paraHora());
}

int DataHora::diaDaSemana() const
{
    if (ehZero()) return 0;
    // Shifts Qt's numbering so that Sunday (7) becomes 1 and Monday (1) becomes 2.
    return paraData().dayOfWeek() % 7 + 1; // Qt: Monday=1..Sunday=7
}

QString DataHora::paraTexto() const
{
    if (ehZero()) return QString();
    char texto[10];
    // The Qt formatting fallback is used only when the byte writer refuses the year.
    if (paraTexto(texto)) return QString::fromLatin1(texto, 10);
    return paraData().toString(QStringLiteral("dd/MM/yyyy"));
}

bool DataHora::paraTexto(char *destino) const
{
    if (ehZero()) return false;
    int ano = 0, mes = 0, dia = 0;
    paraData().getDate(&ano, &mes, &dia);
    // Keeping the year within four digits makes each digit expression below a single character.
    if (ano < 1 || ano > 9999) return false;
    destino[0] = char('0' + dia / 10);
    destino[1] = char('0' + dia % 10);
    destino[2] = '/';
    destino[3] = char('0' + mes / 10);
    destino[4] = char('0' + mes % 10);
    destino[5] = '/';
    destino[6] = char('0' + ano / 1000);
    destino[7] = char('0' + ano / 100 % 10);
    destino[8] = char('0' + ano / 10 % 10);
    destino[9] = char('0' + ano % 10);
    return true;
}

QString DataHora::paraTextoComHora() const
{
    if (ehZero())
        return QString();
    char texto[19];
    if (!paraTexto(texto))
        return paraDataHora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Written without a date-time of the time zone.
    texto[10] = ' ';
    // Bytes 0..9 hold the date, byte 10 a space and bytes 11..18 the time.
    paraTextoHora(texto + 11);
    return QString::fromLatin1(texto, 19);
}

void DataHora::paraTextoHora(char *destino) const
{
    const QTime hora = paraHora();
    const int partes[3] = {hora.hour(), hora.minute(), hora.second()};
    for (int i = 0; i < 3; ++i) {
        // Colons go into bytes 2 and 5, with the digit pairs at 0, 3 and 6.
        if (i > 0)
            destino[3 * i - 1] = ':';
        destino[3 * i] = char('0' + partes[i] / 10);
        destino[3 * i + 1] = char('0' + partes[i] % 10);
    }
}

QString DataHora::formatar(const QString &formato) const
{
    return ehZero() ? QString() : paraDataHora().toString(formato);
}

std::optional<DataHora> DataHora::deTexto(QStringView texto)
{
    // The usual form, digits only ("d/M/yyyy" to "dd/MM/yyyy"), read without splitting.
    if (texto.size() >= 8 && texto.size() <= 10) {
        const qsizetype barra1 = texto.indexOf(QLatin1Char('/'));
        const qsizetype barra2 = texto.lastIndexOf(QLatin1Char('/'));
        // The first slash must sit at index 1 or 2, the month must take one or two characters, and
        // exactly four characters must follow the last slash. Example: "5/3/2024" has slashes at 1
        // and 3 and is 8 long.
        if (barra1 >= 1 && barra1 <= 2 && barra2 - barra1 >= 2 && barra2 - barra1 <= 3 && texto.size() - barra2 == 5) {
            const int d = numero(texto, 0, int(barra1));
            const int m = numero(texto, int(barra1) + 1, int(barra2 - barra1 - 1));
            const int a = numero(texto, int(barra2) + 1, 4);
            // A non-digit does not reject the text. It falls through to the slower split path
            // below.
            if (d >= 0 && m >= 0 && a >= 0) {
                const QDate data(a, m, d);
                if (!data.isValid()) return std::nullopt;
                return deData(data);
            }
        }
    }
    // This path accepts surrounding spaces and parts of one to four characters, but the year must
    // still be exactly four characters.
    const QStringView t = texto.trimmed();
    const auto partes = t.split(QLatin1Char('/'));
    if (partes.size() != 3) return std::nullopt;
    for (const auto &p : partes)
        if (p.isEmpty() || p.size() > 4) return std::nullopt;
    bool ok1, ok2, ok3;
    const int d = partes[0].toInt(&ok1), m = partes[1].toInt(&ok2), a = partes[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || partes[2].size() != 4) return std::nullopt;
    const QDate data(a, m, d);
    if (!data.isValid()) return std::nullopt;
    return deData(data);
}

int DataHora::anoDaJanela(int aa, int anoReferencia)
{
    // Window: from 50 years before the reference to 49 after it.
    const int base = anoReferencia - 50;
    // Example: aa=30 with reference 2024 gives base 1974 and a first guess of 1930. That is below
    // the base, so the result is 2030. aa=80 stays 1980.
    int ano = (base / 100) * 100 + aa;
    if (ano < base) ano += 100;
    return ano;
}

std::optional<DataHora> DataHora::deDDMMAA(QStringView s, const QDate &referencia)
{
    if (s.size() != 6) return std::nullopt;
    // An empty field gives a zero DataHora, which is distinct from nullopt (bad input).
    if (s == QLatin1String("000000") || s.trimmed().isEmpty()) return DataHora();
    const int d = numero(s, 0, 2), m = numero(s, 2, 2), a = numero(s, 4, 2);
    if (d < 0 || m < 0 || a < 0) return std::nullopt;
    // An invalid reference falls back to the current year for the window.
    const QDate data(anoDaJanela(a, referencia.isValid() ? referencia.year() : QDate::currentDate().year()), m, d);
    if (!data.isValid()) return std::nullopt;
    return deData(data);
}

std::optional<DataHora> DataHora::deDDMMAAAA(QStringView s)
{
    if (s.size() != 8) return std::nullopt;
    if (s == QLatin1String("00000000") || s.trimmed().isEmpty()) return DataHora();
    const int d = numero(s, 0, 2), m = numero(s, 2, 2), a = numero(s, 4, 4);
    if (d < 0 || m < 0 || a < 0) return std::nullopt;
    const QDate data(a, m, d);
    if (!data.isValid()) return std::nullopt;
    return deData(data);
}
