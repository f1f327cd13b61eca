#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/dados/db/database.h"
#include "core/dados/pedidorelatorio.h"
#include "registries/dados/filhos.h"
#include "registries/dados/valoresdigitados.h"

// The statements and rules of the cheque registry: a cheque (CHEQUE), the
// cash movement that pays it (MOVIMENTO) and the split of its value over
// management accounts (MOVIMENTOGERENCIAL, by movement) or over accounting
// items (CHEQUEITENS, by cheque).

// An own cheque (stored with TIPO "P") or one received from a customer ("T").
enum class TCheque { tpcProprio, tpcTerceiro };
QString LetraCheque(TCheque tipo);

// Text of a movement or split line that the user left without one.
inline const QString kLancamentoChequeProprio = QStringLiteral("LANÇAMENTO DE CHEQUE PRÓPRIO");

// ---- The list

struct ConsultaCheques {
  QString sql;
  Params params;
};
// Cheques of one company and kind whose due date lies in the range and whose
// key, payee, document or number contains the text, newest emission first.
ConsultaCheques ConsultaListaCheques(const QString& texto, int empresa, TCheque tipo, const QDate& dataI,
                                     const QDate& dataF);

// ---- The record

// The columns of CHEQUE that the record writes. IDMOVIMENTO is not among
// them: the movement step writes it (GravaComplementoCheque).
QStringList ColunasCheque();

// The two splits; only the one in front is edited.
enum class SplitCheque { Itens, Gerencial };
// The management split is in front when the company uses cost centres and
// splits its own cheques over them (both settings 1); otherwise the items.
SplitCheque SplitDaConfiguracao(int usaCentroDeCusto, int chequeProprio);

DescricaoFilhos FilhosGerencialCheque();  // MOVIMENTOGERENCIAL, by the movement's CODIGO
DescricaoFilhos FilhosItensCheque();      // CHEQUEITENS, by the cheque's ID

Money TotalGerencial(const QList<Row>& linhas);  // the lines' values
Money SaldoItens(const QList<Row>& linhas);      // debits minus credits
// The total check of a save: the split in front accounts for the cheque's
// value. Management lines add up to it, so a cheque needs at least one;
// item debits minus credits equal it, and an item split without lines is not
// checked.
bool TotalConfere(const Money& valor, SplitCheque emFrente, const QList<Row>& gerencial, const QList<Row>& itens);

// A management line being added, refused: its message and the control that
// takes the focus.
struct RecusaLancamento {
  enum class Campo { Valor, Conta };
  QString texto;
  Campo campo;
};
// The tests of a new management line, in order: the lines may not pass the
// cheque's value, the account must be a valid one, the value above 0.
std::optional<RecusaLancamento> ValidaLancamento(const Money& valorCheque, const Money& lancado, const Money& valor,
                                                 bool contaValida);
// A new management line; an empty text takes kLancamentoChequeProprio.
Row LinhaGerencial(const QString& conta, const Money& valor, int acumulador, const QString& descricao);
// An item line is made only with a history and a credit above 0 or a debit
// other than 0.
bool AceitaItem(const QString& historico, const Money& debito, const Money& credito);
Row LinhaItem(const QString& conta, const QString& historico, const Money& debito, const Money& credito);

// ---- Saving and deleting

// What a save writes besides the cheque's own row.
struct GravacaoCheque {
  int operacao = 0;  // of the movement; 0 when no active operation is named
  int banco = 0;     // bank account (BANCO.CODIGO) that pays it
  int empresa = 0;   // the logged company
  int caixa = 0;     // the open cash register
  QDateTime agora;   // the moment of the save, stamped on every management line
  // The split lines as read when the cheque was loaded, and as they are now.
  QList<Row> gerencialLidas, gerencial, itensLidos, itens;
};

// Inside the cheque's save transaction, once its row is written: the cash
// movement that pays it (new for a new cheque, its own rewritten otherwise)
// with the cheque's number, history, emission date and value, linked to it;
// then both splits replaced, each management line taking the cheque's date,
// payee and person and the moment of the save. A split that another station
// changed since it was read refuses the save (RegistroRecusado). The
// movement's IDUSERBAIXA stays 0: a non-zero value names the user who
// settled it, and saving a cheque settles nothing. Returns the movement's key.
int GravaComplementoCheque(Database& db, const QVariant& idCheque, const GravacaoCheque& g);

// Inside the delete's transaction, before the cheque's row goes: its item
// lines, and its movement with the movement's management lines (a movement
// that another cheque still points to stays).
void ApagaComplementoCheque(Database& db, const QVariant& idCheque);

// The movement of a cheque (CODIGO, OPERACAO, BANCO), when it has one.
std::optional<Row> MovimentoDoCheque(Database& db, const QVariant& idCheque);

// ---- Lookups

// The person of a code (CODIGO, NOME), active or not.
std::optional<Row> PessoaPorCodigo(Database& db, int codigo);
// The description of an active operation; empty when the code names none.
QString DescricaoOperacaoAtiva(Database& db, int codigo);
// The description of a management account that takes entries; empty otherwise.
QString DescricaoContaAnalitica(Database& db, const QString& codigo);
// The operation has management accounts of its own.
bool OperacaoTemContas(Database& db, int operacao);
// The accumulators (ID, ACUMULADOR).
QList<Row> ListaAcumuladores(Database& db);
// The city of a person (CODIGO, CIDADE), the place of a cheque written to
// that person; none when the person has no city.
std::optional<Row> CidadeDaPessoa(Database& db, int pessoa);
// The company's name, which every new cheque carries.
QString RazaoSocialEmpresa(Database& db, int empresa);

// ---- Reports

// A printout of one cheque: its row under "CHEQUE" and the variables EMPRESA
// and IDCHEQUE ("cheque", "detalhe_cheque").
PedidoRelatorio PedidoCheque(Database& db, const QString& modelo, const QVariant& idCheque, int empresa);
