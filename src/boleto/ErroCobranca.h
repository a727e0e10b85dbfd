#pragma once
// Failure of the collection engine. The text is the Portuguese message shown to the user as it
// stands (setters, record builders, return readers all raise this).
#include <QString>
#include <stdexcept>

class ErroCobranca : public std::runtime_error {
public:
    explicit ErroCobranca(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
