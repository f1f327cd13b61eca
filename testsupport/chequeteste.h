// A cheque as the tests write it: the registry's record filled the way the
// cheque window fills it, and the bank account that pays it.
#pragma once
#include <QDate>
#include <QString>

#include "core/dados/db/database.h"
#include "registries/dados/cheques.h"
#include "registries/dados/registroeditor.h"

struct ChequeTeste {
  int numero = 1;
  int documento = 0;
  Money valor = Money::fromInt(100);
  QDate emissao{2026, 3, 5};
  QDate vencimento{2026, 3, 5};
  QString nominal = QStringLiteral("FORNECEDOR DE SAL");
  int idPessoa = 0;
  QString cidade = QStringLiteral("CAMPO GRANDE - MS");
  int empresa = 0;
  int banco = 0;
  QString nomeBanco = QStringLiteral("BANCO DO BRASIL");
  QString historico;
  QString tipo = QStringLiteral("P");

  // A new record holding this cheque.
  RegistroEditor novo() const {
    RegistroEditor ed(QStringLiteral("CHEQUE"), QStringLiteral("ID"), ColunasCheque());
    ed.Novo();
    preenche(ed);
    return ed;
  }
  void preenche(RegistroEditor& ed) const {
    ed.defineValor(QStringLiteral("NUMEROCHEQUE"), numero);
    ed.defineValor(QStringLiteral("DOCUMENTO"), documento);
    ed.defineValor(QStringLiteral("VALOR"), QVariant::fromValue(valor));
    ed.defineValor(QStringLiteral("DATAEMISSAO"), emissao);
    ed.defineValor(QStringLiteral("DATAVENCIMENTO"), vencimento);
    ed.defineValor(QStringLiteral("DATALANCAMENTO"), QDate::currentDate());
    ed.defineValor(QStringLiteral("NOMINAL"), nominal);
    ed.defineValor(QStringLiteral("IDPESSOA"), idPessoa);
    ed.defineValor(QStringLiteral("CIDADE"), cidade);
    ed.defineValor(QStringLiteral("IDCIDADE"), 0);
    ed.defineValor(QStringLiteral("IDEMPRESA"), empresa);
    ed.defineValor(QStringLiteral("IDBANCO"), banco);
    ed.defineValor(QStringLiteral("BANCO"), nomeBanco);
    ed.defineValor(QStringLiteral("HISTORICO"), historico.isEmpty() ? QVariant() : QVariant(historico));
    ed.defineValor(QStringLiteral("TIPO"), tipo);
    ed.defineValor(QStringLiteral("BAIXADO"), 0);
    ed.defineValor(QStringLiteral("IDDUPLICATA"), 0);
  }
};

// A bank account of a company; its CODIGO.
inline int ContaBancariaTeste(Database& db, int codigo, const QString& descricao, int empresa = 0) {
  db.execute(QStringLiteral("INSERT INTO BANCO (CODIGO, DESCRICAO, AGENCIA, CONTA, EMPRESA) "
                            "VALUES (:C, :D, '1234', '56789', :E)"),
             {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), descricao}, {QStringLiteral("E"), empresa}});
  return codigo;
}
