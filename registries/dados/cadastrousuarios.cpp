#include "registries/dados/cadastrousuarios.h"

#include <QHash>

#include "registries/dados/direitos.h"
#include "registries/dados/registroeditor.h"

namespace {

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

QString Id(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

QString AdminDe(const QVariant& v) { return v.isNull() ? kNao : v.toString().trimmed(); }

QList<LinhaDireitos> LeDireitos(Database& db, int usuario, bool todos) {
  QList<LinhaDireitos> r;
  for (const Row& l : db.select(QStringLiteral("SELECT C.IDCADASTRO, C.MODULO, C.DESCRICAO, U.INCLUIR, "
                                               "U.ALTERAR, U.DELETAR, U.RELATORIO, U.DETALHES, U.OUTROS "
                                               "FROM USUARIOS_CADASTRO U "
                                               "INNER JOIN CONFIG_CADASTROS C ON U.IDCONFIGCAD = C.IDCADASTRO "
                                               "WHERE U.IDUSUARIOS = :PARAM ORDER BY 1 DESC"),
                                {{QStringLiteral("PARAM"), usuario}})) {
    LinhaDireitos d;
    d.cadastro = l.toInt(QStringLiteral("IDCADASTRO"));
    d.modulo = l.str(QStringLiteral("MODULO"));
    d.descricao = l.str(QStringLiteral("DESCRICAO"));
    for (size_t i = 0; i < kColunasDireito.size(); ++i) {
      const QString c = QLatin1String(kColunasDireito[i]);
      d.permite[i] = todos || (!l.isNull(c) && l.toLongLong(c) == 1);
    }
    r << d;
  }
  return r;
}

// Inserts a copy of a row: every column but those left out, with the values
// given in place of the row's own; returns the column asked for (RETURNING).
QVariant InsereCopia(Database& db, const QString& tabela, const Row& origem, const QStringList& fora,
                     const Params& troca, const QString& retorno = QString()) {
  QStringList cols, vals;
  Params p;
  int n = 0;
  for (const QString& c : origem.colunas()) {
    if (fora.contains(c)) continue;
    const QString nome = QStringLiteral("V%1").arg(n++);
    cols << Id(c);
    vals << QLatin1Char(':') + nome;
    p.insert(nome, troca.contains(c) ? troca.value(c) : origem.value(c));
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(Id(tabela), cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
  if (retorno.isEmpty()) {
    db.execute(sql, p);
    return QVariant();
  }
  return db.insertReturning(sql + QStringLiteral(" RETURNING ") + Id(retorno), p);
}

void Recusa(const QString& texto) { throw RegistroRecusado(texto); }

// An administrator's record is changed by administrators only: a new
// password would hand his account to whoever typed it.
const QString kSoAdministrador = QStringLiteral("Somente um administrador pode alterar um usuário administrador!");
bool SoAdministrador(Database& db, const QVariant& adminDoAlvo, int autor) {
  return AdminDe(adminDoAlvo) == kSim && !EhAdministrador(db, autor);
}

const QString kSemDireitoAlterar = QStringLiteral("Você não possui permissão para alterar usuários!");
const QString kExcluidoPorOutraEstacao = QStringLiteral("O usuário não existe mais: foi excluído por outra estação.");

// The user holds a special permission (PERMITE = 1).
bool TemPermissaoEspecialQualquer(Database& db, int usuario) {
  const QVariant v = db.scalar(QStringLiteral("SELECT FIRST 1 1 FROM USUARIOS_ESPECIAIS E "
                                              "WHERE E.IDUSUARIOS = :C AND E.PERMITE = 1"),
                               {{QStringLiteral("C"), usuario}});
  return v.isValid() && !v.isNull();
}

// The user holds a right in some registry that the author does not hold there.
bool TemDireitoAlemDoAutor(Database& db, int usuario, int autor) {
  QHash<int, std::array<bool, 6>> doAutor;
  for (const LinhaDireitos& l : LeDireitos(db, autor, false)) doAutor.insert(l.cadastro, l.permite);
  for (const LinhaDireitos& l : LeDireitos(db, usuario, false)) {
    const std::array<bool, 6> proprio = doAutor.value(l.cadastro);  // none: every right missing
    for (size_t i = 0; i < l.permite.size(); ++i)
      if (l.permite[i] && !proprio[i]) return true;
  }
  return false;
}

}  // namespace

ConsultasUsuarios ConsultasUsuario() {
  return {QStringLiteral("SELECT U.CODIGO, U.USUARIO AS LOGIN, P.NOME AS PESSOAS, P.APELIDO AS APELIDO, "
                         "U.\"ADMIN\" AS ADMINISTRADOR FROM USUARIOS U "
                         "INNER JOIN PESSOAS P ON U.IDPESSOA = P.CODIGO "
                         "WHERE U.USUARIO COLLATE PT_BR STARTING :PARAM AND U.ATIVO = :ATIVO"),
          QStringLiteral("SELECT * FROM USUARIOS C WHERE C.CODIGO = :ID")};
}

QList<Row> PesquisaFuncionarios(Database& db, const QString& texto) {
  // A typed text longer than the procedure's pattern is searched as far as it goes.
  return db.pesquisa(QStringLiteral("SELECT * FROM BUSCA_PESSOAS(:PARAM, 1) WHERE FUNCIONARIO = 1"),
                   {{QStringLiteral("PARAM"), QLatin1Char('%') + texto + QLatin1Char('%')}});
}

QString NomePessoa(Database& db, const QVariant& codigo) {
  const auto r = db.selectOne(QStringLiteral("SELECT NOME FROM PESSOAS WHERE CODIGO = :CODIGO"),
                              {{QStringLiteral("CODIGO"), codigo}});
  return r ? r->str(QStringLiteral("NOME")) : QString();
}

QList<Row> ListaModelos(Database& db) {
  return db.select(QStringLiteral("SELECT CODIGO, DESCRICAO FROM MODELO ORDER BY DESCRICAO"));
}

bool EhAdministrador(Database& db, int usuario) {
  const QVariant v = db.scalar(QStringLiteral("SELECT U.\"ADMIN\" FROM USUARIOS U WHERE U.CODIGO = :C AND U.ATIVO = 1"),
                               {{QStringLiteral("C"), usuario}});
  return !v.isNull() && v.toString().trimmed() == kSim;
}

bool LoginEmUso(Database& db, const QString& login, const QVariant& exceto) {
  const QVariant v = db.scalar(QStringLiteral("SELECT FIRST 1 U.CODIGO FROM USUARIOS U WHERE U.USUARIO = :L "
                                              "AND U.ATIVO = 1 AND U.CODIGO IS DISTINCT FROM :C"),
                               {{QStringLiteral("L"), login}, {QStringLiteral("C"), exceto}});
  return v.isValid() && !v.isNull();
}

std::optional<Row> ResumoUsuario(Database& db, int usuario) {
  return db.selectOne(QStringLiteral("SELECT U.CODIGO, U.USUARIO, U.SENHA, U.\"ADMIN\", U.ATIVO FROM USUARIOS U "
                                     "WHERE U.CODIGO = :C"),
                      {{QStringLiteral("C"), usuario}});
}

QList<LinhaDireitos> DireitosDoUsuario(Database& db, int usuario) {
  const QList<LinhaDireitos> proprios = LeDireitos(db, usuario, false);
  return proprios.isEmpty() ? LeDireitos(db, 0, false) : proprios;
}

QList<LinhaDireitos> DireitosDeNovoUsuario(Database& db) { return LeDireitos(db, 0, true); }

void GravaDireitos(Database& db, int usuario, const QList<LinhaDireitos>& linhas) {
  for (const LinhaDireitos& d : linhas) {
    Params p{{QStringLiteral("IDUSUARIOS"), usuario}, {QStringLiteral("IDCONFIGCAD"), d.cadastro}};
    for (size_t i = 0; i < kColunasDireito.size(); ++i) p.insert(QLatin1String(kColunasDireito[i]), d.permite[i] ? 1 : 0);
    db.execute(QStringLiteral("UPDATE OR INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, "
                              "DELETAR, RELATORIO, DETALHES, OUTROS) VALUES (:IDUSUARIOS, :IDCONFIGCAD, :INCLUIR, "
                              ":ALTERAR, :DELETAR, :RELATORIO, :DETALHES, :OUTROS) MATCHING (IDUSUARIOS, IDCONFIGCAD)"),
               p);
  }
}

DescricaoFilhos FilhosEspeciais() {
  return {QStringLiteral("USUARIOS_ESPECIAIS"), QStringLiteral("IDUSUARIOS"),
          {QStringLiteral("IDCONFIGESPECIAL"), QStringLiteral("PERMITE"), QStringLiteral("DESCRICAO")},
          QString()};
}

DescricaoFilhos FilhosModelos() {
  return {QStringLiteral("USUARIO_MODELOS"), QStringLiteral("IDUSUARIO"),
          {QStringLiteral("IDMODELO"), QStringLiteral("DESCRICAO")}, QString()};
}

DescricaoFilhos FilhosAtalhos() {
  return {QStringLiteral("USUARIOS_ATALHOS"), QStringLiteral("IDUSUARIO"),
          {QStringLiteral("IDATALHO"), QStringLiteral("DESCRICAO")}, QStringLiteral("ID")};
}

bool PodeConcederDireitos(Database& db, int autor, int usuario) {
  return autor != usuario && EhAdministrador(db, autor);
}

void ExigeAlteracaoPermitida(Database& db, int usuario, int autor) {
  const auto alvo = ResumoUsuario(db, usuario);
  if (alvo && SoAdministrador(db, alvo->value(QStringLiteral("ADMIN")), autor)) Recusa(kSoAdministrador);
}

void GravaComplementoUsuario(Database& db, int usuario, const GravacaoUsuario& g, int autor) {
  const QString antes = AdminDe(g.adminAntes), novo = AdminDe(g.adminNovo);
  if (SoAdministrador(db, g.adminAntes, autor)) Recusa(kSoAdministrador);
  const bool concede = novo != antes || g.direitos || g.especiais;
  if (concede && !PodeConcederDireitos(db, autor, usuario))
    Recusa(QStringLiteral("Somente um administrador pode conceder administração, direitos e permissões especiais, "
                          "e nunca a si mesmo!"));
  // The row as this save wrote it, against the values it was read with
  // (the update matched them, so they are what was stored).
  if (const auto escrito = ResumoUsuario(db, usuario);
      escrito && (escrito->str(QStringLiteral("USUARIO")) != g.loginAntes.toString() ||
                  escrito->str(QStringLiteral("SENHA")) != g.senhaAntes.toString())) {
    // Read before this save writes any permission or right.
    const QString recusa = RecusaTrocaDeAcesso(db, usuario, autor);
    if (!recusa.isEmpty()) Recusa(recusa);
  }
  if (LoginEmUso(db, g.login, usuario))
    Recusa(QStringLiteral("Já existe outro usuário ativo com o login %1!").arg(g.login));
  if (g.especiais) GravaFilhos(db, FilhosEspeciais(), usuario, g.especiais->lidas, g.especiais->linhas);
  GravaFilhos(db, FilhosModelos(), usuario, g.modelos.lidas, g.modelos.linhas);
  GravaFilhos(db, FilhosAtalhos(), usuario, g.atalhos.lidas, g.atalhos.linhas);
  if (g.direitos) GravaDireitos(db, usuario, *g.direitos);
}

QString RecusaTrocaDeAcesso(Database& db, int usuario, int autor) {
  // His own account is no one else's to take over.
  if (usuario == autor || EhAdministrador(db, autor)) return QString();
  const auto alvo = ResumoUsuario(db, usuario);
  if (alvo && AdminDe(alvo->value(QStringLiteral("ADMIN"))) == kSim) return kSoAdministrador;
  if (TemPermissaoEspecialQualquer(db, usuario) || TemDireitoAlemDoAutor(db, usuario, autor))
    return QStringLiteral("Somente um administrador pode alterar o login ou a senha de um usuário com permissões "
                          "especiais ou direitos que você não possui!");
  return QString();
}

bool UsuarioProtegido(int usuario, int logado) { return usuario == 0 || usuario == 1 || usuario == logado; }

void ExigeExclusaoPermitida(Database& db, int usuario, int autor) {
  if (UsuarioProtegido(usuario, autor))
    Recusa(usuario == autor ? QStringLiteral("O usuário conectado não pode ser excluído.")
                            : QStringLiteral("Os usuários 0 e 1 do sistema não podem ser excluídos."));
  ExigeAlteracaoPermitida(db, usuario, autor);
}

QString RecusaAtivacao(Database& db, int usuario, int ativo, int autor) {
  if (UsuarioProtegido(usuario, autor)) {
    if (ativo == 1) return QString();  // they stay on
    return usuario == autor ? QStringLiteral("O usuário conectado não pode ser desativado!")
                            : QStringLiteral("Os usuários 0 e 1 do sistema não podem ser desativados!");
  }
  if (!DireitosCadastro::Le(db, autor, kCadastroUsuarios).alterar) return kSemDireitoAlterar;
  const auto alvo = ResumoUsuario(db, usuario);
  if (!alvo) return kExcluidoPorOutraEstacao;
  if (SoAdministrador(db, alvo->value(QStringLiteral("ADMIN")), autor)) return kSoAdministrador;
  const QString login = alvo->str(QStringLiteral("USUARIO"));
  if (ativo == 1 && LoginEmUso(db, login, usuario))
    return QStringLiteral("Já existe outro usuário ativo com o login %1!").arg(login);
  return QString();
}

void AtivaUsuario(Database& db, int usuario, int ativo, int autor) {
  // When another station changed the row after this transaction began, the
  // update fails with a conflict and the whole runs again: the checks always
  // hold for the row written.
  ComTransacao(db, [&] {
    const QString recusa = RecusaAtivacao(db, usuario, ativo, autor);
    if (!recusa.isEmpty()) Recusa(recusa);
    if (UsuarioProtegido(usuario, autor)) return;  // switched on: they stay as they are
    if (db.execute(QStringLiteral("UPDATE USUARIOS SET ATIVO = :A WHERE CODIGO = :C"),
                   {{QStringLiteral("A"), ativo}, {QStringLiteral("C"), usuario}}) == 0)
      Recusa(kExcluidoPorOutraEstacao);
  });
}

int ClonaUsuario(Database& db, int origem, int autor) {
  Transaction t(db);
  const auto fonte =
      db.selectOne(QStringLiteral("SELECT * FROM USUARIOS P WHERE P.CODIGO = :PARAM"), {{QStringLiteral("PARAM"), origem}});
  if (!fonte) Recusa(QStringLiteral("O usuário a clonar não existe mais."));
  if (!EhAdministrador(db, autor)) Recusa(QStringLiteral("Somente um administrador pode clonar usuários!"));

  // Every column but the key and the two the database fills; switched off,
  // and with an empty digest that no typed password matches: the source's
  // password would otherwise open the copy, with the source's permissions.
  const int novo = InsereCopia(db, QStringLiteral("USUARIOS"), *fonte,
                               {QStringLiteral("CODIGO"), QStringLiteral("SINCRONIZADO"), QStringLiteral("USUARIOWEB")},
                               {{QStringLiteral("ATIVO"), 0}, {QStringLiteral("SENHA"), QString(QLatin1String(""))}},
                               QStringLiteral("CODIGO"))
                       .toInt();
  const Params pai{{QStringLiteral("PARAM"), origem}};
  for (const Row& r : db.select(QStringLiteral("SELECT * FROM USUARIOS_ATALHOS P WHERE P.IDUSUARIO = :PARAM"), pai))
    InsereCopia(db, QStringLiteral("USUARIOS_ATALHOS"), r, {QStringLiteral("ID")}, {{QStringLiteral("IDUSUARIO"), novo}});
  for (const Row& r : db.select(QStringLiteral("SELECT * FROM USUARIOS_ESPECIAIS P WHERE P.IDUSUARIOS = :PARAM"), pai))
    InsereCopia(db, QStringLiteral("USUARIOS_ESPECIAIS"), r, {}, {{QStringLiteral("IDUSUARIOS"), novo}});
  t.commit();
  return novo;
}
