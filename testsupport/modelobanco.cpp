#include "testsupport/modelobanco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUuid>
#include <cstdio>

#include "core/dados/criabanco.h"
#include "core/dados/db/database.h"

namespace {

QString Script(const QString& nome) { return QStringLiteral(TRELIX_DB_DIR "/") + nome; }

}  // namespace

QString NomeModeloBanco(bool demo) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  QStringList scripts = {Script(QStringLiteral("schema.sql"))};
  if (demo) scripts << Script(QStringLiteral("demo.sql"));
  for (const QString& s : scripts) {
    QFile f(s);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("leitura do script do banco de teste"), s);
    hash.addData(f.readAll());
  }
  return (demo ? QStringLiteral("modelo-demo-") : QStringLiteral("modelo-")) +
         QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".fdb");
}

QString CriaModeloBanco(const QString& pasta, bool demo) {
  QDir().mkpath(pasta);
  const QString destino = QDir(pasta).filePath(NomeModeloBanco(demo));
  const QString provisorio =
      QDir(pasta).filePath(QStringLiteral("novo-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
  CriaBancoEmpresa(provisorio, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), Script(QStringLiteral("schema.sql")),
                   demo ? Script(QStringLiteral("demo.sql")) : QString());
  if (::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(destino).constData()) != 0) {
    QFile::remove(provisorio);
    throw DbError(QStringLiteral("gravação do banco modelo dos testes"), destino);
  }
  return destino;
}

QString ModeloBancoPronto(bool demo) {
  const QString pasta = qEnvironmentVariable("TRELIX_MODELOS_BANCO");
  if (pasta.isEmpty()) return QString();
  const QString caminho = QDir(pasta).filePath(NomeModeloBanco(demo));
  return QFile::exists(caminho) ? caminho : QString();
}
