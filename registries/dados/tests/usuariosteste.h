// Users for the data layer's tests: rows written directly, and a user saved
// the way the users registry saves one (its row, then the rest in the same
// transaction).
#pragma once
#include <QString>

#include "core/db/database.h"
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

// A new user saved by the author: his row, then the rest (GravaComplementoUsuario).
inline int SalvaNovoUsuario(Database& db, const QString& login, GravacaoUsuario g, int autor,
                            const QString& admin = QStringLiteral("Não")) {
  RegistroEditor ed(QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"),
                    {QStringLiteral("USUARIO"), QStringLiteral("SENHA"), QStringLiteral("ADMIN"), QStringLiteral("ATIVO")});
  ed.Novo();
  ed.defineValor(QStringLiteral("USUARIO"), login);
  ed.defineValor(QStringLiteral("SENHA"), QStringLiteral("DIGESTO"));
  ed.defineValor(QStringLiteral("ADMIN"), admin);
  ed.defineValor(QStringLiteral("ATIVO"), 1);
  g.login = login;
  g.adminNovo = admin;
  return ed.Grava(db, [&](Database& banco, const QVariant& chave) { GravaComplementoUsuario(banco, chave.toInt(), g, autor); })
      .toInt();
}

// An existing user saved by the author with this login and digest, the way
// the users registry saves him: his row as it was read, then the rest in the
// same transaction. `ed` comes loaded (RegistroEditor::Carrega), so a station
// may read him long before it saves.
inline RegistroEditor EditorUsuario(Database& db, int usuario) {
  RegistroEditor ed(QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"),
                    {QStringLiteral("USUARIO"), QStringLiteral("SENHA"), QStringLiteral("ADMIN"), QStringLiteral("ATIVO")});
  ed.Carrega(db, usuario);
  return ed;
}
inline void SalvaUsuario(Database& db, RegistroEditor& ed, const QString& login, const QString& senha, int autor) {
  ed.defineValor(QStringLiteral("USUARIO"), login);
  ed.defineValor(QStringLiteral("SENHA"), senha);
  ed.defineValor(QStringLiteral("ATIVO"), 1);
  GravacaoUsuario g;
  g.login = login;
  g.adminAntes = ed.valorAntigo(QStringLiteral("ADMIN"));
  g.adminNovo = ed.valor(QStringLiteral("ADMIN"));
  g.loginAntes = ed.valorAntigo(QStringLiteral("USUARIO"));
  g.senhaAntes = ed.valorAntigo(QStringLiteral("SENHA"));
  ed.Grava(db, [&](Database& banco, const QVariant& chave) { GravaComplementoUsuario(banco, chave.toInt(), g, autor); });
}
