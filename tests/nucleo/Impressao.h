#pragma once
// Readable values in the engine's test failures: money, dates and texts as people write them.
#include "base/DataHora.h"
#include "base/Dinheiro.h"

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const Dinheiro &d, std::ostream *os) { *os << d.paraTexto(4).toStdString(); }
inline void PrintTo(const DataHora &d, std::ostream *os)
{
    *os << (d.ehZero() ? std::string("(sem data)") : d.paraTextoComHora().toStdString());
}
