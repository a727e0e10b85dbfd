#pragma once
// The host's tables as this module knows them: the one place that holds their CREATE TABLE
// definitions (column names and types) and the indexes a real host has on them. The demo data
// folder, the tests and the module's own table creation (TabCobRet) all take them from here.
//
// Column types follow the storage of BancoHost.h: integer/small integer INTEGER, text
// VARCHAR(n), memo TEXT, date DATE and date-time TIMESTAMP (both stored as text), money
// NUMERIC(18,4), number DOUBLE PRECISION, logical BOOLEAN (stored 0/1). "Controle" is the key.
#include <QList>
#include <QString>
#include <QStringList>

class BancoHost;

namespace EsquemaHost {

struct Tabela {
    QString nome;
    QStringList definicoes;   // "Coluna TIPO" each, in table order
    QStringList indices;      // column lists, e.g. "LkBanco", "LkBanco, NumDoc"
};

// Every host table the module reads or writes, plus TabEst1 (marks a host database).
// Neither TabCobRet (created by the module) nor TabReq (optional) is part of it.
const QList<Tabela> &tabelasHost();
// TabCobRet, the module's record of return files taken in.
const Tabela &tabCobRet();
// TabReq: its presence turns on the extras of some installations.
const Tabela &tabReq();
// The definition of one table by name (case-insensitive), nullptr when unknown.
const Tabela *tabela(const QString &nome);

// CREATE TABLE with its indexes (CREATE INDEX IF NOT EXISTS). Throws ErroBanco.
void criar(BancoHost &banco, const Tabela &tabela);
// The module's own table when it is missing. Two workstations may both find it missing and
// create it at the same moment: on a server the second one's statements then fail while the first
// one's are not all done, so a failure waits a little for the table to appear, and tries again,
// before it is thrown.
void criarSeFaltar(BancoHost &banco, const Tabela &tabela);
// The table's indexes alone (IF NOT EXISTS).
void criarIndices(BancoHost &banco, const Tabela &tabela);
// Every table of tabelasHost(); with comTabReq also TabReq. Without `comIndices` the indexes are
// left for criarIndicesHost, which is faster when many rows are loaded first.
void criarTabelasHost(BancoHost &banco, bool comTabReq = false, bool comIndices = true);
void criarIndicesHost(BancoHost &banco);

} // namespace EsquemaHost
