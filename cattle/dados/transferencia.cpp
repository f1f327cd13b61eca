#include "cattle/dados/transferencia.h"

#include "cattle/dados/lotelancamento.h"
#include "cattle/dados/movimento.h"
#include "core/dados/utils/textodigitado.h"

using Transferencia::TValoresBoi;

namespace {

const QString kInsereLigacao = QStringLiteral(
    "INSERT INTO BOI_TRANSFERENCIAS (IDRETIRO_O, IDINVERNADA_O, IDCATEGORIA_O, IDRACA_O, IDSTATUS_O,\n"
    " IDRETIRO_D, IDINVERNADA_D, IDCATEGORIA_D, IDRACA_D, IDSTATUS_D, DATA, HORA, IDUSUARIO, QUANTIDADE,\n"
    " OBSERVACAO, IDBOILANCAMENTO_O, IDBOILANCAMENTO_D)\n"
    "VALUES (:IDRETIRO_O, :IDINVERNADA_O, :IDCATEGORIA_O, :IDRACA_O, :IDSTATUS_O,\n"
    " :IDRETIRO_D, :IDINVERNADA_D, :IDCATEGORIA_D, :IDRACA_D, :IDSTATUS_D, CURRENT_DATE, CURRENT_TIME,\n"
    " :IDUSUARIO, :QUANTIDADE, :OBSERVACAO, :IDBOILANCAMENTO_O, :IDBOILANCAMENTO_D)\n"
    "RETURNING ID");

GrupoBoi grupoDe(const TValoresBoi& g) { return {g.IDRetiro, g.IDInvernada, g.IDCategoria, g.IDRaca, g.IDStatus}; }

int insereLinha(Database& db, const QString& tipo, const TValoresBoi& g, int quantidade, const DadosTransferencia& d) {
  return InsereMovimento(db, tipo, grupoDe(g), g.IDPasto, quantidade, d.data, d.usuario, d.observacao);
}

// The destination group: the origin with what the transfer changes.
TValoresBoi destinoDe(const TValoresBoi& origem, const DadosTransferencia& d) {
  TValoresBoi g = origem;
  g.ID = 0;
  g.Quantidade = 0;
  if (d.tipo == TipoTransferencia::Invernada) {
    g.IDRetiro = d.IDRetiro;
    g.IDInvernada = d.IDInvernada;
  } else {
    g.IDCategoria = d.IDCategoria;
    if (d.IDStatus > 0) g.IDStatus = d.IDStatus;
  }
  if (d.IDRaca > 0) g.IDRaca = d.IDRaca;
  return g;
}

}  // namespace

QList<TValoresBoi> GruposInvernada(Database& db, int idInvernada) {
  // One pass over the invernada's lines: entries and exits of each group
  // summed by set, then the names and the invernada's current pasture joined
  // to the few groups, in the order of their retiro, invernada, category,
  // breed and status. A group is listed when its entries or its exits are not
  // zero, so one whose entries equal its exits shows balance 0; lines of a
  // code in neither set count nowhere.
  const QString sql =
      QStringLiteral(
          "SELECT G.IDRETIRO, BR.DESCRICAO AS RETIRO, G.IDINVERNADA, BI.DESCRICAO AS INVERNADA,\n"
          "G.IDCATEGORIA, BC.DESCRICAO AS CATEGORIA, G.IDRACA, BAR.DESCRICAO AS RACA, G.IDSTATUS, "
          "BS.DESCRICAO AS STATUS, BI.IDPASTO, G.SAIDAS, G.ENTRADAS, G.ENTRADAS - G.SAIDAS AS SALDO\n"
          "FROM (SELECT BL.IDRETIRO, BL.IDINVERNADA, BL.IDCATEGORIA, BL.IDRACA, BL.IDSTATUS,\n"
          "  SUM(CASE WHEN BL.TIPOMOVIMENTO IN %1 THEN BL.QUANTIDADE ELSE 0 END) AS ENTRADAS,\n"
          "  SUM(CASE WHEN BL.TIPOMOVIMENTO IN %2 THEN BL.QUANTIDADE ELSE 0 END) AS SAIDAS\n"
          "  FROM BOI_LANCAMENTO BL\n"
          "  WHERE BL.IDINVERNADA = :PARAM\n"
          "  GROUP BY BL.IDRETIRO, BL.IDINVERNADA, BL.IDCATEGORIA, BL.IDRACA, BL.IDSTATUS) G\n"
          "INNER JOIN BOI_RETIRO    BR  ON BR.ID  = G.IDRETIRO\n"
          "INNER JOIN BOI_INVERNADA BI  ON BI.ID  = G.IDINVERNADA\n"
          "INNER JOIN BOI_CATEGORIA BC  ON BC.ID  = G.IDCATEGORIA\n"
          "INNER JOIN BOI_RACA      BAR ON BAR.ID = G.IDRACA\n"
          "INNER JOIN BOI_STATUS    BS  ON BS.ID  = G.IDSTATUS\n"
          "WHERE G.ENTRADAS <> 0 OR G.SAIDAS <> 0\n"
          "ORDER BY 1,2,3,4,5,6,7,8,9,10,11")
          .arg(SqlEntradas(), SqlSaidas());
  QList<TValoresBoi> grupos;
  for (const Row& r : db.select(sql, {{QStringLiteral("PARAM"), idInvernada}})) {
    TValoresBoi g;
    g.IDRetiro = r.toInt(QStringLiteral("IDRETIRO"));
    g.IDInvernada = r.toInt(QStringLiteral("IDINVERNADA"));
    g.IDCategoria = r.toInt(QStringLiteral("IDCATEGORIA"));
    g.IDRaca = r.toInt(QStringLiteral("IDRACA"));
    g.IDStatus = r.toInt(QStringLiteral("IDSTATUS"));
    g.IDPasto = r.toInt(QStringLiteral("IDPASTO"));
    // SALDO is a decimal ("12.00"): read as a number, not as the text of an integer.
    g.Quantidade = r.toInt(QStringLiteral("SALDO"));
    g.Retiro = r.str(QStringLiteral("RETIRO"));
    g.Invernada = r.str(QStringLiteral("INVERNADA"));
    g.Categoria = r.str(QStringLiteral("CATEGORIA"));
    g.Raca = r.str(QStringLiteral("RACA"));
    g.Status = r.str(QStringLiteral("STATUS"));
    grupos << g;
  }
  return grupos;
}

std::optional<RecusaTransferencia> ValidaTransferencia(const DadosTransferencia& d, const TValoresBoi& origem) {
  if (d.tipo == TipoTransferencia::Invernada) {
    if (d.IDRetiro < 0) return RecusaTransferencia{CampoTransferencia::Retiro, QStringLiteral("Você precisa selecionar um retiro")};
    if (d.IDInvernada < 0)
      return RecusaTransferencia{CampoTransferencia::Invernada, QStringLiteral("Você precisa selecionar uma invernada")};
  } else if (d.IDCategoria < 0) {
    return RecusaTransferencia{CampoTransferencia::Categoria, QStringLiteral("Você precisa selecionar uma categoria")};
  }
  const int q = QuantidadeDigitada(d.quantidade);
  if (q < 1) return RecusaTransferencia{CampoTransferencia::Quantidade, QStringLiteral("Quantidade deve ser superior a ZERO")};
  if (q > origem.Quantidade)
    return RecusaTransferencia{CampoTransferencia::Quantidade,
                               QStringLiteral("Quantidade transferida não pode ser maior que o saldo")};
  if (const QString recusa = RecusaCaracteres(QStringLiteral("OBSERVAÇÃO"), d.observacao); !recusa.isEmpty())
    return RecusaTransferencia{CampoTransferencia::Observacao, recusa};
  return std::nullopt;
}

TransferenciaGravada GravaTransferencia(Database& db, const TValoresBoi& origem, DadosTransferencia d) {
  if (const auto recusa = ValidaTransferencia(d, origem)) throw TransferenciaRecusada(recusa->texto);
  const int quantidade = QuantidadeDigitada(d.quantidade);
  TransferenciaGravada t;
  ComInvernadasTravadas(db, [&] {
    t.origem = origem;
    t.destino = destinoDe(origem, d);
    // Both invernadas are held before anything is written: another station
    // writing lines into either waits here until we commit, and we until it
    // has, so the balances read next are the ones stored now.
    const QHash<int, int> pastos = TravaInvernadas(db, {origem.IDInvernada, t.destino.IDInvernada});
    const SaldosGrupo saldo = SaldoGrupoEInvernada(db, grupoDe(origem));
    if (quantidade > saldo.grupo)
      throw TransferenciaRecusada(QStringLiteral("Quantidade transferida não pode ser maior que o saldo"));
    // Head leaving the invernada are an exit of it as a whole too, as any
    // exit of the movement entry is (a transfer inside the invernada leaves
    // its total as it was).
    if (t.destino.IDInvernada != origem.IDInvernada && quantidade > saldo.invernada)
      throw TransferenciaRecusada(QStringLiteral("Quantidade transferida não pode ser maior que o saldo"));
    // The entry line takes the destination invernada's pasture as it is now.
    if (pastos.value(t.destino.IDInvernada) == 0)
      throw TransferenciaRecusada(QStringLiteral("A invernada de destino não existe mais ou não tem pasto."));
    t.destino.IDPasto = pastos.value(t.destino.IDInvernada);

    t.origem.ID = insereLinha(db, QStringLiteral("TS"), t.origem, quantidade, d);
    t.destino.ID = insereLinha(db, QStringLiteral("TE"), t.destino, quantidade, d);
    t.IDTransferencia = db.insertReturning(kInsereLigacao, {{QStringLiteral("IDRETIRO_O"), t.origem.IDRetiro},
                                                            {QStringLiteral("IDINVERNADA_O"), t.origem.IDInvernada},
                                                            {QStringLiteral("IDCATEGORIA_O"), t.origem.IDCategoria},
                                                            {QStringLiteral("IDRACA_O"), t.origem.IDRaca},
                                                            {QStringLiteral("IDSTATUS_O"), t.origem.IDStatus},
                                                            {QStringLiteral("IDRETIRO_D"), t.destino.IDRetiro},
                                                            {QStringLiteral("IDINVERNADA_D"), t.destino.IDInvernada},
                                                            {QStringLiteral("IDCATEGORIA_D"), t.destino.IDCategoria},
                                                            {QStringLiteral("IDRACA_D"), t.destino.IDRaca},
                                                            {QStringLiteral("IDSTATUS_D"), t.destino.IDStatus},
                                                            {QStringLiteral("IDUSUARIO"), d.usuario},
                                                            {QStringLiteral("QUANTIDADE"), quantidade},
                                                            {QStringLiteral("OBSERVACAO"), d.observacao},
                                                            {QStringLiteral("IDBOILANCAMENTO_O"), t.origem.ID},
                                                            {QStringLiteral("IDBOILANCAMENTO_D"), t.destino.ID}})
                            .toInt();
  });
  return t;
}

QString ModeloComprovante(TipoTransferencia tipo) {
  return tipo == TipoTransferencia::Invernada ? QStringLiteral("boi_transferencia")
                                              : QStringLiteral("boi_transferenciacategoria");
}

PedidoRelatorio PedidoComprovante(TipoTransferencia tipo, const TransferenciaGravada& t) {
  PedidoRelatorio p(ModeloComprovante(tipo));
  p.variavel(QStringLiteral("VAR_IDORIGEM"), QStringLiteral("Integer"), t.origem.ID)
      .variavel(QStringLiteral("VAR_IDDESTINO"), QStringLiteral("Integer"), t.destino.ID);
  return p;
}
