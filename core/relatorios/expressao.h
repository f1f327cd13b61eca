#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/relatorios/valor.h"

// Expressions of the report templates: the text between square brackets in a
// memo ("[BOI_PASTO."DESCRICAO"]", "[SUM(<BOI."QTDE">, MasterData1)]").
//
//   fields      ALIAS."FIELD" or <ALIAS."FIELD">
//   variables   VAR_TEXTO or <VAR_TEXTO> (the script variables of the caller)
//   system      <Page#> <TotalPages#> <Line#> Date Time Now
//   constants   12  1.5  'text' ('' inside for a quote)  True False
//   operators   + (numbers, or text joining)  - * / div mod
//               = <> < > <= >=  and or xor not  ( )
//   functions   IIF(cond, a, b)  SUM(expr[, band])  COUNT([band])
//               FormatFloat('#,##0.00', x)  FormatDateTime('dd/mm/yyyy', d)
//               and the system's functions (funcoes.h)
//
// Templates are edited by their users, so an expression is bounded: at most
// kTamanhoMaximoExpressao characters and kNiveisMaximosExpressao levels of
// parentheses, function calls and unary operators, one inside the other.
namespace rel {

inline constexpr int kTamanhoMaximoExpressao = 10000;
inline constexpr int kNiveisMaximosExpressao = 64;

struct No;
using NoPtr = std::shared_ptr<const No>;

struct No {
  enum class Tipo { Constante, Campo, Variavel, Sistema, Funcao, Binario, Unario, Iif, Agregado };
  Tipo tipo = Tipo::Constante;
  QVariant valor;      // Constante
  QString nome;        // Campo: the field; Variavel; Sistema ("PAGE#"); Funcao (upper case)
  QString alias;       // Campo
  QString op;          // Unario (lower case)
  QStringList ops;     // Binario: the operator before each operand after the first (lower case)
  QList<NoPtr> filhos;
  int agregado = -1;   // Agregado: index into the template's aggregate list
};

// One SUM or COUNT of a template: summed over the rows of a master data band.
struct DefAgregado {
  NoPtr expr;     // nullptr for COUNT
  QString banda;  // the band named in the call; empty = the page's master data band
};

// What an expression reads while the report is laid out.
class ContextoExpressao {
 public:
  virtual ~ContextoExpressao() = default;
  virtual QVariant Campo(const QString& alias, const QString& campo) const = 0;
  // A script variable; throws when there is none of that name.
  virtual QVariant Variavel(const QString& nome) const = 0;
  // "PAGE#", "TOTALPAGES#", "LINE#", "DATE", "TIME", "NOW".
  virtual QVariant Sistema(const QString& nome) const = 0;
  virtual QVariant Agregado(int indice) const = 0;
};

// Parses one expression; SUM and COUNT are appended to agregados.
// Throws ErroRelatorio with the reason (the caller adds the place).
NoPtr ParseExpressao(const QString& texto, QList<DefAgregado>& agregados);
// Throws ErroRelatorio with the reason.
QVariant Avalia(const No& no, const ContextoExpressao& ctx);

// Calls f for every dataset field the expression reads.
void VisitaCampos(const No& no, const std::function<void(const QString& alias, const QString& campo)>& f);
bool UsaSistema(const No& no, const QString& nome);

// A memo text: literal pieces and [expressions].
struct Trecho {
  QString literal;
  NoPtr expr;     // set for an expression piece
  QString fonte;  // the expression as written, for error texts
};
// Throws ErroRelatorio with the reason and the expression as detail.
QList<Trecho> ParseTexto(const QString& texto, QList<DefAgregado>& agregados);

}  // namespace rel
