#pragma once
// Small helpers the bank tests share: reading a fixture and cutting a record by the columns the
// banks' manuals print (1-based, first and last inclusive).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

inline QString posicoes(const QString &registro, int primeira, int ultima)
{
    return registro.mid(primeira - 1, ultima - primeira + 1);
}
