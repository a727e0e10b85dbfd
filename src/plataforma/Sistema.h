#pragma once
// What the program asks of the operating system: the folders it works in, the registry value
// that tells where the host is installed, the one-instance lock, its own version and the MD5 of
// a file. The roots that live outside the user's home (the system configuration folder and the
// host's default installation folder) can be moved for tests.
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class QLockFile;

// Failure of a system service (folder, file); the text is the Portuguese message.
class ErroSistema : public std::runtime_error {
public:
    explicit ErroSistema(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Roots of the machine-wide places. Defaults: /etc/xdg and /opt/zeziri; the environment
// variables QUITANOR_ETC and QUITANOR_ZEZIRI move them (doAmbiente), tests build their own.
struct RaizesSistema {
    QString etc = QStringLiteral("/etc/xdg");
    QString zeziri = QStringLiteral("/opt/zeziri");   // the host's default installation folder

    static RaizesSistema doAmbiente();
    // The registry stand-in: etc/ORVANE/registro.ini.
    QString arquivoRegistro() const;
};

namespace Sistema {

// Key path of the host's uninstall entry; its section in the registry stand-in has this name.
inline constexpr const char *CHAVE_UNINSTALL_QEL =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QEL";

// Reads a registry value from the stand-in INI: nullopt when the key (section) does not exist,
// the value's text (empty when the value is missing) when it does.
std::optional<QString> lerRegistro(const RaizesSistema &raizes, const QString &chave,
                                   const QString &valor);

// The program's own folder: QStandardPaths::GenericDataLocation + "/ORVANE/Quitanor.exe"
// (no trailing separator). Throws ErroSistema "Erro ao solicitar a pasta." when the system gives none.
QString pastaPrograma();
// The temporary folder: QDir::tempPath() + "/ORVANE/quitanor.exe/" (with the trailing separator).
QString pastaTemp();
// Creates the folder with its missing parents; throws ErroSistema when it cannot.
void criarPasta(const QString &pasta);

// `pasta` + "/" + `nome`, without doubling a separator that `pasta` already ends with.
QString naPasta(const QString &pasta, const QString &nome);

// The host is a Windows program: on a shared folder its files may be written QEL.INI, Rotas.ini,
// MULTILOJA.INI. arquivoNaPasta finds the file `nome` in `pasta` whatever its letter case: its
// path as the file system has it, or empty when there is none. arquivoDoHost is the file to read
// and write: the one found, else `pasta`/`nome` (where a first write creates it).
QString arquivoNaPasta(const QString &pasta, const QString &nome);
QString arquivoDoHost(const QString &pasta, const QString &nome);

// The version compiled into the program, four numbers joined by points ("1.0.0.0").
QString versaoPrograma();

// MD5 of the file's bytes as 32 upper-case hexadecimal digits. Throws ErroSistema when the file
// cannot be read.
QString md5Arquivo(const QString &caminho);

} // namespace Sistema

// One running instance per program and user: a lock file named after the program in the
// temporary folder. The lock is held while the object lives and is freed when the process ends,
// even abnormally (a stale lock of a dead process is taken over).
class InstanciaUnica {
public:
    // `pasta` empty: QDir::tempPath().
    explicit InstanciaUnica(const QString &nomePrograma, const QString &pasta = {});
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica &) = delete;
    InstanciaUnica &operator=(const InstanciaUnica &) = delete;

    // True when another instance holds the lock (this one then holds nothing).
    bool outraEmExecucao() const { return !m_obtido; }
    QString arquivo() const { return m_arquivo; }

private:
    QString m_arquivo;
    std::unique_ptr<QLockFile> m_trava;
    bool m_obtido = false;
};
