#include "registries/dados/direitos.h"

#include "core/dados/sessao.h"

DireitosCadastro DireitosCadastro::Todos() { return {true, true, true, true, true, true}; }

DireitosCadastro DireitosCadastro::Le(Database& db, int usuario, int numeroCadastro) {
  DireitosCadastro d;
  const auto r = db.selectOne(
      QStringLiteral("SELECT U.INCLUIR, U.ALTERAR, U.DELETAR, U.RELATORIO, U.DETALHES, U.OUTROS "
                     "FROM USUARIOS_CADASTRO U WHERE U.IDUSUARIOS = :PARAM AND U.IDCONFIGCAD = :PARAM1"),
      {{QStringLiteral("PARAM"), usuario}, {QStringLiteral("PARAM1"), numeroCadastro}});
  if (!r) return d;
  const auto um = [&](const char* c) {
    const QString col = QString::fromLatin1(c);
    return !r->isNull(col) && r->toLongLong(col) == 1;
  };
  d.incluir = um("INCLUIR");
  d.alterar = um("ALTERAR");
  d.deletar = um("DELETAR");
  d.relatorio = um("RELATORIO");
  d.detalhes = um("DETALHES");
  d.outros = um("OUTROS");
  return d;
}

bool Permite(const DireitosCadastro& d, Direito direito) {
  switch (direito) {
    case Direito::Nenhum: return true;
    case Direito::Incluir: return d.incluir;
    case Direito::Alterar: return d.alterar;
    case Direito::Deletar: return d.deletar;
    case Direito::Relatorio: return d.relatorio;
    case Direito::Detalhes: return d.detalhes;
    case Direito::Outros: return d.outros;
  }
  return false;
}

int UsuarioLogado() { return SessaoAtual().usuario; }
