// criabanco: creates a company database from the project's schema.
//
//   criabanco [--demo] [--usuario U] [--senha S] [--config PASTA] BANCO
//
// BANCO is a local path (embedded engine) or "host:path" (Firebird server).
// Any other option is refused with the usage text.
// --demo adds the demo farm. --config writes a trelixconfig.ini in PASTA whose
// first entry opens BANCO, unless that file already exists.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "core/db/criabanco.h"
#include "core/db/database.h"
#include "core/inifile.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const std::optional<OpcoesCriaBanco> opcoes = LeOpcoesCriaBanco(app.arguments().mid(1));
  if (!opcoes) {
    err << kUsoCriaBanco;
    return 2;
  }
  const bool demo = opcoes->demo;
  const QString &usuario = opcoes->usuario, &senha = opcoes->senha, &pastaConfig = opcoes->pastaConfig,
                &banco = opcoes->banco;
  const QString dir = QStringLiteral(TRELIX_DB_DIR);
  try {
    CriaBancoEmpresa(banco, usuario, senha, dir + QStringLiteral("/schema.sql"),
                     demo ? dir + QStringLiteral("/demo.sql") : QString());
  } catch (const DbError& e) {
    err << e.mensagem() << "\n" << e.textoDriver() << "\n" << e.sql().left(400) << "\n";
    return 1;
  }
  if (!pastaConfig.isEmpty()) {
    IniFile ini(QDir(pastaConfig).filePath(QStringLiteral("trelixconfig.ini")));
    if (!ini.existe()) {
      const int dois = banco.indexOf(QLatin1Char(':'));
      const bool servidor = dois > 1;  // "host:path"; a plain path opens the file embedded
      // The program opens the entry from its own folder: a relative path would not reach the file.
      const QString caminho = servidor ? banco.mid(dois + 1) : QFileInfo(banco).absoluteFilePath();
      ini.WriteString(QStringLiteral("BANCO_DADOS"), QStringLiteral("EMPRESA"), QStringLiteral("FAZENDA DEMONSTRACAO"));
      ini.WriteString(QStringLiteral("BANCO_DADOS"), QStringLiteral("IP"),
                      servidor ? banco.left(dois) : QStringLiteral("127.0.0.1"));
      ini.WriteString(QStringLiteral("BANCO_DADOS"), QStringLiteral("CAMINHO"), caminho);
      ini.WriteString(QStringLiteral("BANCO_DADOS"), QStringLiteral("USERBD"), usuario);
      ini.WriteString(QStringLiteral("BANCO_DADOS"), QStringLiteral("PASSBD"), senha);
      ini.WriteString(QStringLiteral("BANCO_DADOS"), QStringLiteral("PATH"), servidor ? banco : caminho);
      ini.WriteInteger(QStringLiteral("CONFIG"), QStringLiteral("EMPRESALOGADA"), 0);
      ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("USER"), QStringLiteral("ADMIN"));
      ini.WriteInteger(QStringLiteral("GRID"), QStringLiteral("SIZE"), 8);
    }
  }
  QTextStream(stdout) << "banco criado: " << banco << "\n";
  return 0;
}
