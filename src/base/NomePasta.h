#pragma once
// Turning a name the user typed (an account name, say) into one folder name that is safe to
// join to a path: the name is stored as typed, and only its use on disk goes through here.
#include <QString>
#include <QStringView>

// One path component that stays inside the folder it is joined to: no '/', '\\' or other
// character that Windows or Linux refuse in a name, no control characters, never "." or "..",
// no leading dot (hidden file), no trailing dot or blank (Windows drops them). Unsafe
// characters become '_'; an empty result becomes "_". The same name always gives the same
// folder, and a name that is already safe is kept unchanged.
QString NomePastaSegura(QStringView nome);
