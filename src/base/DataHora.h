#pragma once
// Date-time as the host counts it: days since 30/12/1899 as a double, the fraction being the
// time of day; 0 means "no date". Dates are shown and read as "dd/MM/yyyy".
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

class DataHora {
public:
    constexpr DataHora() = default;
    static constexpr DataHora deDias(double dias) { DataHora d; d.m_dias = dias; return d; }
    static DataHora deData(const QDate &data);            // invalid QDate -> 0
    static DataHora deDataHora(const QDateTime &dataHora); // local wall-clock time
    static DataHora deData(int ano, int mes, int dia) { return deData(QDate(ano, mes, dia)); }

    constexpr double dias() const { return m_dias; }
    constexpr bool ehZero() const { return m_dias == 0.0; }
    // Whole day part (the date without the time).
    DataHora semHora() const;
    int diasInteiros() const;

    QDate paraData() const;          // 0 -> invalid QDate
    QDateTime paraDataHora() const;  // 0 -> invalid QDateTime
    QTime paraHora() const;          // the time of day, to the millisecond (0 -> 00:00)

    // Day of week as the host counts it: 1 = Sunday ... 7 = Saturday (0 for no date).
    int diaDaSemana() const;

    // "dd/MM/yyyy"; empty text for 0.
    QString paraTexto() const;
    // The same ten characters into `destino`, for writers that build bytes; false (nothing
    // written) for 0 and for a year outside 1..9999, which paraTexto() shows in Qt's own way.
    bool paraTexto(char *destino) const;
    // "hh:mm:ss" of the time of day into `destino` (eight characters), for writers that build
    // bytes.
    void paraTextoHora(char *destino) const;
    // "dd/MM/yyyy hh:mm:ss"; empty text for 0.
    QString paraTextoComHora() const;
    // Any Qt format of the date part; empty for 0.
    QString formatar(const QString &formato) const;

    // Reads "dd/MM/yyyy" (also d/M/yyyy); nullopt when it is not a real date.
    static std::optional<DataHora> deTexto(QStringView texto);
    // Reads "DDMMYY" with the century window around `referencia`: 50 years back to 49 ahead.
    // "000000" and blanks give 0; anything else that is not a real date gives nullopt.
    static std::optional<DataHora> deDDMMAA(QStringView texto, const QDate &referencia);
    // Same for "DDMMYYYY".
    static std::optional<DataHora> deDDMMAAAA(QStringView texto);
    // Four-digit year of a two-digit one, in the window around the reference year.
    static int anoDaJanela(int doisDigitos, int anoReferencia);

    DataHora maisDias(double n) const { return deDias(m_dias + n); }
    constexpr double operator-(DataHora o) const { return m_dias - o.m_dias; }
    constexpr auto operator<=>(const DataHora &) const = default;
    constexpr bool operator==(const DataHora &) const = default;

private:
    double m_dias = 0.0;
};
