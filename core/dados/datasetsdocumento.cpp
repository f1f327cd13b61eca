#include "core/dados/datasetsdocumento.h"

#include "core/dados/rateio.h"

void DatasetsDocumento::Limpa() {
  for (ConjuntoMemoria* c : {&cdsNF, &cdsProdutosNF, &cdsServicosNF, &cdsOperacaoDAV, &cdsNFDev, &cdsFaturaNF,
                             &cdsFaturaDAV, &cdsXMLItens})
    c->EmptyDataSet();
  TipoNF.clear();
  devolucao.reset();
}

DatasetsDocumento& DatasetsDoDocumento() {
  static DatasetsDocumento d;
  return d;
}

void cdsXMLItensQUANTIDADEChange(Registro& item, const QString& tipoNF) {
  if (item.money(QStringLiteral("QUANTIDADE")).isZero()) item.defineMoney(QStringLiteral("QUANTIDADE"), Money::fromInt(1));
  if (tipoNF == QLatin1String("DE") || tipoNF == QLatin1String("DS")) return;
  item.defineMoney(QStringLiteral("VALORUNITARIO"),
                   DividePar(item.money(QStringLiteral("VALORTOTAL")), item.money(QStringLiteral("QUANTIDADE"))));
}

void cdsXMLItensFATORChange(Registro& item, const QString& tipoNF) {
  const Money fator = item.money(QStringLiteral("FATOR"));
  if (fator <= Money::fromInt(1)) return;
  item.defineMoney(QStringLiteral("QUANTIDADE"), item.money(QStringLiteral("QUANTIDADE")).mul(fator));
  cdsXMLItensQUANTIDADEChange(item, tipoNF);
  item.defineMoney(QStringLiteral("VALORUNITARIO"),
                   DividePar(item.money(QStringLiteral("VALORTOTAL")), item.money(QStringLiteral("QUANTIDADE"))));
}

void Parcela(ConjuntoMemoria& parcelas, Money valorTotal, Money /*valorParcela*/, int parcela) {
  if (!parcelas.emEdicao()) return;
  const int n = parcelas.RecordCount();
  parcelas.First();  // posts the edited instalment
  if (parcela < 1 || parcela >= n) return;
  Money soma, resto, cota;
  for (int i = 0; i < n; ++i) {
    Registro& r = parcelas[i];
    const int numero = r.toInt(QStringLiteral("PARCELA"));
    if (numero <= parcela) {
      soma += r.money(QStringLiteral("VALOR"));
      resto = valorTotal - soma;
      cota = DividePar(resto, Money::fromInt(n - parcela));
    } else if (numero < n) {
      resto -= cota;
      r.defineMoney(QStringLiteral("VALOR"), cota);
    } else {
      r.defineMoney(QStringLiteral("VALOR"), resto);
    }
  }
}

void ParcelaDAV(ConjuntoMemoria& parcelas, Money valorTotal, Money valorParcela, int parcela) {
  Parcela(parcelas, valorTotal, valorParcela, parcela);
}
