#include "core/dados/busca/leiturasbusca.h"

QList<Row> ExecutaBusca(Database& db, TTipoBusca tipo, const ContextoBusca& contexto) {
  const ConsultaBusca q = MontaConsultaBusca(tipo, contexto);
  // A typed text longer than the column it is compared with is searched as far as the column goes.
  return q.vazia() ? QList<Row>() : db.pesquisa(q.sql, q.params);
}

QString TabelaPcrfbEmpresa(Database& db, int empresa) {
  return db.scalar(QStringLiteral("SELECT E.TABELAPCRFB FROM EMPRESA E WHERE E.CODIGO = :PARAM"),
                   {{QStringLiteral("PARAM"), empresa}})
      .toString()
      .trimmed();
}

ProdutoEscolhido LeProdutoEscolhido(Database& db, qint64 codigo) {
  const auto r = db.selectOne(QStringLiteral("SELECT P.GRADE_PAI, P.DESCRICAO FROM PRODUTOS P WHERE P.CODIGO = :PARAM"),
                              {{QStringLiteral("PARAM"), codigo}});
  if (!r) return {};
  return {r->toInt(QStringLiteral("GRADE_PAI")) == 1, r->str(QStringLiteral("DESCRICAO"))};
}

QList<Row> ItensDaReserva(Database& db, int idReserva) {
  return db.select(QStringLiteral("SELECT RI.IDPRODUTO, RI.QUANTIDADE\nFROM RESERVA_ITENS RI WHERE RI.IDRESERVA = :PARAM "
                                  "ORDER BY RI.ID"),
                   {{QStringLiteral("PARAM"), idReserva}});
}
