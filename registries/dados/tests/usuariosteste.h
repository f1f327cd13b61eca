// Users for the data layer's tests: rows written directly, and a user saved
// the way the users registry saves one (its row, then the rest in the same
// transaction).
#pragma once
#include <QString>

#include "core/dados/db/database.h"
#include "registries/dados/cadastrousuarios.h"
#include "registries/dados/registroeditor.h"

inline int PessoaTeste(Database& db, const QString& nome, int funcionario = 1, int ativo = 1) {
  return db
      .insertReturning(QStringLiteral("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO, FUNCIONARIO, ATIVO) "
                                      "VALUES (:N, :N, 'RUA A', :F, :A) RETURNING CODIGO"),
                       {{QStringLiteral("N"), nome}, {QStringLiteral("F"), funcionario}, {QStringLiteral("A"), ativo}})
      .toInt();
}

inline int UsuarioTeste(Database& db, const QString& login, const QString& admin = QStringLiteral("Não"), int ativo = 1,
                        const QVariant& pessoa = QVariant()) {
  return db
      .insertReturning(QStringLiteral("INSERT INTO USUARIOS (USUARIO, SENHA, \"ADMIN\", ATIVO, IDPESSOA) "
                                      "VALUES (:U, 'DIGESTO', :A, :T, :P) RETURNING CODIGO"),
                       {{QStringLiteral("U"), login},
                        {QStringLiteral("A"), admin},
                        {QStringLiteral("T"), ativo},
                        {QStringLiteral("P"), pessoa}})
      .toInt();
}

inline void EspecialTeste(Database& db, int usuario, int numero) {
  db.execute(QStringLiteral("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE, DESCRICAO) "
                            "VALUES (:U, :N, 1, :D)"),
             {{QStringLiteral("U"), usuario}, {QStringLiteral("N"), numero}, {QStringLiteral("D"), QString::number(numero)}});
}

// A row of a child list as the registry makes it.
inline Row LinhaEspecial(int numero) {
  return LinhaFilha(FilhosEspeciais().colunas, {numero, 1, QStringLiteral("%1 - PERMISSAO").arg(numero)});
}
inline Row LinhaAtalho(int alvo) { return LinhaFilha(FilhosAtalhos().colunas, {alvo, QStringLiteral("ATALHO %1").arg(alvo)}); }

// The columns the users registry edits.
inline QStringList ColunasUsuario() {
  QStringList c{QStringLiteral("USUARIO"), QStringLiteral("SENHA"), QStringLiteral("ADMIN"), QStringLiteral("ATIVO")};
  for (const MarcaUsuario& m : MarcasUsuario()) c << QLatin1String(m.coluna);
  return c;
}

// A new user saved by the author with GravaUsuario; `valores` are further
// columns as the window would write them.
inline int SalvaNovoUsuario(Database& db, const QString& login, const GravacaoUsuario& g, int autor,
                            const QString& admin = QStringLiteral("Não"), const QVariantMap& valores = {}) {
  RegistroEditor ed(QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"), ColunasUsuario());
  ed.Novo();
  ed.defineValor(QStringLiteral("USUARIO"), login);
  ed.defineValor(QStringLiteral("SENHA"), QStringLiteral("DIGESTO"));
  ed.defineValor(QStringLiteral("ADMIN"), admin);
  ed.defineValor(QStringLiteral("ATIVO"), 1);
  for (auto it = valores.begin(); it != valores.end(); ++it) ed.defineValor(it.key(), it.value());
  return GravaUsuario(db, ed, g, autor).toInt();
}

// An existing user, loaded for a change (a station may read him long before it saves).
inline RegistroEditor EditorUsuario(Database& db, int usuario) {
  RegistroEditor ed(QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"), ColunasUsuario());
  ed.Carrega(db, usuario);
  return ed;
}
// Saves the loaded user with this login and digest (and further columns), the
// way the users registry saves him.
inline void SalvaUsuario(Database& db, RegistroEditor& ed, const QString& login, const QString& senha, int autor,
                         const QVariantMap& valores = {}, const GravacaoUsuario& g = {}) {
  ed.defineValor(QStringLiteral("USUARIO"), login);
  ed.defineValor(QStringLiteral("SENHA"), senha);
  ed.defineValor(QStringLiteral("ATIVO"), 1);
  for (auto it = valores.begin(); it != valores.end(); ++it) ed.defineValor(it.key(), it.value());
  GravaUsuario(db, ed, g, autor);
}
