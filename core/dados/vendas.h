#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/dados/conjuntomemoria.h"
#include "core/dados/db/database.h"
#include "core/dados/utils/money.h"

// Statements and sums of the sales document, the representative commission
// and the order tabs.

// Roles a person takes in a sales document.
enum class PapelPessoa : quint8 {
  Cliente = 1,
  Fornecedor = 2,
  Transportador = 3,
  Funcionario = 4,
  Vendedor = 5,
  Motorista = 6,
};

// The person data loaded for a sales document.
struct TDAVPessoa {
  int CODIGO = -1;    // -1 when the person was not found
  int OPERACAO = -1;  // default operation, -1 when none
  QString NOME;
  QString CPFCNPJ;
  QString RGIE;
  QString FONE;
  QString INF_MSG;  // commercial reference, shown when the person is chosen
  bool CONSUMIDOR = false;
  bool CONTRIBUINTEICMS = false;
  bool CONTRIBUINTEIPI = false;
  bool PAGACOMISSAO = false;  // loaded for clients only
};

// Loads a person of that role (a byte outside 1 to 6 takes any person),
// with or without a city. Not found: CODIGO := -1 and nothing else changes.
// Throws DbError.
void LePessoaDAV(Database& db, int codigo, quint8 papel, TDAVPessoa& pessoa);

// The item columns a sales document sums into its totals.
const QStringList& ColunasTotaisItens();
// The sums of a document's items (by column) and services.
struct SomasDocumento {
  QHash<QString, Money> itens;
  Money servicos;
  Money item(const QString& coluna) const { return itens.value(coluna); }
  Money descontos() const { return item(QStringLiteral("DESCONTOS")) + item(QStringLiteral("DESCONTO_RATEIO")); }
};
SomasDocumento SomaDocumento(const ConjuntoMemoria& itens, const ConjuntoMemoria& servicos);
// Writes the totals into the document's row.
void AplicaTotais(Registro& nf, const SomasDocumento& s);
// The document's total minus its payment lines (negative when they pay more).
Money Restante(const Registro* nf, const ConjuntoMemoria& pagamentos);

// A representative's commission: the net sales of the not-cancelled
// outgoing sales documents naming the representative, leaving out the
// products of one subgroup when subgrupo is above 0 (products without a
// subgroup always count), and the representative's percentage.
struct ComissaoRep {
  Money total, percentual, comissao;
};
std::optional<ComissaoRep> ComissaoRepresentante(Database& db, int representante, int subgrupo);

// The vehicles of a person: CODIGO, PLACA ("plate - description"), and the
// vehicle's columns (ANO, MODELO...).
QList<Row> VeiculosDaPessoa(Database& db, int pessoa);
// The equipment of a person, or, when the person has none, the equipment
// listed for everyone (owner 0).
QList<Row> EquipamentosDaPessoa(Database& db, int pessoa);

// Order tabs with items whose person's name or number matches the text
// (contains): the tab's columns, NOME (25 characters) and APELIDO.
QList<Row> ListaComandas(Database& db, const QString& texto);
// The items of one order tab with their value (price × quantity).
QList<Row> ItensComanda(Database& db, int idComanda);
// The point-of-sale settings of a company (service fee), when there are any.
std::optional<Row> ConfigPdv(Database& db, int empresa);
// The service fee on an order tab's items: the fixed fee when above 0, else
// the percentage of the items' sum, while the fee is switched on.
Money TaxaServico(const std::optional<Row>& configPdv, Money somaItens);

// Moves the items and payments of order tab `origem` into the empty order
// tab `destino`, which takes the origin's person; the origin is left empty.
// One transaction with both tabs locked; refused with a message when the
// destination is no longer empty. Throws.
void TransfereComanda(Database& db, int origem, int destino);

