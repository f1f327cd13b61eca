#include "core/db/criabanco.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include "core/db/clientefb.h"
#include "core/db/database.h"

QStringList DivideScript(const QString& script) {
  QStringList comandos;
  QString terminador = QStringLiteral(";");
  QString atual;
  static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  auto fecha = [&](QString cmd) {
    const QString limpo = cmd.trimmed();
    if (limpo.isEmpty()) return;
    // A statement made only of comments is no statement.
    QString semComentario = limpo;
    semComentario.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    semComentario.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    if (semComentario.trimmed().isEmpty()) return;
    const auto m = setTerm.match(limpo);
    if (m.hasMatch()) {
      terminador = m.captured(1);
      return;
    }
    comandos << limpo;
  };
  bool emAspas = false, emComentarioLinha = false, emComentarioBloco = false;
  for (int i = 0; i < script.size(); ++i) {
    const QChar c = script.at(i);
    if (emComentarioLinha) {
      atual += c;
      if (c == '\n') emComentarioLinha = false;
      continue;
    }
    if (emComentarioBloco) {
      atual += c;
      if (c == '*' && i + 1 < script.size() && script.at(i + 1) == '/') {
        atual += '/';
        ++i;
        emComentarioBloco = false;
      }
      continue;
    }
    if (c == '\'') emAspas = !emAspas;
    if (!emAspas) {
      if (c == '-' && i + 1 < script.size() && script.at(i + 1) == '-') {
        emComentarioLinha = true;
        atual += c;
        continue;
      }
      if (c == '/' && i + 1 < script.size() && script.at(i + 1) == '*') {
        emComentarioBloco = true;
        atual += c;
        continue;
      }
      if (script.mid(i, terminador.size()) == terminador) {
        fecha(atual);
        atual.clear();
        i += terminador.size() - 1;
        continue;
      }
    }
    atual += c;
  }
  fecha(atual);
  return comandos;
}

void ExecutaScript(Database& db, const QString& script) {
  for (const QString& comando : DivideScript(script)) {
    try {
      db.executeDdl(comando);
    } catch (const DbError& e) {
      throw DbError(QStringLiteral("Erro ao criar o banco de dados."), e.textoDriver(), comando);
    }
  }
}

QString LeScript(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw DbError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho), f.errorString());
  return QString::fromLatin1(f.readAll());
}

void CriaArquivoBanco(const QString& banco, const QString& usuario, const QString& senha) {
  try {
    fb::Anexo::criaBanco(banco, usuario, senha, kTamanhoPagina, kPaginasCache);
  } catch (const fb::Falha& f) {
    throw DbError(QStringLiteral("Não foi possível criar o banco de dados %1.").arg(banco), f.texto(), QString(),
                  f.codigos());
  }
}

void CriaBancoEmpresa(const QString& banco, const QString& usuario, const QString& senha,
                      const QString& scriptSchema, const QString& scriptDemo) {
  const QString schema = LeScript(scriptSchema);
  const QString demo = scriptDemo.isEmpty() ? QString() : LeScript(scriptDemo);
  CriaArquivoBanco(banco, usuario, senha);
  Database db(QStringLiteral("criabanco-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
  db.configura(banco, usuario, senha);
  ExecutaScript(db, schema);
  if (!demo.isEmpty()) ExecutaScript(db, demo);
  db.fecha();
}

std::optional<OpcoesCriaBanco> LeOpcoesCriaBanco(const QStringList& args) {
  OpcoesCriaBanco o;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    QString* valor = a == QLatin1String("--usuario") ? &o.usuario
                     : a == QLatin1String("--senha")  ? &o.senha
                     : a == QLatin1String("--config") ? &o.pastaConfig
                                                      : nullptr;
    if (valor) {
      if (i + 1 >= args.size()) return std::nullopt;
      *valor = args[++i];
    } else if (a == QLatin1String("--demo")) {
      o.demo = true;
    } else if (a.startsWith(QLatin1Char('-')) || !o.banco.isEmpty()) {
      return std::nullopt;  // an unknown option or a second database name
    } else {
      o.banco = a;
    }
  }
  if (o.banco.isEmpty()) return std::nullopt;
  return o;
}
