#pragma once
// A number of the beneficiary's data (agency, account, code, agreement) placed in a field of
// the barcode, a printed field or a record.
#include <QString>

// The digits of `texto` without leading zeros, zero-filled to `largura` ("0" when it has no
// digit). A number that does not fit would name another agency or account once cut: it is
// refused with ErroCobranca "<banco>: <descricao> "<texto>" tem mais de <largura> dígitos.".
QString NumeroNoCampo(const QString &texto, int largura, const QString &descricao, const QString &banco);
